#pragma once

#include "assistant/Regions.h"

#include <juce_core/juce_core.h>

/** How the report writes numbers and lists. */
namespace brv::Assistant
{
/** With one decimal. */
juce::String formatDb1 (double value);

/** Rounded to a whole number, halves to even. */
juce::String formatRounded (double value);

/** Whole hertz, rounded down, with the unit: "1249 Hz". */
juce::String formatWholeHz (float hz);

/** "180" or "2.5k". */
juce::String formatFreq (float hz);

/** "180 Hz" or "2.5 kHz". */
juce::String formatHz (float hz);

/** "120-340 Hz". */
juce::String formatRange (const CorridorRegion&);

/** "2.3 dB over" or "2.3 dB short". */
juce::String formatExcess (const CorridorRegion&);

/** "250 Hz (Q 1.4)". */
juce::String formatHzAndQ (float hz, float q);

/** "a, b and c". */
juce::String joinWithAnd (const juce::StringArray&);
} // namespace brv::Assistant
