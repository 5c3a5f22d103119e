/*
 * Stacks the five pages in one area and shows the one that setTab() picks. A timer drives the
 * pages' meters and buttons, and background clicks that the pages let through arrive in
 * mouseDown(), which hands them to the master page.
 */
#include "ui/panels/fafo/FafoScreen.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Drawing.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
namespace
{
const juce::Colour tabRowBackground { 0xFF1E1E1E }, placeholderText { 0xFF555555 };
constexpr int tabRowHeight = 28, marginX = 12, marginY = 2;
} // namespace

FafoScreen::ZonePage::ZonePage (const juce::String& text)
{
    setTitle (text);
    // Lets clicks on the placeholder fall through to the screen.
    setInterceptsMouseClicks (false, false);
}

void FafoScreen::ZonePage::paint (juce::Graphics& g)
{
    drawTextLine (g, getTitle(), getLocalBounds(), legacyFont (13.0f).italicised(), placeholderText);
}

FafoScreen::FafoScreen (BrimvaleAudioProcessor& processor)
    : masterPage (processor), spacePage (processor.parameters, processor.monitors),
      tapePage (processor.parameters, processor.monitors, processor.tape)
{
    // Looks up onBackgroundClick when it is invoked, so the owner can assign it after
    // construction.
    masterPage.onHarmonicsLeft = [this] { juce::NullCheckedInvocation::invoke (onBackgroundClick); };

    // Being opaque obliges paint() to cover every pixel, which the tab row and contentArea() do
    // between them.
    setOpaque (true);
    addAllVisible (*this, { &prePage, &postPage, &masterPage, &spacePage, &tapePage });
    setTab (FafoTab::master);
    startTimer (meterTickMs);
}

void FafoScreen::setTab (FafoTab tab)
{
    currentTab = tab;
    prePage.setVisible (tab == FafoTab::pre);
    postPage.setVisible (tab == FafoTab::post);
    masterPage.setVisible (tab == FafoTab::master);
    spacePage.setVisible (tab == FafoTab::space);
    tapePage.setVisible (tab == FafoTab::tape);

    juce::NullCheckedInvocation::invoke (onTabChanged, tab);
}

void FafoScreen::timerCallback()
{
    // Both checks are needed, since the master page keeps its own visible flag when the whole
    // screen is hidden.
    masterPage.tick (isVisible() && masterPage.isVisible());
    spacePage.refreshListenButtons();
    tapePage.tick();
}

void FafoScreen::mouseDown (const juce::MouseEvent& event)
{
    // The page expects positions relative to its own corner: with the page at (12, 30), a click at
    // (100, 50) becomes (88, 20).
    if (masterPage.isVisible())
        masterPage.backgroundClicked (event.getPosition() - masterPage.getPosition());
}

juce::Rectangle<int> FafoScreen::contentArea() const
{
    return getLocalBounds().withTrimmedTop (tabRowHeight);
}

void FafoScreen::paint (juce::Graphics& g)
{
    fillRect (g, getLocalBounds().withHeight (tabRowHeight), tabRowBackground);
    fillRect (g, contentArea(), pageBackground);
}

void FafoScreen::resized()
{
    // The zone pages fill the content area to its edges, while the other three stay inside the
    // margins.
    prePage.setBounds (contentArea());
    postPage.setBounds (contentArea());

    const auto pageArea = contentArea().reduced (marginX, marginY);
    masterPage.setBounds (pageArea);
    spacePage.centreIn (pageArea);
    tapePage.centreIn (pageArea);
}
} // namespace brv
