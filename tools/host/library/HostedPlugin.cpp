/*
 * Loads the bundle once, in the constructor, and drives that one instance from then on. Program
 * and parameter changes are checked here first, because a bad name or number throws a Failure
 * before anything reaches the plug-in. They stay in the instance, so a later render is made with
 * them. Rendering runs the whole clip through in blocks and then cuts the plug-in's latency from
 * the front.
 */
#include "HostedPlugin.h"

#include "Failure.h"
#include "text/TypedNumber.h"

namespace brv::host
{
namespace
{
constexpr int blockSize = 512;
constexpr int maxTextLength = 128;

/** Long enough for the plug-in's filters and gains to glide to their settings. */
constexpr double preRollSeconds = 0.5;

// Spreads the steps evenly over 0 to 1: of three steps, step 1 gives 1 / 2 = 0.5. It needs at
// least two steps, since one would divide by zero.
float stepValue (const juce::AudioProcessorParameter& parameter, int step)
{
    return static_cast<float> (step) / static_cast<float> (parameter.getNumSteps() - 1);
}

/** What a switch or choice shows at each of its steps, in order. */
juce::StringArray stepTexts (const juce::AudioProcessorParameter& parameter)
{
    juce::StringArray texts;

    for (int step = 0; step < parameter.getNumSteps(); ++step)
        texts.add (parameter.getText (stepValue (parameter, step), maxTextLength));

    return texts;
}

// Finds the step by the text that the plug-in itself shows for it, ignoring case. The first match
// wins if two steps share a text.
float valueOfStep (const juce::AudioProcessorParameter& parameter, const juce::String& text)
{
    const auto texts = stepTexts (parameter);

    for (int step = 0; step < texts.size(); ++step)
        if (texts[step].equalsIgnoreCase (text))
            return stepValue (parameter, step);

    throw Failure (parameter.getName (maxTextLength).quoted() + " takes one of: " + texts.joinIntoString (", "));
}

/** The number as the plug-in's own fields read it. Anything else, or a number that no float holds, would reach the
    plug-in as some other value without a word: "1.2.3" as 1.2, "+-3" as 0, four hundred nines as the range's top. */
float numberIn (const juce::AudioProcessorParameter& parameter, const juce::String& text)
{
    if (const auto number = parseTypedNumber (text, TypedUnit::none))
        return *number;

    throw Failure (parameter.getName (maxTextLength).quoted() + " takes a number, not " + text.quoted());
}

// Works in place, as each block points into `audio` and copies nothing. The last block may be
// short: 1200 samples go through as 512, 512 and 176.
void processInBlocks (juce::AudioProcessor& plugin, juce::AudioBuffer<float>& audio)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start,
                                        std::min (blockSize, audio.getNumSamples() - start));
        plugin.processBlock (block, midi);
    }
}
} // namespace

HostedPlugin::HostedPlugin()
{
    const auto bundle = juce::String::fromUTF8 (BRIMVALE_BUNDLE);
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle);

    // The rate given here is only a start, because render() prepares the plug-in again at the
    // clip's own rate.
    if (! descriptions.isEmpty())
        instance = format.createInstanceFromDescription (*descriptions.getFirst(), 48000.0, blockSize);

    if (instance == nullptr)
        throw Failure ("cannot load " + bundle);
}

void HostedPlugin::selectProgram (int program)
{
    if (! juce::isPositiveAndBelow (program, instance->getNumPrograms()))
        throw Failure ("there is no program " + juce::String (program) + "; they run from 0 to "
                       + juce::String (instance->getNumPrograms() - 1));

    instance->setCurrentProgram (program);

    // JUCE hands changes to the plug-in from a timer, or at once when it is asked for the state.
    juce::MemoryBlock state;
    instance->getStateInformation (state);
}

int HostedPlugin::programNamed (const juce::String& name) const
{
    for (int program = 0; program < instance->getNumPrograms(); ++program)
        if (instance->getProgramName (program) == name)
            return program;

    throw Failure ("there is no program called " + name.quoted());
}

juce::AudioProcessorParameter& HostedPlugin::parameter (const juce::String& name) const
{
    for (auto* candidate : instance->getParameters())
        if (candidate->getName (maxTextLength).equalsIgnoreCase (name))
            return *candidate;

    throw Failure ("there is no parameter " + name.quoted());
}

juce::String HostedPlugin::set (const juce::String& name, const juce::String& value)
{
    auto& target = parameter (name);

    if (target.isDiscrete())
    {
        target.setValueNotifyingHost (valueOfStep (target, value));
        return {};
    }

    // Two readings of one text: numberIn() refuses what is no number and keeps it for the range
    // check, while the plug-in turns the text into its own 0 to 1 value.
    const auto asked = numberIn (target, value);
    const auto normalised = target.getValueForText (value);
    target.setValueNotifyingHost (normalised);

    const auto lowest = target.getText (0.0f, maxTextLength), highest = target.getText (1.0f, maxTextLength);

    // Both halves of each test matter. On a range shown as -60 to 12, asking for 20 gives 1.0 and
    // 20 > 12, so it warns, while asking for 12 also gives 1.0 but stays quiet. A number that
    // passes the end only because the end's text is rounded does not warn either, as long as its
    // normalised value is short of the end.
    if ((normalised <= 0.0f && asked < lowest.getDoubleValue())
        || (normalised >= 1.0f && asked > highest.getDoubleValue()))
        return target.getName (maxTextLength).quoted() + " runs from " + lowest + " to " + highest + ", so " + value
               + " was set to " + target.getCurrentValueAsText();

    return {};
}

juce::StringArray HostedPlugin::describeParameters() const
{
    juce::StringArray lines;

    for (const auto* parameter : instance->getParameters())
    {
        const auto unit = parameter->getLabel().isNotEmpty() ? " " + parameter->getLabel() : juce::String();
        auto line = parameter->getName (maxTextLength) + ": ";

        // A discrete parameter with a single step is shown as a range, which also keeps it away
        // from the division in stepValue().
        if (parameter->isDiscrete() && parameter->getNumSteps() > 1)
            line << stepTexts (*parameter).joinIntoString (" | ");
        else
            line << parameter->getText (0.0f, maxTextLength) << " to " << parameter->getText (1.0f, maxTextLength)
                 << unit;

        lines.add (line);
    }

    return lines;
}

Clip HostedPlugin::render (const Clip& input)
{
    instance->setNonRealtime (true);
    instance->prepareToPlay (input.sampleRate, blockSize);

    // The plug-in knows its latency only once it has processed a block.
    juce::AudioBuffer<float> preRoll (2, juce::roundToInt (preRollSeconds * input.sampleRate));
    // A new buffer is not zeroed, so without this the plug-in would be fed whatever the memory
    // held.
    preRoll.clear();
    processInBlocks (*instance, preRoll);

    const auto latency = instance->getLatencySamples(), length = input.audio.getNumSamples();
    auto output = input;
    // The added samples are silence that pushes the delayed end of the clip out of the plug-in. A
    // mono clip gains a silent second channel.
    output.audio.setSize (2, length + latency, true, true);
    processInBlocks (*instance, output.audio);
    instance->releaseResources();

    for (int channel = 0; channel < 2; ++channel)
    {
        auto* samples = output.audio.getWritePointer (channel);
        // With 1000 samples and a latency of 64, the buffer holds 1064 and the answer to input
        // sample 0 sits at 64. Moving everything down by 64 lines it up, and the cut to `length`
        // then drops the leftover tail.
        std::shift_left (samples, samples + length + latency, latency);
    }

    output.audio.setSize (2, length, true, false, true);
    return output;
}
} // namespace brv::host
