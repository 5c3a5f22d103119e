#pragma once

#include <juce_core/juce_core.h>

#include <optional>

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

/** The number that a typed text holds: a decimal number, then "k" for thousands and one of the units that the window
    shows ("Hz", "dB", "ms", "%", ":1", "LUFS"), each if wanted, with spaces around and in any case: "-3 dB", "1.5 kHz",
    "2.5K". Empty for any other text ("1k2", "loud", "nan", "1e3"), which is to leave the value as it was, and for
    what a float cannot hold, which would pass every clamp or land on a range's loudest end. */
std::optional<float> parseTypedNumber (const juce::String& text);
} // namespace brv
