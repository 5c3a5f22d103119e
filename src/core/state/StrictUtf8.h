#pragma once

#include <string_view>

namespace brv
{
/** Whether the bytes are UTF-8 that every decoder reads alike: each character its shortest form, no surrogate,
    nothing above U+10FFFF, and each lead byte followed by exactly as many continuation bytes as it announces. The
    framework's own check passes a lead byte whatever follows it, while its parser then steps over the bytes that the
    lead byte announces, a quote or a '<' among them. Any thread. */
bool isStrictUtf8 (std::string_view bytes);
} // namespace brv
