/*
 * Holds the palette shared by the drawing code: named theme colours, and a separate list of band
 * colours picked by index. Values are written as 0xAARRGGBB, so the first byte is the opacity.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace brv
{
namespace themeColours
{
inline const juce::Colour windowBackground { 0xFF0B0D14 };
inline const juce::Colour panelBackground { 0xFF13161F };
inline const juce::Colour controlBackground { 0xFF1B1F2C };
inline const juce::Colour controlRaised { 0xFF242838 };
inline const juce::Colour outline { 0xFF323850 };
inline const juce::Colour outlineLight { 0xFF4A5270 };

inline const juce::Colour textPrimary { 0xFFE8EDF8 };
inline const juce::Colour textSecondary { 0xFF8A95B8 };
inline const juce::Colour textDim { 0xFF5A6480 };

inline const juce::Colour accentGold { 0xFFE2B44A };
// Equal to `accentGold` but independent of it: changing one leaves the other as it was.
inline const juce::Colour highlightGold { 0xFFE2B44A };
inline const juce::Colour accentGoldDim { 0xFF8A6C2A };
inline const juce::Colour activeGreen { 0xFF4AE080 };
inline const juce::Colour alertRed { 0xFFE05A4A };

inline const juce::Colour spectrumLine { 0xFF4499DD };
// An alpha of 0x22, or 34 of 255, is about 13 % opaque, so what lies beneath shows through.
inline const juce::Colour spectrumFill { 0x221E6AAA };
inline const juce::Colour spectrumPaleLine { 0xFFCAD2E8 };
inline const juce::Colour spectrumPaleFill { 0x10CAD2E8 };
} // namespace themeColours

/** ARGB, one for each band. */
inline constexpr std::array<juce::uint32, 22> bandColourPalette {
    0xFF53B2FF, 0xFFFFCB53, 0xFF54FFB4, 0xFFFF8753, 0xFF53E6FF, 0xFFCBFF53, 0xFFFF538A, 0xFF8A68FF,
    0xFF54FFE0, 0xFFFFAE9C, 0xFFED53FF, 0xFFFFED53, 0xFFFF5353, 0xFF5378FF, 0xFF62FFDE, 0xFFFFB637,
    0xFF66D4FF, 0xFFFF7AB8, 0xFFA4FF6D, 0xFFFF7B58, 0xFFA492FF, 0xFFFFFF76
};

inline juce::Colour bandColour (int band)
{
    // Colours repeat after 22 bands, so band 23 looks like band 1. The unsigned cast keeps a
    // negative band in range as well, though -1 lands on entry 3, not on the last.
    return juce::Colour (bandColourPalette[static_cast<unsigned> (band) % bandColourPalette.size()]);
}

/** Colour::withAlpha is ambiguous for an integer literal such as 0x26. */
inline juce::Colour withAlpha (juce::Colour colour, juce::uint8 alpha)
{
    return colour.withAlpha (alpha);
}
} // namespace brv
