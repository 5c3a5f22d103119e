/*
 * Keeps a row of tabs matched to the main EQ's bands. refresh() fetches the sorted bands, adds or
 * drops tabs at the end until the numbers agree, and then restyles each tab; choosing a band runs
 * through it too.
 */
#include "ui/shell/BandTabs.h"

#include "core/parameters/Parameters.h"
#include "ui/common/BrimvaleLookAndFeel.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/shell/BandLabels.h"
#include "ui/shell/Layout.h"

namespace brv
{
TabButton::TabButton (const juce::String& text, juce::Colour colour) : juce::TextButton (text)
{
    setColour (buttonOnColourId, withAlpha (colour, 0x4C));
    setColour (textColourOnId, juce::Colours::white);
    setColour (textColourOffId, juce::Colours::white);
    setColoredEdge (*this);
}

BandTabs::BandTabs (const Parameters& parametersToShow) : parameters (parametersToShow)
{
    // Clicks reach the tabs, while the empty part of the strip lets them through to what lies
    // behind.
    setInterceptsMouseClicks (false, true);
}

void BandTabs::refresh()
{
    if (auto bands = collectMainEqBands (parameters); bands != tabBands)
    {
        tabBands = std::move (bands);
        repaint();
    }

    const auto numTabs = static_cast<int> (tabBands.size());

    if (tabs.size() > numTabs)
        tabs.removeLast (tabs.size() - numTabs);

    while (tabs.size() < numTabs)
        addTab();

    for (int index = 0; const auto band : tabBands)
    {
        auto& tab = *tabs[index++];
        const auto isEnabled = parameters.isOn (bandEnabledId (band));

        tab.setButtonText (frequencyLabel (parameters.get (bandFreqId (band))));
        tab.setLit (band == selectedBand);
        tab.setColour (juce::TextButton::buttonOnColourId,
                       isEnabled ? withAlpha (bandColour (band), 0x26) : themeColours::controlBackground);
        setColoredEdge (tab, isEnabled);
    }
}

void BandTabs::setSelectedBand (int band)
{
    selectedBand = band;
    refresh();
}

void BandTabs::addTab()
{
    const auto index = tabs.size();
    auto& tab = *tabs.add (std::make_unique<TabButton>());

    // Holds the tab's position, not its band, and looks the band up on the click. When two bands
    // swap places in frequency, the tab therefore reports the one it now shows, with no new
    // callback.
    tab.onClick = [this, index]
    { juce::NullCheckedInvocation::invoke (onBandSelected, int { tabBands[static_cast<std::size_t> (index)] }); };

    // Set once only: tabs are dropped from the end, so a tab's index and place never change.
    tab.setBounds (index * layout::bandTabWidth, 0, layout::bandTabWidth, layout::buttonRow.getHeight());
    addAndMakeVisible (tab);
}

void BandTabs::paint (juce::Graphics& g)
{
    for (const auto* tab : tabs)
    {
        // Runs before the tabs paint, so the tint lies behind them. A tab is lit only if its band
        // is the selected one, so a selection of -1 never reaches bandColour().
        if (tab->getToggleState())
        {
            fillRect (g, tab->getBounds(), withAlpha (bandColour (selectedBand), 0x1F));
            fillRect (g, tab->getBounds().withHeight (1), withAlpha (bandColour (selectedBand), 0xB2));
        }
    }
}
} // namespace brv
