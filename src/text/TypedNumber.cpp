#include "text/TypedNumber.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace brv
{
namespace
{
struct UnitText
{
    TypedUnit unit;

    /** In lower case, as the text is compared. */
    std::string_view text;
};

constexpr std::array unitTexts { UnitText { TypedUnit::hertz, "hz" },        UnitText { TypedUnit::decibels, "db" },
                                 UnitText { TypedUnit::milliseconds, "ms" }, UnitText { TypedUnit::percent, "%" },
                                 UnitText { TypedUnit::ratio, ":1" },        UnitText { TypedUnit::lufs, "lufs" } };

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

/** A number's text split into the number and what follows it, in lower case and without the spaces between. */
struct NumberAndRest
{
    std::string lowerCase;
    std::size_t length;
    std::string_view rest;

    explicit NumberAndRest (const juce::String& text)
        : lowerCase (text.trim().toLowerCase().toStdString()), length (lengthOfNumber (lowerCase)),
          rest (trimmedStart (std::string_view { lowerCase }.substr (length)))
    {
    }

    /** `rest` looks into `lowerCase`. */
    NumberAndRest (const NumberAndRest&) = delete;

    /** Takes a "k" off the rest. */
    bool takeThousands()
    {
        if (! rest.starts_with ('k'))
            return false;

        rest = trimmedStart (rest.substr (1));
        return true;
    }
};
} // namespace

std::optional<float> parseTypedNumber (const juce::String& typed, TypedUnit unit)
{
    NumberAndRest text (typed);

    if (text.length == 0)
        return std::nullopt;

    auto number = juce::String (text.lowerCase.substr (0, text.length)).getDoubleValue();

    if (unit == TypedUnit::hertz && text.takeThousands())
        number *= thousand;

    const auto own = std::ranges::find (unitTexts, unit, &UnitText::unit);

    if (! text.rest.empty() && (own == unitTexts.end() || text.rest != own->text))
        return std::nullopt;

    if (std::abs (number) <= std::numeric_limits<float>::max())
        return static_cast<float> (number);

    return std::nullopt;
}

TypedUnit unitShownIn (const juce::String& shown)
{
    NumberAndRest text (shown);

    if (text.length == 0)
        return TypedUnit::none;

    if (text.takeThousands())
        return TypedUnit::hertz;

    const auto unit = std::ranges::find (unitTexts, text.rest, &UnitText::text);
    return unit == unitTexts.end() ? TypedUnit::none : unit->unit;
}
} // namespace brv
