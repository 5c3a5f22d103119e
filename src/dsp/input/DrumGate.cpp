/*
 * Sends each block down one of three paths and publishes the lowest gain in dB. De-bleed takes
 * priority over the level gate, whatever `on` says, and with both off the audio passes unchanged.
 * Each path adds to the history for every sample, so it keeps moving whichever one is chosen.
 */
#include "dsp/input/DrumGate.h"

#include "dsp/RightChannel.h"

namespace brv
{
namespace
{
constexpr double defaultSampleRate = 44100.0;
} // namespace

DrumGate::DrumGate()
{
    // Sizes the delay line and sets the rates, so the gate has a working state before a caller
    // prepares it with the real rate.
    prepare (defaultSampleRate);
}

void DrumGate::prepare (double sampleRate)
{
    const auto rate = sampleRate > 0.0 ? sampleRate : defaultSampleRate;

    levelGate.prepare (rate);
    deBleedGate.prepare (rate);
    hits.prepare (rate);
    clearReadouts();
}

void DrumGate::restart()
{
    levelGate.reset();
    deBleedGate.restart();
    hits.cancel();
    clearReadouts();
}

void DrumGate::clearReadouts()
{
    history.clear();
    gainReductionDb.store (0.0f);
}

void DrumGate::setParameters (const GateSettings& settings)
{
    levelGate.setParameters (settings);
    deBleedGate.setParameters (settings);

    // Only the switch from off to on resets. It comes after the new settings, so that the shelf
    // starts at them, and it empties the delay line, which stands still while de-bleed is off and
    // would otherwise play old audio.
    if (settings.deBleedOn && ! deBleedOn)
        deBleedGate.reset();

    on = settings.on;
    deBleedOn = settings.deBleedOn;
}

void DrumGate::setDrumTrigger (float noteHz, bool learnActive, float learnedLevel, float triggerThresholdDb)
{
    deBleedGate.setDrumTrigger (noteHz, learnActive, learnedLevel, triggerThresholdDb);
}

void DrumGate::process (juce::AudioBuffer<float>& block)
{
    if (block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    const auto lowestGain = deBleedOn ? runDeBleedGate (block) : on ? runLevelGate (block) : passUngated (block);
    gainReductionDb.store (juce::Decibels::gainToDecibels (lowestGain));
}

float DrumGate::runDeBleedGate (juce::AudioBuffer<float>& block)
{
    const auto lowestGain = deBleedGate.process (block.getWritePointer (0),
                                                 block.getWritePointer (rightChannelOf (block)), block.getNumSamples());
    // Hands over the gain after each block, so that the level gate can carry on from it when
    // de-bleed is switched off.
    levelGate.continueFrom (deBleedGate.currentGain());
    return lowestGain;
}

float DrumGate::runLevelGate (juce::AudioBuffer<float>& block)
{
    auto* const* channels = block.getArrayOfWritePointers();
    const auto* left = channels[0];
    const auto* right = channels[rightChannelOf (block)];
    auto lowestGain = 1.0f;

    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        const auto gain = levelGate.nextGain (left[i], right[i]);
        // The mix has to be taken before the loop below, which scales the samples that `left` and
        // `right` point to.
        const auto mono = 0.5f * (left[i] + right[i]);

        history.add (mono, gain * mono, gain);
        lowestGain = std::min (lowestGain, gain);

        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            channels[channel][i] *= gain;
    }

    return lowestGain;
}

float DrumGate::passUngated (const juce::AudioBuffer<float>& block)
{
    const auto* left = block.getReadPointer (0);
    const auto* right = block.getReadPointer (rightChannelOf (block));

    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        const auto mono = 0.5f * (left[i] + right[i]);
        history.add (mono, mono, 1.0f);
    }

    return 1.0f;
}
} // namespace brv
