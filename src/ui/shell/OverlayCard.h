#pragma once

#include "ui/common/Drawing.h"

namespace brv
{
inline const juce::Colour cardEdgeColour { 0xFF2A4A8A };

/** Darkens the window and draws the card that an overlay's content stands on. */
inline void paintOverlayCard (juce::Graphics& g, juce::Rectangle<int> card, juce::Colour backdrop)
{
    constexpr float corner = 10.0f;

    g.fillAll (backdrop);
    fillRounded (g, card.toFloat(), corner, juce::Colour (0xFF0D1528));
    outlineRounded (g, card.toFloat(), corner, 1.5f, cardEdgeColour);
}
} // namespace brv
