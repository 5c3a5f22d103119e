/*
 * Shows the limiter's controls beside a bar of its gain reduction. updateMeter() must be called
 * regularly: it feeds the live value into the smoother and requests a repaint, and paint() then
 * draws the bar and the number from that smoothed value.
 */
#include "ui/panels/fafo/LimiterColumn.h"

#include "core/parameters/Parameters.h"
#include "dsp/master/MasterLimiter.h"
#include "ui/common/Colours.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr int barWidth = 22, scaleWidth = 16;
constexpr float gentleUpToDb = 3.0f, firmUpToDb = 6.0f;
} // namespace

LimiterColumn::LimiterColumn (Parameters& parameters, const MasterLimiter& limiterToShow)
    : FafoSection ("LIMITER", Separator::left), limiter (limiterToShow), onButton (parameters[ids::mlim_on]),
      ceilingKnob (parameters[ids::mlim_ceiling], "CEILING"), thresholdKnob (parameters[ids::mlim_thresh], "THRESH")
{
    for (auto* knob : { &ceilingKnob, &thresholdKnob })
        knob->setUnit (TypedUnit::decibels);

    addAllVisible (*this, { &onButton, &ceilingKnob, &thresholdKnob });

    truePeakButton.setOnColours (accentGold.withAlpha (0.3f), accentGold);
    truePeakButton.setTooltip (
        "True peak: holds inter-sample peaks (4x oversampled) at the ceiling, so CEILING reads in dBTP");
    truePeakButton.attachTo (parameters[ids::mlim_tp]);
    addChildComponent (truePeakButton);
}

void LimiterColumn::updateMeter()
{
    reduction.advance (limiter.gainReductionDb.load());
    // Repaints from 11 pixels left of the bar, because the reading is wider than the bar: 42
    // pixels centred on a bar of 22 start 10 pixels before it.
    repaint (getLocalBounds().withLeft (bar.area.getX() - barWidth / 2));
}

void LimiterColumn::paint (juce::Graphics& g)
{
    FafoSection::paint (g);

    // The limits belong to the milder colour: 3 dB is still green, 3.1 is gold, 6 is gold and 6.1
    // is red.
    bar.paint (g, reduction.db,
               reduction.db > firmUpToDb     ? alertRed
               : reduction.db > gentleUpToDb ? accentGold
                                             : activeGreen);
    bar.paintLabels (g, { bar.area.getRight(), getWidth() }, 11.0f, juce::Justification::centredLeft);
    drawReading (g, reduction.db, bar.area.getCentreX());
}

void LimiterColumn::resized()
{
    // Set first, since the knob row below ends 6 pixels before it. In a section 140 high the bar
    // runs from 18 to 118, leaving room for the reading, which starts at 122.
    bar.area = { getWidth() - barWidth - scaleWidth, 18, barWidth, std::max (getHeight() - 40, 0) };

    onButton.setBounds (buttonRow().withX (10).withWidth (40));
    truePeakButton.setBounds (buttonRow().withX (54).withWidth (32));
    spread (knobRow().withLeft (columnPadding).withRight (bar.area.getX() - 6), { &ceilingKnob, &thresholdKnob });
}
} // namespace brv
