#pragma once

#include "ui/common/ChoiceBox.h"
#include "ui/panels/fafo/FafoSection.h"
#include "ui/panels/fafo/VuMeter.h"

namespace brv
{
class ListenMonitors;
class Parameters;
class TapeMachine;

/** The tape machine's controls and its VU meter. */
class TapePage final : public FafoSection
{
public:
    TapePage (Parameters&, ListenMonitors&, TapeMachine&);

    void centreIn (juce::Rectangle<int> pageArea);
    void tick();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void refreshDeltaButton();
    juce::Rectangle<int> makeupArea() const;

    ListenMonitors& monitors;
    TapeMachine& tape;

    FafoSwitch onButton;
    Toggle autoButton { "AUTO" };
    ListenButton deltaButton;
    VuMeter vuMeter;
    ChoiceBox speedCombo;
    FafoKnob driveKnob, depthKnob, mixKnob;

    /** Empty unless the tape and its automatic gain are both on. */
    std::optional<float> shownMakeupDb;
};
} // namespace brv
