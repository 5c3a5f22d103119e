#pragma once

#include "ui/common/ChoiceBox.h"
#include "ui/common/Knob.h"
#include "ui/common/Toggle.h"
#include "ui/shell/SlotButton.h"

namespace brv
{
/** The controls in the window's header. */
class TopBar final : public juce::Component
{
public:
    TopBar (BrimvaleAudioProcessor&, float uiScale);

    /** Follows the program and the A/B slot, which the host can change too. */
    void refresh();

    std::function<void (float scale)> onUiScaleChosen;

    /** The user or the host has switched programs. "No preset" is index -1. */
    std::function<void (int presetIndex)> onPresetChanged;

private:
    void setUpUiScaleBox (float uiScale);
    void setUpPresetBox();
    void setUpGainKnob (Knob&, juce::RangedAudioParameter&, const juce::String& name);
    void followProgram();
    void updateAbButtons();

    BrimvaleAudioProcessor& processor;

    juce::ComboBox uiScaleBox, presetBox;
    Toggle autoGainButton { "Auto Gain" };
    std::array<SlotButton, 2> abButtons;
    ChoiceBox modeBox, oversamplingBox, targetBox;
    Knob inputTrimSlider, outputGainSlider;

    int lastSeenProgram;
};
} // namespace brv
