#pragma once

#include "ui/common/Knob.h"
#include "ui/common/Toggle.h"

namespace brv
{
class BrimvaleAudioProcessor;

/** The gate view, with the de-bleed controls that DRUMS reveals. Its timer drives the drum learning, shown or not. */
class GatePanel final : public juce::Component, private juce::Timer
{
public:
    explicit GatePanel (BrimvaleAudioProcessor&);

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

private:
    struct GateKnob final : Knob
    {
        GateKnob() : Knob (64, 14) {}
    };

    void showHysteresisAsCloseLevel();
    void showBleedTimeAsPosition();
    void keepCloseLevelWhileThresholdMoves();
    void drumsClicked();
    void drumsToggled();

    BrimvaleAudioProcessor& processor;

    SectionSwitch enableButton;
    Toggle drumsButton { "DRUMS" }, findButton { "FIND" };
    GateKnob thresholdKnob, hysteresisKnob, ratioKnob, attackKnob, holdKnob, releaseKnob, rangeKnob;
    GateKnob bleedThresholdKnob, bleedTimeKnob;

    /** In dB. Set only while the user moves the threshold. */
    std::optional<float> closeLevelAtDragStart;
    float shownThresholdDb = 1.0f;
};
} // namespace brv
