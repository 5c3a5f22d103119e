#pragma once

#include "ui/common/NumberFormats.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
/** How a knob shows its value and reads a typed one, suffix aside. An empty function stands for the plain number. */
struct KnobText
{
    std::function<juce::String (double)> fromValue;
    std::function<double (const juce::String&)> toValue;
};

/** The window's rotary slider: dragged vertically, with an editable text box. A text that holds no number in the
    knob's unit, and no word that the knob shows itself, leaves the value as it was. */
class Knob : public juce::Slider
{
public:
    Knob (int textBoxWidth, int textBoxHeight, TextEntryBoxPosition = TextBoxBelow);

    /** Takes the parameter's range, texts and double-click default, in place of any earlier parameter's, and its
        ID as the component's. */
    void attachTo (juce::RangedAudioParameter&);
    void detach() { attachment.reset(); }

    /** Call it after attachTo(), which installs the parameter's own texts. */
    void setText (KnobText);

    /** For a knob whose text is a bare number: the unit that its caption stands for. A unit in its text comes first. */
    void setUnit (TypedUnit unit) { captionUnit = unit; }

    TypedUnit typedUnit();

    double getValueFromText (const juce::String&) override;

private:
    std::optional<juce::SliderParameterAttachment> attachment;
    TypedUnit captionUnit = TypedUnit::none;
};
} // namespace brv
