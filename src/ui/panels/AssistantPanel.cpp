/*
 * Polls the assistant's controller on a timer and turns its state into button captions, a status
 * line, a progress bar and a result text. Clicks go to the controller or to the processor's A/B
 * slots, and their effects are read back from there instead of being tracked here. What the panel
 * keeps for itself is its layout, the flags its buttons paint with and the countdown of the hint
 * flash. Those flags are set in refreshButtons, so they can lag the controller by up to one tick.
 */
#include "ui/panels/AssistantPanel.h"

#include "assistant/AssistantController.h"
#include "core/BrimvaleAudioProcessor.h"
#include "dsp/bands/TonalBalanceTargets.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"

namespace brv
{
using namespace themeColours;

namespace
{
using State = AssistantController::State;

const juce::Colour warningOrange { 0xFFE0A040 };
// Eight ticks of 100 ms keep the hint gold for a little under a second after a click without a
// target.
constexpr int tickMs = 100, ticksToFlashHint = 8;
constexpr double quietestTargetLufs = -14.0, loudestTargetLufs = -6.0, defaultTargetLufs = -10.0;

// A value that isTonalBalanceTarget rejects reads "?" and is not looked up. The name is copied by
// pointer and length, so it needs no terminating null.
juce::String nameOfTarget (TonalTarget target)
{
    const auto name = isTonalBalanceTarget (target) ? tonalTargetName (target) : "?";
    return { name.data(), name.size() };
}
} // namespace

// Readiness outranks being busy in the fill, outline and text colour, so without a target the
// button is grey whatever the run does. It is not disabled, though: the click must still arrive to
// flash the hint. The smaller busy font makes room for the two-line captions.
void AssistantPanel::BigButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    const auto gold = (busy ? accentGoldDim : accentGold).brighter (over ? 0.15f : 0.0f).darker (down ? 0.15f : 0.0f);

    fillRounded (g, area, 6.0f, ready ? gold : controlBackground);
    g.setColour (ready ? accentGold.brighter (0.3f) : outline);
    g.drawRoundedRectangle (area, 6.0f, 1.0f);

    g.setColour (! ready ? textDim : busy ? textPrimary : windowBackground);
    g.setFont (boldFont (busy ? 12.0f : 15.0f));
    g.drawFittedText (getButtonText(), getLocalBounds(), juce::Justification::centred, 2);
}

void AssistantPanel::SmallButton::paintButton (juce::Graphics& g, bool over, bool)
{
    const auto area = getLocalBounds().toFloat().reduced (1.0f);

    fillRounded (g, area, 4.0f, getToggleState() ? accentGoldDim : controlBackground);
    g.setColour (over ? outlineLight : outline);
    g.drawRoundedRectangle (area, 4.0f, 1.0f);
    drawTextLine (g, getButtonText(), getLocalBounds(), plainFont (12.0f), textPrimary);
}

// The controller must exist before the panel, since the pointer is dereferenced here, and must
// outlive it, since a reference is kept.
AssistantPanel::AssistantPanel (BrimvaleAudioProcessor& p) : processor (p), controller (*p.assistant)
{
    assistantButton.onClick = [this] { assistantClicked(); };
    abButton.onClick = [this] { abClicked(); };
    setUpTargetLoudnessSlider();

    addAndMakeVisible (assistantButton);
    addChildComponent (targetLoudnessSlider);
    addChildComponent (abButton);

    // Gives the buttons their captions now, so that they are not blank until the first tick.
    refreshButtons();
    startTimer (tickMs);
}

void AssistantPanel::setUpTargetLoudnessSlider()
{
    auto& slider = targetLoudnessSlider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRange (quietestTargetLufs, loudestTargetLufs, 0.1);
    // Set silently and before the handlers are in place, so that building the panel requests no
    // render.
    slider.setValue (defaultTargetLufs, juce::dontSendNotification);
    slider.setDoubleClickReturnValue (true, defaultTargetLufs);
    slider.setTextValueSuffix (" LUFS");

    // Each request starts a render, so a drag makes only one, at its end.
    slider.onDragEnd = [this, &slider] { controller.requestRerender (static_cast<float> (slider.getValue())); };
    slider.onValueChange = [&slider]
    {
        if (! slider.isMouseButtonDown())
            slider.onDragEnd();
    };
}

// Reads the parameter each time, so a target changed by the host or another control takes effect
// here by the next tick.
bool AssistantPanel::hasTarget() const
{
    return processor.parameters.getChoice<TonalTarget> (ids::tonal_balance) != TonalTarget::off;
}

// The other states, idle, resultReady and failed, are those in which a click may arm a new run.
bool AssistantPanel::isBusy() const
{
    const auto state = controller.getState();
    return state == State::waitingForAudio || state == State::listening || state == State::working;
}

// The target is tested first: with it off, a click flashes the hint and reaches neither cancelRun
// nor arm. The buttons are refreshed at once so that the click's effect does not wait for a tick.
void AssistantPanel::assistantClicked()
{
    if (! hasTarget())
        hintFlashTicks = ticksToFlashHint;
    else if (isBusy())
        controller.cancelRun();
    else
        controller.arm();

    refreshButtons();
    repaint();
}

void AssistantPanel::abClicked()
{
    // The live settings must be stored before the other slot is recalled, or edits made since the
    // last switch would be lost. With A current, a click saves them into A and then loads B. The
    // caption follows at the next tick.
    const auto slot = processor.state.currentABSlot.load();
    processor.storeABSlot (slot);
    processor.recallABSlot (otherSlot (slot));
}

void AssistantPanel::timerCallback()
{
    // Stops at 0, so the flash ends by itself and the count never goes negative.
    hintFlashTicks = std::max (hintFlashTicks - 1, 0);
    refreshButtons();
    // Repaints on every tick because progress and status text are polled. This also redraws the
    // child buttons, whose ready and busy flags are plain fields that trigger no repaint.
    repaint();
}

void AssistantPanel::refreshButtons()
{
    const auto state = controller.getState();
    assistantButton.ready = hasTarget();
    assistantButton.busy = isBusy();
    // Working is tested before busy because isBusy is true for it as well. What is left of busy,
    // waiting for audio included, reads LISTENING.
    assistantButton.setButtonText (state == State::working ? "WORKING\n(click to cancel)"
                                   : assistantButton.busy  ? "LISTENING\n(click to cancel)"
                                                           : "ASSISTANT");

    const auto assistantsSlot = processor.state.currentABSlot == ABSlot::b;
    abButton.setVisible (state == State::resultReady);
    // Sent without notification, since this mirrors the current slot and must not act like a
    // click.
    abButton.setToggleState (assistantsSlot, juce::dontSendNotification);
    abButton.setButtonText (assistantsSlot ? "B: Assistant" : "A: Yours");
}

AssistantPanel::Status AssistantPanel::getStatus() const
{
    // A missing target hides whatever the controller reports, a failure included.
    if (! hasTarget())
        return { "Pick a Tonal Balance target above to enable.", hintFlashTicks > 0 ? accentGold : textSecondary };

    switch (controller.getState())
    {
        case State::idle:
            return { "Play the loudest part of the song, then press ASSISTANT.", textPrimary };
        case State::waitingForAudio:
            return { "Waiting for audio -- play the loudest part of the song.", textPrimary };
        case State::listening:
            return { "Listening...", textPrimary };
        case State::working:
            return { controller.getStatus(), accentGold };
        case State::resultReady:
            return { "Target: " + nameOfTarget (processor.parameters.getChoice<TonalTarget> (ids::tonal_balance)),
                     textPrimary };
        case State::failed:
            return { controller.getStatus(), alertRed };
    }

    // The switch has no default, so a compiler can warn about a state it leaves out. This return
    // covers a value outside the enumeration.
    return { {}, textPrimary };
}

std::optional<float> AssistantPanel::getProgress() const
{
    // Joins two separate 0 to 1 scales into one: listening at 0.4 gives 0.2, working at 0.4 gives
    // 0.7. Waiting for audio has no progress, so no bar is drawn for it.
    const auto state = controller.getState();

    if (state == State::listening)
        return 0.5f * controller.getListeningProgress();

    if (state == State::working)
        return 0.5f + 0.5f * controller.getProgress();

    return std::nullopt;
}

void AssistantPanel::paint (juce::Graphics& g)
{
    // Works on a copy, so the bar's 8 pixels are taken from the text only in this paint and
    // statusArea stays whole for the next.
    auto textArea = statusArea;

    if (const auto progress = getProgress())
    {
        const auto bar = textArea.removeFromBottom (8).reduced (4, 0).toFloat();
        fillRounded (g, bar, 3.0f, controlBackground);
        fillRounded (g, bar.withWidth (bar.getWidth() * *progress), 3.0f, accentGold);
    }

    const auto [text, colour] = getStatus();
    g.setFont (plainFont (12.0f));
    g.setColour (colour);
    g.drawFittedText (text, textArea.reduced (2, 0), juce::Justification::centredTop, 3);

    paintResult (g);
}

void AssistantPanel::paintResult (juce::Graphics& g) const
{
    // The state is not consulted: the result is drawn as long as the controller hands out an
    // outcome.
    const auto* outcome = controller.getOutcome();

    if (outcome == nullptr)
        return;

    // A loudness of exactly 0 stands for no reading here: the line shows "..." and the true peak
    // is held back with it.
    const auto lufs = controller.getResultLoudness();
    const auto readout = juce::exactlyEqual (lufs, 0.0f)
                             ? "..."
                             : withOneDecimal (lufs) + " LUFS   " + withOneDecimal (outcome->finalTruePeak) + " dBTP";
    drawTextLine (g, readout, readoutArea, plainFont (11.0f), textSecondary);

    // Relies on the order of the levels: backToTheMix and those after it are drawn in orange.
    const auto warning = outcome->summaryLevel >= Assistant::SummaryLevel::backToTheMix;
    juce::AttributedString summary;
    summary.append (outcome->summary, plainFont (12.5f), warning ? warningOrange : textPrimary);
    summary.setJustification (juce::Justification::topLeft);
    summary.setWordWrap (juce::AttributedString::byWord);

    const auto area = summaryArea.reduced (4, 0).toFloat();
    juce::TextLayout layout;
    layout.createLayout (summary, area.getWidth());
    layout.draw (g, area);
}

void AssistantPanel::resized()
{
    // Slices are cut from the top in the order they appear. The fixed rows and gaps take 138
    // pixels, so a panel 300 high leaves 300 - 4 - 138 = 158 for the summary. The A/B button's row
    // is reserved even while it is hidden, so the summary does not jump when it appears.
    auto area = getLocalBounds().reduced (2);
    assistantButton.setBounds (area.removeFromTop (38));
    area.removeFromTop (6);
    statusArea = area.removeFromTop (46);
    readoutArea = area.removeFromTop (18);
    abButton.setBounds (area.removeFromTop (24).reduced (24, 0));
    area.removeFromTop (6);
    summaryArea = area;
}
} // namespace brv
