#pragma once

#include <juce_graphics/juce_graphics.h>

namespace brv
{
enum class StripSection
{
    eq,
    spectral,
    dynamics
};

/** The band strip's grid: three rows of buttons, three of boxes and twelve knob columns, in three sections. */
struct StripLayout
{
    using Bounds = juce::Rectangle<int>;

    StripLayout (int stripWidth, int stripHeight) : width (stripWidth), height (stripHeight) {}

    Bounds button (int x, int row, int buttonWidth) const
    {
        return { x, (height - 3 * rowHeight) / 2 + row * rowHeight, buttonWidth, rowHeight - 1 };
    }

    Bounds box (int row) const { return { 44, std::max ((height - 124) / 2, 0) + 16 + 36 * row, 100, 20 }; }

    /** Columns count from the section's first knob. */
    Bounds knob (StripSection section, int column) const
    {
        const std::array firstKnobX { eqLeft, spectralDivider + 89, dynamicsDivider + 99 };
        const auto size = std::min (columnWidth, 66);
        const auto x = firstKnobX[static_cast<std::size_t> (section)] + column * columnWidth + (columnWidth - size) / 2;
        return { x, (height - size - 30) / 2, size, size + 16 };
    }

    static constexpr int eqLeft = 163;

    const int width, height;
    const int rowHeight = std::min ((height - 6) / 3, 26);
    const int columnWidth = std::max ((width - 357) / 12, 36);
    const int spectralDivider = 3 * columnWidth + 166;
    const int dynamicsDivider = 7 * columnWidth + 258;
};
} // namespace brv
