/*
 * Joins the compressor's knobs, its calibration and its meter in one section. A change of model or
 * a click on MORE goes through updateCompMode(), which sets what is visible and how it is labelled
 * and then calls onModeChanged, so that the owner can place the section again with setColumns().
 * The meter and the CAL button move only when the owner's timer calls their update methods. The
 * meter's area, set during layout, also bounds the knobs, the clicks and the partial repaints.
 */
#include "ui/panels/fafo/CompressorColumn.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/common/NumberFormats.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr int meterMaxWidth = 84;
constexpr unsigned calTicksPerPhase = 8;

/** Shows a range of values as the numbers at the two ends of a dial. */
KnobText dialText (double firstValue, double lastValue, double firstMark, double lastMark)
{
    // Two linear maps, one the reverse of the other, for showing and for typing. With the
    // threshold's 0 to 48 on marks 48 to 0, a value of 12 shows as 36.0, and typing 36 gives 12
    // again.
    return { [=] (double value)
             { return withOneDecimal (juce::jmap (value, firstValue, lastValue, firstMark, lastMark)); },
             [=] (const juce::String& text)
             { return juce::jmap (text.getDoubleValue(), firstMark, lastMark, firstValue, lastValue); } };
}
} // namespace

// The calibration keeps references to the compressor and the memory, so both must stay declared
// before it in the class.
CompressorColumn::CompressorColumn (BrimvaleAudioProcessor& p)
    : FafoSection ("COMPRESSOR", Separator::left), compressor (p.masterComp), memory (p.apvts, p.parameters),
      calibration (compressor, p.parameters, memory), onButton (p.parameters[ids::mcomp_on]),
      modelCombo (p.parameters[ids::mcomp_model]), lowKnob (p.parameters[ids::mcomp_low], "LOW"),
      highKnob (p.parameters[ids::mcomp_high], "HIGH"), outputKnob (p.parameters[ids::mcomp_output], "OUTPUT"),
      thresholdKnob (p.parameters[ids::mcomp_thr], "THRESH"), ratioKnob (p.parameters[ids::mcomp_ratio], "RATIO"),
      attackKnob (p.parameters[ids::mcomp_atk], "ATTACK"), releaseKnob (p.parameters[ids::mcomp_rel], "RELEASE"),
      kneeKnob (p.parameters[ids::mcomp_knee], "KNEE"),
      sidechainHpKnob (p.parameters[ids::mcomp_schp], "SC HP",
                       "Sidechain high-pass: the comp stops reacting to the low end below this frequency. "
                       "The audio itself is not filtered. Fully left = Off"),
      makeupKnob (p.parameters[ids::mcomp_makeup], "MAKEUP"), mixKnob (p.parameters[ids::mcomp_mix], "MIX")
{
    sidechainHpKnob.setText (hertzOrOffText (p.parameters[ids::mcomp_schp]));

    for (auto* knob : { &lowKnob, &highKnob, &outputKnob, &kneeKnob })
        knob->setUnit (TypedUnit::decibels);

    ratioKnob.setUnit (TypedUnit::ratio);
    mixKnob.setUnit (TypedUnit::percent);
    modelCombo.onChange = [this] { updateCompMode(); };

    moreButton.onClick = [this]
    {
        moreExpanded = ! moreExpanded;
        updateCompMode();
    };

    calButton.setColour (juce::TextButton::textColourOffId, accentGold);
    calButton.setTooltip ("Play the loudest section, then press CAL");
    calButton.onClick = [this]
    {
        calibration.startOrCancel();
        // Starts the blinking in its lit phase, so the click shows at once.
        calBlinkTicks = 0;
        showCalibration();
    };

    addAllVisible (*this,
                   { &onButton, &moreButton, &calButton, &modelCombo, &lowKnob, &highKnob, &outputKnob, &thresholdKnob,
                     &ratioKnob, &attackKnob, &releaseKnob, &kneeKnob, &sidechainHpKnob, &makeupKnob, &mixKnob });
    // Run last, when the controls exist and the model box is bound to its parameter, to bring
    // labels and visibility in line with the current model.
    showCalibration();
    updateCompMode();
}

// Dual shows LOW, HIGH and OUTPUT. The other models show the threshold, side-chain and make-up
// knobs, and with MORE open also ratio, attack, release, mix and, except for FET, the knee. The
// state of MORE is kept while dual hides its button, so it applies again on leaving dual.
void CompressorColumn::updateCompMode()
{
    const auto dual = model() == CompressorModel::dual;
    const auto fet = model() == CompressorModel::fet;

    for (auto* knob : { &lowKnob, &highKnob, &outputKnob })
        knob->setVisible (dual);

    for (auto* knob : { &thresholdKnob, &sidechainHpKnob, &makeupKnob })
        knob->setVisible (! dual);

    for (auto* knob : { &ratioKnob, &attackKnob, &releaseKnob, &mixKnob })
        knob->setVisible (showsAllKnobs());

    kneeKnob.setVisible (showsAllKnobs() && ! fet);
    calButton.setVisible (! dual);
    moreButton.setVisible (! dual);
    moreButton.setButtonText (moreExpanded ? "LESS" : "MORE");

    // The FET model uses the same two knobs and parameters under other names.
    thresholdKnob.setTitle (fet ? "INPUT" : "THRESH");
    makeupKnob.setTitle (fet ? "OUTPUT" : "MAKEUP");

    // The FET model's dials show the marks of its front panel, which have no unit.
    const struct
    {
        FafoKnob& knob;
        KnobText dial;
        TypedUnit unit;
    } dials[] { { thresholdKnob, dialText (0.0, 48.0, 48.0, 0.0), TypedUnit::decibels },
                { makeupKnob, dialText (0.0, 24.0, 48.0, 0.0), TypedUnit::decibels },
                { attackKnob, dialText (0.1, 100.0, 1.0, 7.0), TypedUnit::milliseconds },
                { releaseKnob, dialText (10.0, 1000.0, 1.0, 7.0), TypedUnit::milliseconds } };

    // Runs for the other models too, since the FET dials and their missing units have to be
    // replaced when the user switches away from it.
    for (const auto& [knob, dial, unit] : dials)
    {
        knob.setText (fet ? dial : KnobText {});
        knob.setUnit (fet ? TypedUnit::none : unit);
    }

    // Comes after the visibility is set, so a layout done in the callback meets the final state.
    // During construction no callback has been assigned yet, hence the check.
    juce::NullCheckedInvocation::invoke (onModeChanged);
    repaint();
}

void CompressorColumn::updateCalibration()
{
    // Advances the calibration before the button is drawn from its state, so a finished run shows
    // in the same tick.
    calibration.update();
    ++calBlinkTicks;
    showCalibration();
}

void CompressorColumn::showCalibration()
{
    using State = CompressorCalibration::State;
    const auto waiting = calibration.getState() == State::waitingForSignal;
    // Lit for ticks 0 to 7 and dark for 8 to 15, then over again; tick 12 gives 12 / 8 = 1, which
    // is odd and so dark. In the measuring states the button stays lit.
    const auto blinkedOff = waiting && calBlinkTicks / calTicksPerPhase % 2 == 1;

    calButton.setButtonText (waiting ? "PLAY" : "CAL");
    calButton.setToggleState (calibration.getState() != State::idle && ! blinkedOff, juce::dontSendNotification);
}

void CompressorColumn::updateMeter()
{
    lift.advance (compressor.liftDb.load());
    // The sign is turned because the bar needs a positive amount: a gain of -4 dB reads as 4 dB of
    // reduction.
    reduction.advance (-compressor.gainReductionDb.load());
    // Follows the smoothed reading, not the raw one, and only rises until a click on the meter
    // clears it.
    heldLiftDb = std::max (heldLiftDb, lift.db);
    // Leaves out the knobs to the left of the meter, which do not change with it.
    repaint (getLocalBounds().withLeft (meterArea.getX()));
}

void CompressorColumn::backgroundClicked (juce::Point<int> position)
{
    if (! meterArea.expanded (2).contains (position))
        return;

    heldLiftDb = 0.0f;
    repaint();
}

void CompressorColumn::paint (juce::Graphics& g)
{
    FafoSection::paint (g);

    // From the left edge of the meter: the lift's numbers up to 22, its bar from 24 to 42, the
    // reduction's bar from 50 to 68 and its numbers from 70. Without the dual model the left half
    // stays empty and the reduction keeps its place.
    const auto x = meterArea.getX();
    const auto barAt = [&] (int offset) { return meterArea.withX (x + offset).withWidth (18); };

    if (model() == CompressorModel::dual)
    {
        const GainBar liftBar { .area = barAt (24), .growsUpwards = true };
        liftBar.paint (g, lift.db, activeGreen);
        liftBar.paintLabels (g, { x, x + 22 }, 11.0f, juce::Justification::centredRight);
        drawReading (g, heldLiftDb, x + 21);
    }

    const GainBar reductionBar { .area = barAt (50) };
    reductionBar.paint (g, reduction.db, alertRed);
    reductionBar.paintLabels (g, { x + 70, x + 92 }, 11.0f, juce::Justification::centredLeft, -1);
    drawReading (g, -reduction.db, x + 59);
}

void CompressorColumn::setColumns (juce::Rectangle<int> own, juce::Rectangle<int> toTheLeft)
{
    setBounds (showsAllKnobs() ? own.withLeft (toTheLeft.getX()) : own);

    // Where the section's own column starts inside its bounds: 0 normally, and the width gained on
    // the left with MORE open. With the columns at 200 and 300 it is 100, so the buttons, the
    // model box and the meter stay where they were on screen.
    const auto left = own.getX() - getX();
    const auto button = rowAt (14, 16).withWidth (40);
    onButton.setBounds (button.withX (left + 10));
    moreButton.setBounds (button.withX (left + 60));
    calButton.setBounds (button.withX (left + 110));
    modelCombo.setBounds (rowAt (32, 20).withX (left + own.getWidth() / 2 - 50).withWidth (100));

    auto inner = rowAt (12, std::max (getHeight() - 34, 0)).withLeft (left).reduced (columnPadding, 0);
    // The meter takes its share first, because layOutKnobs() ends the knob row 6 pixels before it.
    meterArea = inner.removeFromRight (meterMaxWidth);
    layOutKnobs();
}

void CompressorColumn::layOutKnobs()
{
    // Starts at the section's left edge and not at its own column, so that with MORE open the
    // knobs spread over both columns.
    const auto row = knobRow().withLeft (columnPadding).withRight (meterArea.getX() - 6);
    // The dual model's knobs share the row with the others. Both sets are placed each time, and
    // updateCompMode() decides which of them is seen.
    spread (row, { &lowKnob, &highKnob, &outputKnob });

    if (showsAllKnobs())
        spread (row, { &thresholdKnob, &ratioKnob, &attackKnob, &releaseKnob, &kneeKnob, &sidechainHpKnob, &makeupKnob,
                       &mixKnob });
    else
        spread (row, { &thresholdKnob, &sidechainHpKnob, &makeupKnob });
}
} // namespace brv
