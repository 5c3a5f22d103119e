#pragma once

#include "text/TypedNumber.h"

#include <juce_core/juce_core.h>

namespace brv
{
/** "-2.5". What rounds to zero reads "0.0", never "-0.0". */
juce::String withOneDecimal (double value);

/** The same, with a "+" before a positive value. */
juce::String withSignAndOneDecimal (double value);

/** The same, with a "+" before zero too. */
juce::String alwaysSigned (double value);

juce::String asWholeNumber (double value);

/** "250" for the whole hertz below 1000, else "1.2k": kilohertz with one decimal, divided as floats. */
juce::String shortFrequency (float hz);
} // namespace brv
