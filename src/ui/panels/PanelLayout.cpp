/*
 * Small helpers for sizing, placing and drawing, which keep no state of their own except for the
 * running position in ControlRow.
 */
#include "ui/panels/PanelLayout.h"

#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"

namespace brv
{
// The text box adds 16 to the height, so 8 pixels of the panel stay free until the knob reaches
// its full width: a panel of 80 gives 56 by 72, one of 100 gives 66 by 82.
ControlSize panelKnobSize (int panelHeight)
{
    const auto width = std::min (panelHeight - 24, 66);
    return { width, width + 16 };
}

void ControlRow::place (juce::Component& control, ControlSize size)
{
    control.setBounds (x, (panelHeight - size.height) / 2, size.width, size.height);
    // Moves on for the next control, so the order of the calls is the order on screen.
    x += size.width + gap;
}

void addAllVisible (juce::Component& parent, std::initializer_list<juce::Component*> children)
{
    for (auto* child : children)
        parent.addAndMakeVisible (child);
}

juce::Colour sectionTitleColour (juce::Colour accent, bool sectionIsOn)
{
    return sectionIsOn ? withAlpha (accent, 0xE6) : withAlpha (accent, 0xBF);
}

void drawCaption (juce::Graphics& g, const juce::String& caption, const juce::Component& control, int y,
                  const juce::Font& font)
{
    drawTextLine (g, caption, { control.getX(), y, control.getWidth(), 12 }, font, themeColours::textSecondary);
}

void drawDivider (juce::Graphics& g, int x, int panelHeight)
{
    fillRect (g, juce::Rectangle<int> { x, 0, 1, panelHeight }.reduced (0, 4), themeColours::outline);
}
} // namespace brv
