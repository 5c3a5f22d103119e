/*
 * Lays out the tape controls beside a needle meter and keeps them in step with the tape machine
 * and the listen flags. The constructor binds the controls to their parameters; tick() then polls
 * the machine, feeds the meter and remembers the make-up gain that paint() prints. The delta
 * button has no parameter: it mirrors a flag in ListenMonitors, which the editor clears when it
 * closes. centreIn() works out the page's width from the same meter and cell sizes that resized()
 * later divides up.
 */
#include "ui/panels/fafo/TapePage.h"

#include "core/parameters/Parameters.h"
#include "core/path/ListenMonitors.h"
#include "dsp/master/TapeMachine.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr int numCells = 4, maxCellWidth = 110, gapAfterMeter = 12;

// The width follows the height at 1.65 to 1 until it reaches 170: a page 148 high gives a meter of
// 165 by 100, one 168 high gives 170 by 120. Below a page height of 88 the meter keeps its 40.
juce::Rectangle<int> vuMeterArea (int pageHeight)
{
    const auto height = std::max (pageHeight - 48, 40);
    return { 0, 48, std::min (static_cast<int> (1.65 * height), 170), height };
}
} // namespace

TapePage::TapePage (Parameters& parameters, ListenMonitors& monitorsToUse, TapeMachine& tapeToShow)
    : FafoSection ("TAPE", Separator::none), monitors (monitorsToUse), tape (tapeToShow),
      onButton (parameters[ids::tape_on]),
      deltaButton ("DELTA", "Listen: only what TAPE changes (out minus in), before the limiter -- saturation plus the "
                            "head bump. Monitoring only, never printed"),
      speedCombo (parameters[ids::tape_speed]),
      driveKnob (parameters[ids::tape_drive], "DRIVE",
                 "Level into the tape. Peaks round first, the body passes; loud highs give way before lows"),
      depthKnob (parameters[ids::tape_depth], "DEPTH",
                 "How much of the tape tone: low-end weight and darker top. "
                 "100% = the measured tape tone at 15 ips, 200% = double"),
      mixKnob (parameters[ids::tape_mix], "MIX", "Tape against the dry signal (time-aligned, no comb)")
{
    autoButton.setOnColours (activeGreen.withAlpha (0.3f), activeGreen);
    autoButton.setTooltip ("Holds the tape at the dry signal's loudness so DRIVE changes colour, not level");
    autoButton.attachTo (parameters[ids::tape_auto]);

    speedCombo.setTooltip ("15 ips: head bump ~55 Hz, softer top. 30 ips: bump ~100 Hz, near-flat top");
    driveKnob.setText ({ [] (double db) { return withSignAndOneDecimal (db) + " dB"; }, {} });
    depthKnob.setText (percentText());
    mixKnob.setText (percentText());

    deltaButton.onClick = [this]
    {
        // The shared flag changes first and the button copies it, so the light follows the flag
        // and not the click.
        monitors.tapeListen = ! monitors.tapeListen;
        refreshDeltaButton();
    };

    addAllVisible (*this,
                   { &onButton, &autoButton, &deltaButton, &vuMeter, &driveKnob, &speedCombo, &depthKnob, &mixKnob });
}

void TapePage::tick()
{
    refreshDeltaButton();

    const auto on = onButton.getToggleState();
    // The exchange takes the peak and leaves zero behind, so the next tick sees only what was
    // stored since. A second reader would take peaks away from this one.
    vuMeter.update (on, tape.levelDb.load(), tape.peakDriveDb.exchange (0.0f));

    const auto makeupDb =
        on && autoButton.getToggleState() ? std::optional (tape.autoGainReadoutDb.load()) : std::nullopt;

    // Stores the new reading and compares it with the old in one step. An empty value differs from
    // any number, so switching the tape or AUTO off also repaints, which erases the text.
    if (std::exchange (shownMakeupDb, makeupDb) != makeupDb)
        repaint (makeupArea());
}

void TapePage::refreshDeltaButton()
{
    // No notification, since a click callback from here would flip the flag again.
    deltaButton.setToggleState (monitors.tapeListen, juce::dontSendNotification);
}

juce::Rectangle<int> TapePage::makeupArea() const
{
    // Reads the bounds of both buttons, so it holds only once resized() has placed them.
    return buttonRow().withLeft (onButton.getRight() + 4).withRight (autoButton.getX() - 4);
}

void TapePage::paint (juce::Graphics& g)
{
    FafoSection::paint (g);
    drawCaption (g, "SPEED", speedCombo, speedCombo.getBottom() + 4, captionFont());

    if (! shownMakeupDb)
        return;

    const juce::String sign = *shownMakeupDb >= 0.0f ? "+" : "";
    drawTextLine (g, "MAKEUP " + sign + withOneDecimal (*shownMakeupDb) + " dB", makeupArea(), captionFont(),
                  textSecondary);
}

void TapePage::centreIn (juce::Rectangle<int> pageArea)
{
    const auto meterWidth = vuMeterArea (pageArea.getHeight()).getWidth() + gapAfterMeter;
    // An area 700 wide and 148 high leaves 523 beside the meter and its gap; a quarter of that is
    // 130, capped at 110, so the page becomes 177 + 440 = 617 wide. In a narrow area the cells
    // shrink, at worst to 0, and the meter keeps its width.
    const auto cellWidth = std::clamp ((pageArea.getWidth() - meterWidth) / numCells, 0, maxCellWidth);
    setCentredBounds (pageArea, meterWidth + numCells * cellWidth);
}

void TapePage::resized()
{
    auto buttons = buttonRow();
    onButton.setBounds (buttons.removeFromLeft (44).reduced (2, 0));
    // Each removal shortens the strip, so DELTA takes the right end and AUTO the place beside it.
    // What is left in the middle holds the make-up text.
    deltaButton.setBounds (buttons.removeFromRight (52).reduced (2, 0));
    autoButton.setBounds (buttons.removeFromRight (52).reduced (2, 0));
    vuMeter.setBounds (vuMeterArea (getHeight()));

    auto cells = knobRow().withLeft (vuMeter.getRight() + gapAfterMeter);
    // Taken before the first removal, because cells shrinks with each one.
    const auto cellWidth = cells.getWidth() / numCells;
    driveKnob.setBounds (cells.removeFromLeft (cellWidth));
    speedCombo.setBounds (cells.removeFromLeft (cellWidth).reduced (10, 23));
    spread (cells, { &depthKnob, &mixKnob });
}
} // namespace brv
