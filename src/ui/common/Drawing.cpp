/*
 * Small wrappers that set the colour, and for text the font, and then draw in one call. They do
 * not restore the graphics state, so the last colour stays in force for whatever the caller draws
 * next.
 */
#include "ui/common/Drawing.h"

namespace brv
{
juce::Font plainFont (float height)
{
    return juce::FontOptions (height);
}

juce::Font boldFont (float height)
{
    return juce::FontOptions (height, juce::Font::bold);
}

juce::Font legacyFont (float height)
{
    return juce::FontOptions (height).withMetricsKind (juce::TypefaceMetricsKind::legacy);
}

void drawTextLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, const juce::Font& font,
                   juce::Colour colour, juce::Justification justification)
{
    g.setFont (font);
    g.setColour (colour);
    g.drawText (text, area, justification, true);
}

void fillRect (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRect (area);
}

void fillRounded (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRoundedRectangle (area, cornerSize);
}

void outlineRounded (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness,
                     juce::Colour colour)
{
    g.setColour (colour);
    // A line of thickness 1 centred on this path just touches the area's edge; one of thickness 2
    // would reach half a pixel beyond it.
    g.drawRoundedRectangle (area.reduced (0.5f), cornerSize, thickness);
}
} // namespace brv
