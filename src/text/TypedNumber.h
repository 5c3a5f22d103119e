#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** How a number typed by the user is read, by the plug-in's own fields and by the host that drives it from a command
    line alike. Any thread. */
namespace brv
{
/** What a field, box or knob shows its number in, which decides what may be typed after a number. */
enum class TypedUnit
{
    none,
    hertz,
    decibels,
    milliseconds,
    percent,
    ratio,
    lufs
};

/** The number that a text typed into a field of this unit holds: a decimal number, then, in hertz only, "k" for
    thousands, then the field's own unit ("Hz", "dB", "ms", "%", ":1", "LUFS") if wanted, with spaces around and in
    any case: "-3 dB" in decibels, "1.5 kHz" or "2.5K" in hertz. Empty for any other text ("1k2", "loud", "nan",
    "1e3", "2k" in decibels, "-3 dB" in hertz), which is to leave the value as it was, and for what a float cannot
    hold, which would pass every clamp or land on a range's loudest end. */
std::optional<float> parseTypedNumber (const juce::String& text, TypedUnit);

/** The unit that a field's own text shows after its number: decibels for "-3.0 dB", hertz for "1.2k" or "2.5 kHz",
    none for a bare number or a word. */
TypedUnit unitShownIn (const juce::String& text);
} // namespace brv
