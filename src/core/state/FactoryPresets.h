#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace brv
{
/** Program 0 is "No preset", so preset index p is program p + 1. */
constexpr int numFactoryPresets = 8;

/** "No preset" for an index that names none. */
juce::String factoryPresetName (int presetIndex);

/** The preset's own entries, brought up to date. Invalid for an index that names no preset. */
juce::ValueTree factoryPresetTree (int presetIndex);
} // namespace brv
