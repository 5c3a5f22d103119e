/*
 * Arranges the EQ display, the band list and the lower panels, and decides which of them show. The
 * children's callbacks change the selection, the panel or the mode; most of these paths go through
 * showPanel, which records the view and calls show, and show sets each child's visibility and ends
 * in refresh. The shared state is selectedBand with hasBandToShow, panel, fafoMode and
 * currentZone, and shownZone derives the zone on view from the last two. Refresh also catches
 * bands that vanished from outside.
 */
#include "ui/shell/Workspace.h"

#include "core/BrimvaleAudioProcessor.h"
#include "core/state/BandEditing.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/shell/Layout.h"
#include "ui/shell/Placement.h"
#include "ui/shell/ZoneRules.h"

namespace brv
{
Workspace::Workspace (BrimvaleAudioProcessor& owner)
    : processor (owner), parameters (owner.parameters), eqDisplay (owner), bandList (owner),
      gateButton ("GATE", themeColours::activeGreen), harmonicsButton ("HARMONICS", themeColours::accentGold),
      filtersButton ("FILTERS", themeColours::activeGreen), prePostButton ("PRE / POST", themeColours::accentGold),
      bandTabs (parameters), fafoScreen (owner), bandStrip (owner), filterPanel (owner), gatePanel (owner),
      inputHarmPanel (owner), bandGrMeter (owner)
{
    eqTypeLabel.setFont (plainFont (12.0f));
    eqTypeLabel.setColour (juce::Label::textColourId, themeColours::textSecondary);
    eqTypeLabel.setJustificationType (juce::Justification::centred);

    // The workspace lets clicks through to its children, while the EQ display takes its clicks
    // itself and keeps them from its own children.
    setInterceptsMouseClicks (false, true);
    eqDisplay.setInterceptsMouseClicks (true, false);

    // Four panels share this area, and show picks the one to see.
    const juce::Rectangle panelArea { 0, 560, 1104, 160 };

    // Later rows lie in front, so the zone strip covers the top 28 pixels of fafoScreen, and both
    // cover the row of buttons.
    place (*this, { { eqDisplay, layout::eqDisplay },
                    { bandList, { 0, 148, 160, 332 } },
                    { eqTypeLabel, { 2, 466, 156, 16 } },
                    { bandList.styleCombo, { 2, 482, 156, 22 } },
                    { addBandButton, { 2, 506, 77, 24 } },
                    { removeBandButton, { 81, 506, 77, 24 } },
                    { gateButton, { 160, 532, 42, 28 } },
                    { harmonicsButton, { 218, 532, 100, 28 } },
                    { filtersButton, { 334, 532, 56, 28 } },
                    { bandTabs, layout::buttonRow.withLeft (406) },
                    { prePostButton, { 1024, 532, 80, 28 } },
                    { fafoScreen, { 0, 532, 1104, 188 } },
                    { zoneStrip, { 0, 532, 1104, 28 } },
                    { bandStrip, panelArea },
                    { filterPanel, panelArea },
                    { gatePanel, panelArea },
                    { inputHarmPanel, panelArea },
                    { bandGrMeter, { 1104, 562, 56, 156 } } });

    connectChildren();
}

void Workspace::connectChildren()
{
    // Any selection, wherever it is made, also brings the band panel forward.
    const auto select = [this] (int band) { selectBand (band); };
    eqDisplay.onBandSelected = select;
    bandList.onBandSelected = select;
    bandTabs.onBandSelected = select;
    zoneStrip.onBandChipClicked = select;

    eqDisplay.onAddBandRequest = [this] (float hz) { addBand (hz); };
    addBandButton.onClick = [this] { addBand (std::nullopt); };
    removeBandButton.onClick = [this] { removeBand(); };

    eqDisplay.onFilterHandleClicked = filtersButton.onClick = [this] { showPanel (View::filters); };
    gateButton.onClick = [this] { showPanel (View::gate); };
    harmonicsButton.onClick = [this] { showPanel (View::inputHarmonics); };
    fafoScreen.onBackgroundClick = inputHarmPanel.onSwitchedOff = [this] { clearDeltaListens (parameters); };

    fafoScreen.onTabChanged = [this] (FafoTab tab) { fafoTabChanged (tab); };
    zoneStrip.onMainEqClicked = [this] { setFafoMode (false); };

    zoneStrip.onZoneSelected = [this] (Zone zone)
    { fafoScreen.setTab (zone == Zone::preEq ? FafoTab::pre : FafoTab::post); };

    prePostButton.onClick = [this]
    {
        // The button opens the pre page whichever page was kept; restoreView returns to the stored
        // one instead.
        currentZone = FafoTab::pre;
        setFafoMode (true);
    };
}

void Workspace::restoreView()
{
    // Read before anything else, because the calls below reach showPanel, which overwrites
    // lastView.
    const auto view = processor.state.ui.lastView.load();
    currentZone = processor.state.ui.lastFafoTab;
    bandList.refresh();

    if (view == View::fafo)
        return setFafoMode (true);

    if (fafoMode)
        setFafoMode (false);

    // A stored band view falls through to the first band.
    if (view == View::filters || view == View::gate || view == View::inputHarmonics)
        showPanel (view);
    else
        selectBand (0);
}

void Workspace::refresh()
{
    // An A/B recall or the host may have taken the selected band away.
    if (hasBandToShow && selectedBand >= parameters.activeBands())
    {
        // With band 5 selected and only 4 left, the index points past the end. The call of show
        // ends in another refresh, which does the rest of the work.
        setSelection (firstBandIn (parameters, shownZone()));
        return show();
    }

    const auto zone = shownZone();
    addBandButton.setEnabled (countBandsIn (parameters, zone) < zoneCapacity (zone));
    // The main view never gives up the last active band, whereas a zone may be emptied.
    removeBandButton.setEnabled (fafoMode ? countBandsIn (parameters, zone) > 0 : parameters.activeBands() > 1);

    // Here -1 stands for "nothing selected"; the tabs also get it while another panel is open.
    if (fafoMode)
        zoneStrip.setContent ({ zone, hasBandToShow ? selectedBand : -1, zoneChips (parameters, zone) });
    else
        bandTabs.setSelectedBand (panel == View::bands ? selectedBand : -1);
}

void Workspace::setSelection (std::optional<int> band)
{
    hasBandToShow = band.has_value();
    // Without a band the old index stays, so the children are still handed a number; hasBandToShow
    // is what hides the band strip.
    selectedBand = band.value_or (selectedBand);

    bandStrip.setBand (selectedBand);
    bandGrMeter.setBand (selectedBand);
    bandList.setSelectedBand (selectedBand);
    eqDisplay.setSelectedBand (selectedBand);
}

void Workspace::selectBand (int band)
{
    setSelection (band);
    showPanel (View::bands);
}

void Workspace::selectFirstBandInZone()
{
    setSelection (firstBandIn (parameters, shownZone()));
    showPanel (View::bands);
}

void Workspace::showPanel (View view)
{
    // Nothing stays auditioned whose button is out of sight.
    clearBandSolos (parameters);
    clearDeltaListens (parameters);

    panel = view;
    // FAFO mode is remembered in place of the band panel only; another panel is stored as itself.
    processor.state.ui.lastView = fafoMode && panel == View::bands ? View::fafo : panel;
    show();
}

void Workspace::setFafoMode (bool on)
{
    // Set first, since shownZone and all that follows depend on it.
    fafoMode = on;

    // Entering relies on setTab to report back through onTabChanged, even for an unchanged tab,
    // because nothing else here shows the view. Leaving keeps the selected band if it belongs to
    // the main EQ.
    if (fafoMode)
        fafoScreen.setTab (currentZone);
    else if (parameters.zoneOf (selectedBand) == Zone::mainEq)
        selectBand (selectedBand);
    else
        selectFirstBandInZone();
}

void Workspace::fafoTabChanged (FafoTab tab)
{
    // The master chain does not run live, so its three pages are never kept.
    if (tab != FafoTab::pre && tab != FafoTab::post)
        return fafoScreen.setTab (FafoTab::pre);

    // The new tab must be in place before the selection, which looks for a band in shownZone.
    processor.state.ui.lastFafoTab = currentZone = tab;
    selectFirstBandInZone();
}

void Workspace::addBand (std::optional<float> frequencyHz)
{
    // The count before adding serves as the new band's index: with 3 active, the new one is band
    // 3.
    const auto band = parameters.activeBands();
    processor.addBand (shownZone());

    // An unchanged count means that no band was added, so there is nothing to tune or select.
    if (parameters.activeBands() == band)
        return;

    if (frequencyHz)
        parameters.set (bandFreqId (band), *frequencyHz);

    bandList.refresh();

    if (parameters.zoneOf (band) == shownZone())
        selectBand (band);
}

void Workspace::removeBand()
{
    const auto band = bandToRemove (parameters, shownZone());

    if (! band)
        return;

    processor.removeBand (*band);
    bandList.refresh();

    // Clamped for a removal at the end: with band 4 of 5 selected, 4 remain and the selection
    // becomes 3.
    if (fafoMode)
        selectFirstBandInZone();
    else
        selectBand (std::min (parameters.activeBands() - 1, selectedBand));
}

void Workspace::show()
{
    eqDisplay.setZone (shownZone());
    eqDisplay.setGateView (panel == View::gate);
    bandList.setZone (shownZone());

    const std::tuple<View, TabButton&, juce::Component&> panels[] {
        { View::filters, filtersButton, filterPanel },
        { View::gate, gateButton, gatePanel },
        { View::inputHarmonics, harmonicsButton, inputHarmPanel },
    };

    // The band view matches no row, so it hides all three panels and leaves their buttons unlit.
    for (const auto& [view, button, controls] : panels)
    {
        button.setVisible (! fafoMode);
        button.setLit (panel == view);
        controls.setVisible (panel == view);
    }

    bandTabs.setVisible (! fafoMode);
    prePostButton.setVisible (! fafoMode);
    fafoScreen.setVisible (fafoMode);
    zoneStrip.setVisible (fafoMode);

    // A kept index may name a main EQ band, whose controls must not appear in FAFO mode.
    const auto belongsElsewhere = fafoMode && parameters.zoneOf (selectedBand) == Zone::mainEq;
    bandStrip.setVisible (panel == View::bands && hasBandToShow && ! belongsElsewhere);

    publishFafoFlags();
    juce::NullCheckedInvocation::invoke (onViewShown, fafoMode);
    // Comes last, so that the buttons, chips and tabs reflect the zone and panel just set.
    refresh();
}

void Workspace::publishFafoFlags()
{
    // False for each tab outside FAFO mode, so leaving the mode also clears the flags below.
    const auto isShown = [this] (FafoTab tab) { return fafoMode && currentZone == tab; };
    auto& monitors = processor.monitors;

    processor.masterPageActive = isShown (FafoTab::master) || isShown (FafoTab::tape);
    monitors.spaceListenEnabled = isShown (FafoTab::space);
    monitors.tapePageActive = isShown (FafoTab::tape);

    // A listening mode ends with its page, as its controls are no longer in view.
    if (! isShown (FafoTab::space))
        monitors.spaceListenMode = SpaceListenMode::normal;

    if (! isShown (FafoTab::tape))
        monitors.tapeListen = false;
}

Zone Workspace::shownZone() const
{
    // The mode is asked first because currentZone keeps its last tab while the main EQ is shown.
    if (! fafoMode)
        return Zone::mainEq;

    return currentZone == FafoTab::pre ? Zone::preEq : Zone::postEq;
}
} // namespace brv
