/*
 * Shows a badge while an update is available and has not been dismissed. The constructor starts
 * the check, and the timer then calls refresh, which combines the check's result with the caller's
 * flag. That flag is held by reference, so it must outlive the layer.
 */
#include "ui/shell/CornerLayer.h"

#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "update/UpdateCheck.h"

namespace brv
{
namespace
{
/** How soon the badge shows a finished update check. */
constexpr int tickMs = 500;
} // namespace

CornerLayer::CornerLayer (juce::Rectangle<int> anchorArea, bool& dismissed)
    : badgeBounds (anchorArea.reduced (8).removeFromBottom (20).removeFromRight (104)), dismissedFlag (dismissed)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    UpdateCheck::shared().pollForUpdate();
    refresh();
    startTimer (tickMs);
}

void CornerLayer::paint (juce::Graphics& g)
{
    if (! badgeVisible)
        return;

    constexpr float corner = 10.0f;
    const juce::Colour accent (0xFF00C8FF);
    const auto area = badgeBounds.toFloat();

    fillRounded (g, area, corner, juce::Colour (0xF0141720));
    fillRounded (g, area, corner, withAlpha (accent, 0x26));
    outlineRounded (g, area, corner, 0.5f, accent);
    drawTextLine (g, "Update available", badgeBounds, plainFont (11.0f), accent);
}

void CornerLayer::mouseUp (const juce::MouseEvent& event)
{
    // Picks up changes since the last tick, so a badge that is no longer due ignores the click.
    // Releasing the mouse off the badge does nothing either.
    refresh();

    if (hitTest (event.x, event.y))
    {
        dismissedFlag = true;
        refresh();
        openInBrowser (UpdateCheck::shared().updateDownloadUrl());
    }
}

void CornerLayer::refresh()
{
    const auto visible = UpdateCheck::shared().updateAvailable() && ! dismissedFlag;

    // Repaints only when the visibility flips, not at each tick.
    if (std::exchange (badgeVisible, visible) != visible)
        repaint (badgeBounds);
}
} // namespace brv
