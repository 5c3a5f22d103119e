#include "ui/shell/ZoneStrip.h"

#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/shell/Layout.h"

namespace brv
{
namespace
{
constexpr int buttonWidth = 80;
constexpr int firstChipX = 336;

struct ZoneTab
{
    Zone zone;
    const char* text;
    int x;
    const juce::Colour& colour;
};

const ZoneTab zoneTabs[] { { Zone::preEq, "PRE-EQ", 160, themeColours::alertRed },
                           { Zone::postEq, "POST-EQ", 240, themeColours::activeGreen } };

void paintButton (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text, juce::Colour fill,
                  juce::Colour edge)
{
    fillRect (g, area, fill);
    outlineRounded (g, area.toFloat(), 3.0f, 1.5f, edge);
    drawTextLine (g, text, area, plainFont (13.0f), juce::Colours::white);
}
} // namespace

void ZoneStrip::setContent (Content newContent)
{
    if (newContent != content)
    {
        content = std::move (newContent);
        repaint();
    }
}

void ZoneStrip::paint (juce::Graphics& g)
{
    for (const auto& [zone, text, x, colour] : zoneTabs)
    {
        const auto isSelected = zone == content.selectedZone;
        paintButton (g, column (x, buttonWidth), text, withAlpha (colour, isSelected ? 0x4C : 0x14),
                     withAlpha (colour, isSelected ? 0xCC : 0x40));
    }

    for (std::size_t index = 0; const auto& [band, label] : content.chips)
    {
        const auto isSelected = band == content.selectedBand;
        const auto colour = bandColour (band);
        paintButton (g, chipArea (index++), label, isSelected ? withAlpha (colour, 0x4C) : juce::Colour (0xFF1E1E1E),
                     withAlpha (colour, isSelected ? 0xCC : 0x59));
    }

    paintButton (g, mainEqArea(), "MAIN EQ", juce::Colour (0x333388CC), juce::Colour (0xB23388CC));
}

void ZoneStrip::mouseDown (const juce::MouseEvent& event)
{
    const auto isHit = [&] (juce::Rectangle<int> area) { return area.getHorizontalRange().contains (event.x); };

    for (const auto& tab : zoneTabs)
        if (isHit (column (tab.x, buttonWidth)))
            return juce::NullCheckedInvocation::invoke (onZoneSelected, tab.zone);

    for (std::size_t index = 0; index < content.chips.size(); ++index)
        if (isHit (chipArea (index)))
            return juce::NullCheckedInvocation::invoke (onBandChipClicked, int { content.chips[index].band });

    if (isHit (mainEqArea()))
        juce::NullCheckedInvocation::invoke (onMainEqClicked);
}

juce::Rectangle<int> ZoneStrip::chipArea (std::size_t index) const
{
    return column (firstChipX + static_cast<int> (index) * layout::bandTabWidth, layout::bandTabWidth);
}

juce::Rectangle<int> ZoneStrip::mainEqArea() const
{
    return column (getWidth() - buttonWidth, buttonWidth);
}
} // namespace brv
