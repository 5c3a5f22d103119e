#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
class Parameters;

/** A button with white text and an edge in its colour, which stays lit while what it opens is showing. */
class TabButton final : public juce::TextButton
{
public:
    explicit TabButton (const juce::String& text = {}, juce::Colour = {});

    void setLit (bool lit) { setToggleState (lit, juce::dontSendNotification); }
};

/** One tab for each band of the main EQ, by rising frequency. */
class BandTabs final : public juce::Component
{
public:
    explicit BandTabs (const Parameters&);

    /** Follows the bands' number, order, frequencies and switches, and repaints only what has changed. */
    void refresh();

    /** -1, or a band of another zone, lights no tab. */
    void setSelectedBand (int band);

    std::function<void (int band)> onBandSelected;

private:
    void paint (juce::Graphics&) override;
    void addTab();

    const Parameters& parameters;
    juce::OwnedArray<TabButton> tabs;
    std::vector<int> tabBands;
    int selectedBand = -1;
};
} // namespace brv
