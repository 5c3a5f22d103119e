#pragma once

#include "ui/common/Browser.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** A transparent layer over the window that shows the "Update available" badge, and takes no clicks but the badge's.
    Building one polls the update check. */
class CornerLayer final : public juce::Component, private juce::Timer
{
public:
    /** The badge sits in the bottom right corner of `anchorArea`. A click sets `dismissedFlag`, which hides it. */
    CornerLayer (juce::Rectangle<int> anchorArea, bool& dismissedFlag);

    std::function<void (const juce::String&)> openInBrowser = &brv::openInBrowser;

    void timerCallback() override { refresh(); }

private:
    void paint (juce::Graphics&) override;
    bool hitTest (int x, int y) override { return badgeVisible && badgeBounds.contains (x, y); }
    void mouseUp (const juce::MouseEvent&) override;
    void refresh();

    const juce::Rectangle<int> badgeBounds;
    bool& dismissedFlag;
    bool badgeVisible = false;
};
} // namespace brv
