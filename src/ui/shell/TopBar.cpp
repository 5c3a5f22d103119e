/*
 * Binds the header's controls to the processor. Mode, oversampling, target, gains and auto gain
 * are attached to parameters, while the program and the A/B slot are polled through refresh.
 * Changes of program from the preset box and from the host meet in followProgram, which reports
 * each change once through onPresetChanged.
 */
#include "ui/shell/TopBar.h"

#include "core/BrimvaleAudioProcessor.h"
#include "core/state/FactoryPresets.h"
#include "ui/common/NumberFormats.h"
#include "ui/shell/Layout.h"
#include "ui/shell/Placement.h"
#include "ui/shell/UiSettings.h"

namespace brv
{
TopBar::TopBar (BrimvaleAudioProcessor& owner, float uiScale)
    : processor (owner), abButtons { { { owner, ABSlot::a }, { owner, ABSlot::b } } },
      modeBox (owner.parameters[ids::processing_mode]),
      oversamplingBox (owner.parameters[ids::oversampling_mode], { "OS: Off", "OS: 2x", "OS: 4x", "OS: 8x" }),
      targetBox (owner.parameters[ids::tonal_balance]),
      inputTrimSlider (layout::gainTextBoxWidth, 14, juce::Slider::TextBoxLeft),
      outputGainSlider (layout::gainTextBoxWidth, 14, juce::Slider::TextBoxRight),
      lastSeenProgram (owner.getCurrentProgram())
{
    setUpUiScaleBox (uiScale);
    setUpPresetBox();
    setUpGainKnob (inputTrimSlider, processor.parameters[ids::input_gain], "Input Trim");
    setUpGainKnob (outputGainSlider, processor.parameters[ids::output_gain], "Output Gain");

    autoGainButton.attachTo (processor.parameters[ids::auto_gain]);
    modeBox.setTooltip ("Processing mode: Zero Latency / Natural Phase / Linear Phase");
    oversamplingBox.setTooltip ("Oversampling (Zero Latency mode only)");
    targetBox.setTooltip ("Tonal balance target curve overlay");
    targetBox.changeItemText (1, "Target Off");

    // Either button updates both, so the light leaves the old slot without waiting for the next
    // refresh.
    for (auto& button : abButtons)
        button.onSwitched = [this] { updateAbButtons(); };

    place (*this, { { uiScaleBox, { 8, 15, 72, 22 } },
                    { autoGainButton, { 121, 15, 76, 22 } },
                    { abButtons[0], { 238, 15, 28, 22 } },
                    { abButtons[1], { 268, 15, 28, 22 } },
                    { modeBox, { 337, 15, 118, 22 } },
                    { oversamplingBox, { 496, 15, 80, 22 } },
                    { presetBox, { 617, 15, 140, 22 } },
                    { targetBox, { 796, 15, 114, 22 }, Placement::hidden },
                    { inputTrimSlider, layout::inputTrim },
                    { outputGainSlider, layout::outputGain } });

    updateAbButtons();
}

void TopBar::refresh()
{
    followProgram();
    updateAbButtons();
}

void TopBar::setUpUiScaleBox (float uiScale)
{
    uiScaleBox.setTooltip ("UI Scale");

    // A stored scale between two choices shows as the smaller.
    for (int id = 1; const auto scale : uiScaleChoices)
    {
        uiScaleBox.addItem (asWholeNumber (100 * scale) + "%", id);

        // The choices ascend, so the last one that fits wins: 1.1 selects 50%, 75% and then 100%,
        // and stays there.
        if (scale <= uiScale)
            uiScaleBox.setSelectedId (id, juce::dontSendNotification);

        ++id;
    }

    uiScaleBox.onChange = [this]
    {
        // The index is -1 when nothing is selected, which the clamp turns into the first choice.
        const auto index = static_cast<std::size_t> (std::max (0, uiScaleBox.getSelectedItemIndex()));
        juce::NullCheckedInvocation::invoke (onUiScaleChosen, uiScaleChoices[index]);
    };
}

void TopBar::setUpPresetBox()
{
    // Starts at 1 because a combo box reserves id 0 for "nothing selected". Ids therefore equal
    // program numbers, and program 0 shows as "PRESETS".
    for (int program = 1; program < processor.getNumPrograms(); ++program)
        presetBox.addItem (processor.getProgramName (program), program);

    presetBox.setTextWhenNothingSelected ("PRESETS");
    presetBox.setTooltip ("Load a factory preset");
    presetBox.setSelectedId (lastSeenProgram, juce::dontSendNotification);

    presetBox.onChange = [this]
    {
        if (const auto program = presetBox.getSelectedId(); program > 0)
        {
            // The processor switches first; followProgram then reads the program back from it, so
            // the report follows what was really loaded.
            processor.setCurrentProgram (program);
            followProgram();
        }
    };
}

void TopBar::setUpGainKnob (Knob& knob, juce::RangedAudioParameter& parameter, const juce::String& name)
{
    knob.attachTo (parameter);
    knob.setText ({ alwaysSigned, {} });
    knob.setTextValueSuffix ("dB");
    knob.setTooltip (name + " (-24 to +24 dB)");
}

void TopBar::followProgram()
{
    // The exchange records the program as it compares. Going from 0 to 3 reports once, and the
    // next refresh finds 3 on both sides and stays quiet.
    if (const auto program = processor.getCurrentProgram(); std::exchange (lastSeenProgram, program) != program)
    {
        // Silent, because a notification would run onChange and load the program a second time.
        presetBox.setSelectedId (program, juce::dontSendNotification);
        juce::NullCheckedInvocation::invoke (onPresetChanged, presetOf (program));
    }
}

void TopBar::updateAbButtons()
{
    for (auto& button : abButtons)
        button.refresh();
}
} // namespace brv
