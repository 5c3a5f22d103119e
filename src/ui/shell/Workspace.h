#pragma once

#include "ui/eq/BandControlStrip.h"
#include "ui/eq/BandListPanel.h"
#include "ui/eq/EQDisplay.h"
#include "ui/panels/BandGrMeter.h"
#include "ui/panels/GatePanel.h"
#include "ui/panels/HPLPPanel.h"
#include "ui/panels/InputHarmPanel.h"
#include "ui/panels/fafo/FafoScreen.h"
#include "ui/shell/BandTabs.h"
#include "ui/shell/ZoneStrip.h"

namespace brv
{
/** The part of the window that depends on the view, the zone and the selected band. The operations change only those
    three; show() then derives every child's state from them. It covers the window, in base pixels. */
class Workspace final : public juce::Component
{
public:
    explicit Workspace (BrimvaleAudioProcessor&);

    /** Shows the view that the processor's state names. */
    void restoreView();

    /** For a timer. Follows the bands, which automation and the other components change. It leaves the saved view
        alone, since a state may just have been loaded whose restoreView() is still on its way. */
    void refresh();

    void setDbRange (float dbRange) { eqDisplay.setDbRange (dbRange); }

    std::function<void (bool fafoMode)> onViewShown;

private:
    void connectChildren();

    void setSelection (std::optional<int> band);
    void selectBand (int band);
    void selectFirstBandInZone();
    void showPanel (View);
    void setFafoMode (bool on);
    void fafoTabChanged (FafoTab);

    void addBand (std::optional<float> frequencyHz);
    void removeBand();

    void show();
    void publishFafoFlags();
    Zone shownZone() const;

    BrimvaleAudioProcessor& processor;
    Parameters& parameters;

    /** What the panel area shows. Never View::fafo: that screen has the band strip there. */
    View panel = View::bands;
    bool fafoMode = false;
    FafoTab currentZone = FafoTab::pre;

    /** The selection is kept while an empty zone has no band to show. */
    int selectedBand = 0;
    bool hasBandToShow = true;

    EQDisplay eqDisplay;
    BandListPanel bandList;
    juce::Label eqTypeLabel { {}, "Global EQ Type" };
    juce::TextButton addBandButton { "+ Band" }, removeBandButton { "- Band" };

    TabButton gateButton, harmonicsButton, filtersButton, prePostButton;
    BandTabs bandTabs;
    FafoScreen fafoScreen;
    ZoneStrip zoneStrip;

    BandControlStrip bandStrip;
    HPLPPanel filterPanel;
    GatePanel gatePanel;
    InputHarmPanel inputHarmPanel;
    BandGrMeter bandGrMeter;
};
} // namespace brv
