/*
 * Checks the two halves of typed input: reading a number that may carry a unit, and telling a
 * field's unit from the text it shows. Both tests are tables, and a failing row prints its text.
 */
#include "text/TypedNumber.h"

#include <gtest/gtest.h>

namespace brv::test
{
TEST (TypedNumbers, AFieldTakesItsOwnUnitAndNoOther)
{
    using enum TypedUnit;
    // The parser returns no value for a text it refuses, and the field is then to keep its own.
    constexpr auto unchanged = std::nullopt;

    // Case and outer spaces do not matter, and a number without a unit is accepted. A k multiplies
    // by 1000 in a frequency only: 12.5k is 12500 there but is refused as decibels or
    // milliseconds. Exponents are refused everywhere they are tried.
    const std::tuple<const char*, TypedUnit, std::optional<float>> cases[] {
        { "12.5k", hertz, 12500.0f },
        { " 1.5 KHZ ", hertz, 1500.0f },
        { "700 Hz", hertz, 700.0f },
        { "-3 dB", hertz, unchanged },
        { "1k2", hertz, unchanged },
        { "k", hertz, unchanged },
        { "-3 dB", decibels, -3.0f },
        { "+4.5dB", decibels, 4.5f },
        { "700 Hz", decibels, unchanged },
        { "2k", decibels, unchanged },
        { "2 kdB", decibels, unchanged },
        { "20 ms", milliseconds, 20.0f },
        { "1k", milliseconds, unchanged },
        { "20 dB", milliseconds, unchanged },
        { "4:1", ratio, 4.0f },
        { "4 :1", decibels, unchanged },
        { "50 %", percent, 50.0f },
        { "-14 LUFS", lufs, -14.0f },
        { "-14 dB", lufs, unchanged },
        { "2.5", none, 2.5f },
        { "2.5 dB", none, unchanged },
        { "2k", none, unchanged },
        { "1e3", none, unchanged },
        { "1.2.3", decibels, unchanged },
    };

    for (const auto& [text, unit, value] : cases)
        EXPECT_EQ (parseTypedNumber (text, unit), value) << text << " in unit " << static_cast<int> (unit);
}

TEST (TypedNumbers, AFieldsUnitIsWhatItsTextShowsAfterTheNumber)
{
    using enum TypedUnit;
    // A k alone is enough to mark a frequency. Words such as Off, and bare numbers, give no unit.
    const std::pair<const char*, TypedUnit> cases[] {
        { "-3.0 dB", decibels }, { "+0.0dB", decibels },     { "1.2k", hertz },   { "2.5 kHz", hertz },
        { "30 Hz", hertz },      { "7.5 ms", milliseconds }, { "50 %", percent }, { "8.0 :1", ratio },
        { "-14.0 LUFS", lufs },  { "440.0", none },          { "Off", none },     { "Full", none },
    };

    for (const auto& [text, unit] : cases)
        EXPECT_EQ (unitShownIn (text), unit) << text;
}
} // namespace brv::test
