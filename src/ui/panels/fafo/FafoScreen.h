#pragma once

#include "core/state/UiState.h"
#include "ui/panels/fafo/MasterPage.h"
#include "ui/panels/fafo/SpacePage.h"
#include "ui/panels/fafo/TapePage.h"

namespace brv
{
/** The zone screen, which shows one of five pages below an empty row that the editor's zone strip covers.
    The editor keeps it on the two zone pages, and lays the band strip over them. */
class FafoScreen final : public juce::Component, private juce::Timer
{
public:
    /** Starts on the master page. */
    explicit FafoScreen (BrimvaleAudioProcessor&);

    /** Shows the page, then calls onTabChanged, which may choose another. */
    void setTab (FafoTab);
    FafoTab getTab() const { return currentTab; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void timerCallback() override;

    std::function<void (FafoTab)> onTabChanged;

    /** Called when the user turns away from the master page's harmonics, so that delta listens can end. */
    std::function<void()> onBackgroundClick;

private:
    /** All that shows of a zone while it has no band. */
    struct ZonePage final : juce::Component
    {
        explicit ZonePage (const juce::String& text);
        void paint (juce::Graphics&) override;
    };

    juce::Rectangle<int> contentArea() const;

    ZonePage prePage { "PRE bands will appear here" }, postPage { "POST bands will appear here" };
    MasterPage masterPage;
    SpacePage spacePage;
    TapePage tapePage;
    FafoTab currentTab = FafoTab::master;
};
} // namespace brv
