#include "core/state/StrictUtf8.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace brv::test
{
TEST (StrictUtf8, TakesOnlyTheShortestFormOfEveryCharacter)
{
    const std::pair<std::string_view, bool> cases[] = {
        { "", true },
        { "plain <ascii/> & \x7f", true },
        { "\xc2\x80 \xdf\xbf", true },                      // the first and the last of two bytes
        { "\xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80", true }, // three bytes: the lowest, below and above the surrogates
        { "\xef\xbf\xbf", true },
        { "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf", true }, // four bytes: U+10000 and U+10FFFF
        { "\xc3", false },                             // cut short, at the end
        { "\xe9\x80", false },
        { "\xf0\x9f\x98", false },
        { "\xc3<", false }, // a lead byte before a structural character
        { "\xe9x\x80", false },
        { "\xe9\x80\"", false },
        { "\xf0\x9f\x98]", false },
        { "\xc0\x80", false }, // overlong forms
        { "\xc1\xbf", false },
        { "\xe0\x9f\xbf", false },
        { "\xf0\x8f\xbf\xbf", false },
        { "\xed\xa0\x80", false }, // surrogates
        { "\xed\xbf\xbf", false },
        { "\xf4\x90\x80\x80", false }, // above U+10FFFF
        { "\xf5\x80\x80\x80", false },
        { "\xff", false },
        { "\xfe\xff", false },
        { "\x80", false }, // stray continuation bytes
        { "a\xbf", false },
        { "\xc3\xa9\xa9", false },
    };

    for (const auto& [bytes, strict] : cases)
    {
        std::string shown;

        for (const auto c : bytes)
        {
            char hex[4];
            std::snprintf (hex, sizeof hex, "%02x ", static_cast<unsigned char> (c));
            shown += hex;
        }

        EXPECT_EQ (isStrictUtf8 (bytes), strict) << shown;
    }
}
} // namespace brv::test
