#include "core/state/StrictUtf8.h"

#include <array>
#include <cstdint>

namespace brv
{
namespace
{
/** The bytes that may follow a lead byte: its count of continuation bytes, and the range of the first of them, which
    is narrower after E0, ED, F0 and F4 so that no overlong form, surrogate or code above U+10FFFF gets through. */
struct Lead
{
    std::uint8_t first, last;
    int continuations;
    std::uint8_t lowest = 0x80, highest = 0xbf;
};

constexpr std::array leads {
    Lead { 0xc2, 0xdf, 1 }, Lead { 0xe0, 0xe0, 2, 0xa0 }, Lead { 0xe1, 0xec, 2 }, Lead { 0xed, 0xed, 2, 0x80, 0x9f },
    Lead { 0xee, 0xef, 2 }, Lead { 0xf0, 0xf0, 3, 0x90 }, Lead { 0xf1, 0xf3, 3 }, Lead { 0xf4, 0xf4, 3, 0x80, 0x8f },
};

constexpr const Lead* leadOf (std::uint8_t byte)
{
    for (const auto& lead : leads)
        if (byte >= lead.first && byte <= lead.last)
            return &lead;

    return nullptr;
}

constexpr bool isContinuation (std::uint8_t byte)
{
    return (byte & 0xc0) == 0x80;
}
} // namespace

bool isStrictUtf8 (std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();)
    {
        const auto byte = static_cast<std::uint8_t> (bytes[at++]);

        if (byte < 0x80)
            continue;

        const auto* lead = leadOf (byte);

        if (lead == nullptr || bytes.size() - at < static_cast<std::size_t> (lead->continuations))
            return false;

        const auto second = static_cast<std::uint8_t> (bytes[at]);

        if (second < lead->lowest || second > lead->highest)
            return false;

        for (int i = 1; i < lead->continuations; ++i)
            if (! isContinuation (static_cast<std::uint8_t> (bytes[at + static_cast<std::size_t> (i)])))
                return false;

        at += static_cast<std::size_t> (lead->continuations);
    }

    return true;
}
} // namespace brv
