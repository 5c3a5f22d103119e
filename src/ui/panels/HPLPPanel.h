/*
 * Declares a panel made of two instances of one nested component, which receive their ids and
 * looks at construction.
 */
#pragma once

#include "ui/common/ChoiceBox.h"
#include "ui/common/DeltaButton.h"
#include "ui/common/Knob.h"

namespace brv
{
class BrimvaleAudioProcessor;

/** The filters view: the high-pass filter on the left half, the low-pass filter on the right. */
class HPLPPanel final : public juce::Component
{
public:
    explicit HPLPPanel (BrimvaleAudioProcessor&);

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    struct FilterIds
    {
        // Filled by position, and the fields share one type, so a changed order would compile and
        // bind the wrong parameters.
        ParamId enabled, delta, freq, q, slope;
    };

    class FilterHalf final : public juce::Component
    {
    public:
        FilterHalf (Parameters&, const FilterIds&, const juce::String& title, juce::Colour accent);

        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        // Must stay above onButton: members are initialised in order of declaration, and the
        // switch's colours are made from it.
        const juce::Colour accent;
        SectionSwitch onButton;
        DeltaButton deltaButton;
        Knob freqKnob { 64, 14 }, qKnob { 64, 14 };
        ChoiceBox slopeBox;
    };

    FilterHalf highPass, lowPass;
};
} // namespace brv
