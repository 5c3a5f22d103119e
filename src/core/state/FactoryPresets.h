#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace brv
{
/** The factory presets by their index, which is also their place in the program list after "No preset". */
enum class FactoryPreset
{
    tomGate = 0,
    dualComp = 1,
    fetComp = 2,
    optoComp = 3,
    vcaComp = 4,
    variMuComp = 5,
    masterSection = 6,
    vocalChain = 7
};

constexpr int numFactoryPresets = 8;

/** Program 0 is "No preset", so preset index p is program p + 1. */
constexpr int programOf (int presetIndex)
{
    return presetIndex + 1;
}

constexpr int programOf (FactoryPreset preset)
{
    return programOf (static_cast<int> (preset));
}

/** -1 for "No preset". */
constexpr int presetOf (int program)
{
    return program - 1;
}

/** "No preset" for an index that names none. */
juce::String factoryPresetName (int presetIndex);

/** The preset's own entries, brought up to date. Invalid for an index that names no preset. */
juce::ValueTree factoryPresetTree (int presetIndex);
} // namespace brv
