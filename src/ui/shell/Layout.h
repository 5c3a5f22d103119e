#pragma once

#include <juce_graphics/juce_graphics.h>

/** The areas of the window that more than one component needs to know, in base pixels. */
namespace brv::layout
{
inline const juce::Rectangle window { 0, 0, 1160, 720 };
inline const juce::Rectangle header { 0, 0, 1160, 52 };
inline const juce::Rectangle inputTrim { 916, 2, 96, 48 };
inline const juce::Rectangle outputGain { 1036, 2, 100, 48 };
inline const juce::Rectangle eqDisplay { 160, 52, 944, 480 };
inline const juce::Rectangle inputMeter { 1104, 54, 27, 476 };
inline const juce::Rectangle outputMeter { 1133, 54, 27, 476 };
inline const juce::Rectangle buttonRow { 0, 532, 1160, 28 };

constexpr int gainTextBoxWidth = 48;
constexpr int bandTabWidth = 70;
} // namespace brv::layout
