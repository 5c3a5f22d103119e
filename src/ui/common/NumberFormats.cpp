#include "ui/common/NumberFormats.h"

#include <array>
#include <string_view>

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
    return hz < 1000.0f ? juce::String (static_cast<int> (hz)) : withOneDecimal (hz / 1000.0f) + "k";
}

namespace
{
/** In lower case, as the text is compared. */
constexpr std::array<std::string_view, 6> typedUnits { "hz", "db", "ms", "%", ":1", "lufs" };

constexpr double thousand = 1000.0;

/** The length of the decimal number at the start of `text`, sign and point included; 0 if there is none. */
std::size_t lengthOfNumber (std::string_view text)
{
    std::size_t length = text.starts_with ('+') || text.starts_with ('-') ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;

    for (; length < text.size(); ++length)
    {
        if (juce::CharacterFunctions::isDigit (text[length]))
            ++digits;
        else if (text[length] == '.' && ! point)
            point = true;
        else
            break;
    }

    return digits > 0 ? length : 0;
}

std::string_view trimmedStart (std::string_view text)
{
    return text.substr (std::min (text.find_first_not_of (' '), text.size()));
}
} // namespace

std::optional<float> parseTypedNumber (const juce::String& typed)
{
    const auto lowerCase = typed.trim().toLowerCase().toStdString();
    const std::string_view text { lowerCase };
    const auto length = lengthOfNumber (text);

    if (length == 0)
        return std::nullopt;

    auto rest = trimmedStart (text.substr (length));
    auto number = juce::String (lowerCase.substr (0, length)).getDoubleValue();

    if (rest.starts_with ('k'))
    {
        number *= thousand;
        rest = trimmedStart (rest.substr (1));
    }

    if (! rest.empty() && std::ranges::find (typedUnits, rest) == typedUnits.end())
        return std::nullopt;

    if (std::abs (number) <= std::numeric_limits<float>::max())
        return static_cast<float> (number);

    return std::nullopt;
}
} // namespace brv
