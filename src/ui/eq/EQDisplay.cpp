/*
 * Shows the gate view, a master view or the EQ, and turns pointer input into parameter edits. A
 * press fills `grab`, the drag reads it and the release empties it, so a drag keeps acting on what
 * was pressed even after the pointer has left it. Edits go straight to the parameters, and each
 * paint of the EQ builds its scene from them again, so no band values are kept here.
 */
#include "ui/eq/EQDisplay.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/eq/display/ClipView.h"
#include "ui/eq/display/Handles.h"

namespace brv
{
namespace
{
constexpr int frameMs = 33;
constexpr float smallestDbRange = 1.0f, largestDbRange = 24.0f;
constexpr float fineDragFactor = 0.1f, qPerWheelUnit = 0.3f;
} // namespace

EQDisplay::EQDisplay (BrimvaleAudioProcessor& owner) : processor (owner)
{
    setOpaque (true);
    startTimer (frameMs);
}

void EQDisplay::setDbRange (float halfRangeDb)
{
    // Written as a comparison so that NaN fails it and becomes 1 dB, where std::clamp would pass
    // it on. A value of 0.5 also becomes 1, and 30 becomes 24.
    dbRange = halfRangeDb >= smallestDbRange ? std::min (halfRangeDb, largestDbRange) : smallestDbRange;
    repaint();
}

void EQDisplay::setSelectedBand (int band)
{
    selectedBand = band;
    repaint();
}

void EQDisplay::setGateView (bool shown)
{
    showGateView = shown;
    repaint();
}

void EQDisplay::setZone (std::optional<Zone> newZone)
{
    zone = newZone;
    // This also does the repaint that the new zone needs.
    setMasterView (MasterView::none);
}

void EQDisplay::setMasterView (MasterView view)
{
    // An empty zone compares unequal to the main EQ, so the master views stay available while all
    // the zones are shown.
    masterView = zone == Zone::mainEq ? MasterView::none : view;
    repaint();
}

EqScene EQDisplay::scene() const
{
    return { processor.parameters, getAxes(), zone };
}

void EQDisplay::timerCallback()
{
    // The timer runs on while the display is hidden, and only the painting is skipped.
    if (isShowing())
        repaint();
}

void EQDisplay::paint (juce::Graphics& g)
{
    if (showGateView)
        gateView().paint (g, grab.threshold);
    else if (masterView == MasterView::stereo)
        stereoView.paint (g, getLocalBounds(), processor.stereoDisplay, juce::Time::getMillisecondCounterHiRes());
    else if (masterView == MasterView::clip)
        drawClipView (g, getLocalBounds(), processor.masterDisplay, processor.parameters);
    else
        paintEq (g);
}

void EQDisplay::paintEq (juce::Graphics& g)
{
    const auto shown = scene();

    eqView.paint (g, shown);
    drawBandHandles (g, shown, processor, selectedBand);
    drawFilterHandles (g, shown, grab.filter);

    // An empty `grab.band` equals no index, so no bubble appears unless a band is held.
    for (const auto& band : shown.bands)
        if (band.index == grab.band)
            drawDragBubble (g, shown.axes, band);
}

void EQDisplay::mouseDown (const juce::MouseEvent& event)
{
    // Each assignment replaces the whole Grab, which empties the members it does not name. Filter
    // handles are tried before bands, so a filter wins where the two overlap.
    if (showGateView)
        grab = { .threshold = gateView().thresholdAt (event.position) };
    else if (const auto* filter = filterAtPoint (scene(), event.position))
        grab = { .filter = filter };
    else
        grab = { .band = bandAtPoint (scene(), event.position) };

    if (grab.filter != nullptr)
    {
        juce::NullCheckedInvocation::invoke (onFilterHandleClicked);
    }
    else if (const auto band = grab.band)
    {
        // Selecting repaints too, which is why the condition at the end leaves bands out.
        setSelectedBand (*band);
        juce::NullCheckedInvocation::invoke (onBandSelected, *band);
    }

    // A grabbed filter handle or gate tag is drawn larger or brighter at once, not a frame later.
    if (grab.filter != nullptr || grab.threshold)
        repaint();
}

void EQDisplay::mouseDrag (const juce::MouseEvent& event)
{
    if (showGateView && grab.threshold)
        gateView().dragThreshold (*grab.threshold, event.position.y);
    else
        dragHandle (event);
}

void EQDisplay::dragHandle (const juce::MouseEvent& event)
{
    auto& parameters = processor.parameters;
    const auto axes = getAxes();

    const auto speed = event.mods.isShiftDown() ? fineDragFactor : 1.0f;
    // The distance from the press is scaled, not each step: with Shift, a press at x = 400 dragged
    // to 500 aims at 410.
    const auto target = event.mouseDownPosition + (event.position - event.mouseDownPosition) * speed;
    const auto hz = axes.xToFreq (std::clamp (target.x, 0.0f, axes.right()));

    if (grab.filter != nullptr)
    {
        parameters.set (grab.filter->freqId, hz);
    }
    else if (const auto band = grab.band)
    {
        parameters.set (bandFreqId (*band), hz);

        // A band of type `full` moves in frequency only. For the others the clamp keeps the gain
        // on the axis, even when the pointer is in the label strip or outside the display.
        if (parameters.getChoice<BandType> (bandTypeId (*band)) != BandType::full)
            parameters.set (bandGainId (*band), std::clamp (axes.yToDb (target.y), -dbRange, dbRange));
    }
}

void EQDisplay::mouseUp (const juce::MouseEvent&)
{
    grab = {};
    repaint();
}

void EQDisplay::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (const auto band = bandAtPoint (scene(), event.position))
        processor.parameters.set (bandGainId (*band), 0.0f);
    else
        juce::NullCheckedInvocation::invoke (onAddBandRequest, getAxes().xToFreq (event.position.x));
}

void EQDisplay::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The step is added to the Q, not multiplied: a deltaY of 0.5 adds 0.15.
    if (const auto band = bandAtPoint (scene(), event.position))
        processor.parameters.set (bandQId (*band),
                                  processor.parameters.get (bandQId (*band)) + qPerWheelUnit * wheel.deltaY);
}
} // namespace brv
