/*
 * Parses the embedded SVG once and draws it at the opacity asked for; LogoArea wraps it as a
 * clickable component.
 */
#include "ui/shell/Logo.h"

#include <Assets.h>

namespace brv
{
Logo::Logo()
{
    if (const auto svg = juce::parseXMLIfTagMatches (Assets::Logo_svg, "svg"))
        drawing = juce::Drawable::createFromSVG (*svg);
}

void Logo::drawWithin (juce::Graphics& g, juce::Rectangle<int> area, float opacity) const
{
    // An SVG that failed to parse leaves the pointer null, and nothing is drawn.
    if (drawing != nullptr && g.clipRegionIntersects (area))
        drawing->drawWithin (g, area.toFloat(), juce::RectanglePlacement::centred, opacity);
}

LogoArea::LogoArea()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The hover handlers only set a flag; this setting triggers the repaint that shows it.
    setRepaintsOnMouseActivity (true);
}

void LogoArea::paint (juce::Graphics& g)
{
    logo.drawWithin (g, getLocalBounds().reduced (4), logoHovered ? 0.95f : 0.38f);
}

void LogoArea::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown() && ! event.mods.isAnyModifierKeyDown())
        juce::NullCheckedInvocation::invoke (onClick);
}
} // namespace brv
