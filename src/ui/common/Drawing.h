#pragma once

#include <juce_graphics/juce_graphics.h>

namespace brv
{
/** For literals with characters beyond ASCII, which juce::String's own constructor garbles. */
inline juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

/** The default sans-serif typeface at a height in base pixels. */
juce::Font plainFont (float height);
juce::Font boldFont (float height);

/** As plainFont, but sized by the platform's own metrics, as the framework's older font constructors do. */
juce::Font legacyFont (float height);

/** One line, ending in an ellipsis when it does not fit. Leaves the font and the colour set. */
void drawTextLine (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area, const juce::Font&,
                   juce::Colour, juce::Justification = juce::Justification::centred);

void fillRect (juce::Graphics&, juce::Rectangle<int> area, juce::Colour);
void fillRounded (juce::Graphics&, juce::Rectangle<float> area, float cornerSize, juce::Colour);

/** The line runs half a pixel inside the area. */
void outlineRounded (juce::Graphics&, juce::Rectangle<float> area, float cornerSize, float thickness, juce::Colour);
} // namespace brv
