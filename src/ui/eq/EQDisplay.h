#pragma once

#include "ui/eq/display/EqView.h"
#include "ui/eq/display/GateView.h"
#include "ui/eq/display/StereoView.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** The large view of the spectrum and the EQ curve, in which bands and filters are dragged; or the gate view, or one
    of the master views, in its place. It holds what is chosen and grabbed, and leaves the painting to the views.
    Its edits reach the host without change gestures. */
class EQDisplay final : public juce::Component, private juce::Timer
{
public:
    enum class MasterView
    {
        none,
        clip,
        stereo
    };

    explicit EQDisplay (BrimvaleAudioProcessor&);

    std::function<void (int band)> onBandSelected;
    std::function<void()> onFilterHandleClicked;
    std::function<void (float hz)> onAddBandRequest;

    /** The axis runs from minus to plus this many dB, 1 to 24. */
    void setDbRange (float halfRangeDb);
    float getDbRange() const { return dbRange; }

    void setSelectedBand (int band);
    void setGateView (bool shown);

    /** Shows the bands of one zone or, with none given, of all three. Leaves the master view. */
    void setZone (std::optional<Zone>);

    /** The zone that a band added here belongs in. */
    Zone getZone() const { return zone.value_or (Zone::mainEq); }

    /** Has no effect while the main EQ is shown. */
    void setMasterView (MasterView);

    EqAxes getAxes() const { return { getWidth(), getHeight(), dbRange }; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    /** At most one of these is set. */
    struct Grab
    {
        std::optional<int> band {};
        const CutFilter* filter = nullptr;
        std::optional<GateThreshold> threshold {};
    };

    void timerCallback() override;
    void paintEq (juce::Graphics&);
    void dragHandle (const juce::MouseEvent&);

    EqScene scene() const;
    GateView gateView() const { return { processor, getLocalBounds() }; }

    BrimvaleAudioProcessor& processor;

    float dbRange = EqAxes {}.dbRange;
    int selectedBand = 0;
    std::optional<Zone> zone = Zone::mainEq;
    bool showGateView = false;
    MasterView masterView = MasterView::none;
    Grab grab;

    EqView eqView { processor };
    StereoView stereoView;
};
} // namespace brv
