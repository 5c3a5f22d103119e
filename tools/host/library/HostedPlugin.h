#pragma once

#include "Clip.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv::host
{
/** An instance of the built bundle, reached through VST3 alone. Message thread only; what fails throws a Failure. */
class HostedPlugin
{
public:
    HostedPlugin();

    juce::AudioPluginInstance& operator*() const { return *instance; }
    juce::AudioPluginInstance* operator->() const { return instance.get(); }

    /** The program's preset is loaded when this returns. */
    void selectProgram (int program);

    /** The number of the program that the plug-in calls `name`. */
    int programNamed (const juce::String& name) const;

    /** Takes the name that a DAW shows, in any case. */
    juce::AudioProcessorParameter& parameter (const juce::String& name) const;

    /** Takes a number, which stops at the ends of the range, or the text of a switch or choice. Returns a warning
        when the number lay beyond the range, and nothing otherwise. */
    juce::String set (const juce::String& name, const juce::String& value);

    /** A line for each parameter: its name and its range, with the unit, or the texts of its steps. */
    juce::StringArray describeParameters() const;

    /** Renders offline. The result is as long as the input and in time with it. */
    Clip render (const Clip& input);

private:
    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
} // namespace brv::host
