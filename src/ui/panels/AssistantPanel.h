#pragma once

#include "ui/common/Knob.h"

namespace brv
{
class AssistantController;
class BrimvaleAudioProcessor;

/** Arms, follows and cancels a run of the mix assistant, then shows its summary and switches between the user's
    settings in slot A and the assistant's in slot B. The run itself belongs to the controller. */
class AssistantPanel final : public juce::Component, private juce::Timer
{
public:
    explicit AssistantPanel (BrimvaleAudioProcessor&);

    /** What the panel says and shows of the run. */
    struct Status
    {
        juce::String text;
        juce::Colour colour;
    };

    Status getStatus() const;

    /** From 0 to 1, half for listening and half for working. Empty when neither is going on. */
    std::optional<float> getProgress() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

private:
    struct BigButton final : juce::Button
    {
        BigButton() : juce::Button ("assistant") {}
        void paintButton (juce::Graphics&, bool over, bool down) override;

        bool ready = false, busy = false;
    };

    /** Its toggle state says that slot B is current. */
    struct SmallButton final : juce::Button
    {
        SmallButton() : juce::Button ("ab") {}
        void paintButton (juce::Graphics&, bool over, bool down) override;
    };

    bool hasTarget() const;
    bool isBusy() const;
    void setUpTargetLoudnessSlider();
    void assistantClicked();
    void abClicked();
    void refreshButtons();
    void paintResult (juce::Graphics&) const;

    BrimvaleAudioProcessor& processor;
    AssistantController& controller;

    BigButton assistantButton;
    SmallButton abButton;
    Knob targetLoudnessSlider { 76, 18 };

    juce::Rectangle<int> statusArea, readoutArea, summaryArea;
    int hintFlashTicks = 0;
};
} // namespace brv
