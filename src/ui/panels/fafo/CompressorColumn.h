#pragma once

#include "ui/common/ChoiceBox.h"
#include "ui/panels/MeterParts.h"
#include "ui/panels/fafo/CompressorCalibration.h"
#include "ui/panels/fafo/CompressorModelMemory.h"
#include "ui/panels/fafo/FafoSection.h"

namespace brv
{
class BrimvaleAudioProcessor;

/** The master compressor's controls and meter. Which knobs show depends on the model and on MORE. */
class CompressorColumn final : public FafoSection
{
public:
    explicit CompressorColumn (BrimvaleAudioProcessor&);

    /** With MORE open the section also covers the column to its left. */
    bool showsAllKnobs() const { return moreExpanded && model() != CompressorModel::dual; }
    void setColumns (juce::Rectangle<int> own, juce::Rectangle<int> toTheLeft);

    /** For each tick of the screen's timer. The last two are for while the column is on screen. */
    void updateCalibration();
    void followModel() { memory.followModel(); }
    void updateMeter();

    /** A click on the meter resets its held lift. */
    void backgroundClicked (juce::Point<int>);

    void paint (juce::Graphics&) override;

    /** Called when showsAllKnobs() may have changed. */
    std::function<void()> onModeChanged;

private:
    CompressorModel model() const { return CompressorModel { modelCombo.getSelectedItemIndex() }; }
    void updateCompMode();
    void showCalibration();
    void layOutKnobs();

    MasterCompressor& compressor;
    CompressorModelMemory memory;
    CompressorCalibration calibration;

    FafoSwitch onButton;
    juce::TextButton moreButton, calButton;
    ChoiceBox modelCombo;
    FafoKnob lowKnob, highKnob, outputKnob;
    FafoKnob thresholdKnob, ratioKnob, attackKnob, releaseKnob, kneeKnob, sidechainHpKnob, makeupKnob, mixKnob;

    bool moreExpanded = false;
    unsigned calBlinkTicks = 0;

    juce::Rectangle<int> meterArea;
    SmoothedGainDb lift, reduction;
    float heldLiftDb = 0.0f;
};
} // namespace brv
