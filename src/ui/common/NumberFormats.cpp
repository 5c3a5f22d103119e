/*
 * Builds short number texts for display; the signed forms test the already rounded text, so 0.04
 * gets no plus from withSignAndOneDecimal().
 */
#include "ui/common/NumberFormats.h"

namespace brv
{
juce::String withOneDecimal (double value)
{
    const juce::String text (value, 1);
    return text == "-0.0" ? text.substring (1) : text;
}

juce::String withSignAndOneDecimal (double value)
{
    const auto text = withOneDecimal (value);
    return value > 0.0 && text != "0.0" ? "+" + text : text;
}

juce::String alwaysSigned (double value)
{
    const auto text = withOneDecimal (value);
    return text.startsWithChar ('-') ? text : "+" + text;
}

juce::String asWholeNumber (double value)
{
    return juce::String (juce::roundToInt (value));
}

juce::String shortFrequency (float hz)
{
    // The unrounded value picks the branch and the cast truncates: 999.9 reads "999".
    return hz < 1000.0f ? juce::String (static_cast<int> (hz)) : withOneDecimal (hz / 1000.0f) + "k";
}
} // namespace brv
