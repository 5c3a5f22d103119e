#pragma once

#include "ui/shell/BandLabels.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** The bar at the top of the FAFO screen: the two zone tabs, a chip for each band of the chosen zone, and the way
    back to the main EQ. It only reports clicks. */
class ZoneStrip final : public juce::Component
{
public:
    struct Content
    {
        /** The main EQ lights neither tab. */
        Zone selectedZone = Zone::mainEq;
        int selectedBand = -1;
        std::vector<ZoneChip> chips;

        bool operator== (const Content&) const = default;
    };

    void setContent (Content);
    const Content& getContent() const { return content; }

    std::function<void (Zone)> onZoneSelected;
    std::function<void (int band)> onBandChipClicked;
    std::function<void()> onMainEqClicked;

private:
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    juce::Rectangle<int> column (int x, int width) const { return { x, 0, width, getHeight() }; }
    juce::Rectangle<int> chipArea (std::size_t index) const;
    juce::Rectangle<int> mainEqArea() const;

    Content content;
};
} // namespace brv
