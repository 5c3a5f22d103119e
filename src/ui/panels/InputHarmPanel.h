#pragma once

#include "ui/common/DeltaButton.h"

namespace brv
{
class BrimvaleAudioProcessor;

/** The input-harmonics view: the switches, and a column for each of the four stages. */
class InputHarmPanel final : public juce::Component
{
public:
    explicit InputHarmPanel (BrimvaleAudioProcessor&);
    ~InputHarmPanel() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    /** Called when the user's click switches the harmonics off. */
    std::function<void()> onSwitchedOff;

private:
    class StageColumn;

    SectionSwitch enableButton;
    DeltaButton deltaButton;
    juce::OwnedArray<StageColumn> stages;
};
} // namespace brv
