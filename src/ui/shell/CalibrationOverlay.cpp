/*
 * Moves a card through prompt, progress and hidden, and leaves the calibration itself to whoever
 * sets onStart and onCancel. Each change of state goes through setState, which keeps the button,
 * the visibility and the painting in step. Progress comes in from outside through setProgress, and
 * paint derives the text and the bar from it.
 */
#include "ui/shell/CalibrationOverlay.h"

#include "ui/common/Colours.h"
#include "ui/shell/OverlayCard.h"

namespace brv
{
using namespace themeColours;

CalibrationOverlay::CalibrationOverlay()
{
    startButton.setColour (juce::TextButton::buttonColourId, accentGold);
    startButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    // Added without being shown; setState makes it visible for the prompt alone.
    addChildComponent (startButton);

    startButton.onClick = [this]
    {
        if (state == State::waiting)
        {
            // The state changes before the callback, so onStart already finds the overlay
            // calibrating, and another click no longer passes the test above.
            setState (State::calibrating);
            juce::NullCheckedInvocation::invoke (onStart);
        }
    };
}

void CalibrationOverlay::showPrompt()
{
    // Wipes the count and the tone flag of an earlier run, which would otherwise show until the
    // first new progress.
    setProgress (0, false);
    setState (State::waiting);
    toFront (false);
}

void CalibrationOverlay::setProgress (int newProgressMs, bool withTone)
{
    progressMs = newProgressMs;
    matchesTone = withTone;
    repaint (cardFor (state));
}

juce::String CalibrationOverlay::statusText() const
{
    if (progressMs <= 0)
        return "Waiting for audio... press play";

    const auto* phase = matchesTone && progressMs >= phaseMs ? "Matching vocal tone... " : "Measuring input level... ";
    // Adding 999 rounds up to whole seconds: of 4000 ms, 3500 done leaves 500, and 1499 / 1000
    // shows 1s. Past the limit it stays at 0s.
    return phase + juce::String (std::max (0, (timeoutMs() - progressMs + 999) / 1000)) + "s";
}

void CalibrationOverlay::paint (juce::Graphics& g)
{
    const auto card = cardFor (state);
    const auto row = [&] (int top, int height) { return card.withTrimmedTop (top).withHeight (height); };
    paintOverlayCard (g, card, juce::Colour (0xAA000000));

    if (state == State::waiting)
    {
        drawTextLine (g, "Preset Calibration", row (12, 22), boldFont (16.0f), textPrimary);
        drawTextLine (g, "Navigate to the loudest section of the track,", row (38, 18), plainFont (13.0f),
                      textSecondary);
        drawTextLine (g, "press play, then press START.", row (54, 18), plainFont (13.0f), textSecondary);
    }
    else if (state == State::calibrating)
    {
        drawTextLine (g, "Calibrating...", row (12, 22), boldFont (16.0f), textPrimary);
        drawTextLine (g, statusText(), row (38, 18), plainFont (13.0f), textSecondary);

        const auto track = row (68, 8).reduced (20, 0).toFloat();
        const auto done = std::clamp (static_cast<float> (progressMs) / static_cast<float> (timeoutMs()), 0.0f, 1.0f);
        fillRounded (g, track, 4.0f, controlBackground);
        fillRounded (g, track.withWidth (track.getWidth() * done), 4.0f, accentGold);
    }
}

void CalibrationOverlay::resized()
{
    // The button appears on the waiting card only, so that card's height counts whatever the state
    // is now.
    const auto card = cardFor (State::waiting);
    startButton.setBounds (card.withSizeKeepingCentre (80, 26).withY (card.getY() + 76));
}

void CalibrationOverlay::mouseDown (const juce::MouseEvent& event)
{
    if (state != State::hidden && ! cardFor (state).contains (event.getPosition()))
    {
        // Closed first, so that onCancel finds the state hidden. This also runs when only the
        // prompt was open.
        close();
        juce::NullCheckedInvocation::invoke (onCancel);
    }
}

void CalibrationOverlay::setState (State newState)
{
    state = newState;
    startButton.setVisible (state == State::waiting);
    setVisible (state != State::hidden);
    repaint();
}

juce::Rectangle<int> CalibrationOverlay::cardFor (State cardState) const
{
    // The prompt is taller to make room for the button, which ends 102 pixels down (76 + 26).
    return getLocalBounds().withSizeKeepingCentre (std::min (getWidth() - 40, 460),
                                                   cardState == State::waiting ? 110 : 90);
}
} // namespace brv
