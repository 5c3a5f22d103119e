#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
/** Makes the host parameters from their tables. Each one's place in the layout is its ParamId. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace brv
