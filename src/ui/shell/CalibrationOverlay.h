#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** The card that offers a preset calibration and then shows its progress. A click beside the card cancels. */
class CalibrationOverlay final : public juce::Component
{
public:
    enum class State
    {
        hidden,
        waiting,
        calibrating
    };

    /** The length of the level phase, and of the tone phase. */
    static constexpr int phaseMs = 4000;

    CalibrationOverlay();

    void showPrompt();
    void close() { setState (State::hidden); }
    State getState() const { return state; }

    /** `progressMs` counts the audio that has been measured, through both phases. */
    void setProgress (int progressMs, bool matchesTone);
    int timeoutMs() const { return matchesTone ? 2 * phaseMs : phaseMs; }
    juce::String statusText() const;

    std::function<void()> onStart, onCancel;

private:
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    void setState (State);
    juce::Rectangle<int> cardFor (State) const;

    juce::TextButton startButton { "START" };
    State state = State::hidden;
    bool matchesTone = false;
    int progressMs = 0;
};
} // namespace brv
