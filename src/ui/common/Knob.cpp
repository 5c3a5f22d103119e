#include "ui/common/Knob.h"

#include "ui/common/Colours.h"
#include "ui/common/NumberFormats.h"

namespace brv
{
Knob::Knob (int textBoxWidth, int textBoxHeight, TextEntryBoxPosition textBoxPosition)
    : juce::Slider (RotaryVerticalDrag, textBoxPosition)
{
    setTextBoxStyle (textBoxPosition, false, textBoxWidth, textBoxHeight);
    setColour (textBoxTextColourId, themeColours::textPrimary);
    setColour (textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (textBoxBackgroundColourId, juce::Colours::transparentBlack);

    // A knob looks the same under the mouse.
    setRepaintsOnMouseActivity (false);
}

void Knob::attachTo (juce::RangedAudioParameter& parameter)
{
    setComponentID (parameter.paramID);
    attachment.emplace (parameter, *this);
    updateText();
}

void Knob::setText (KnobText text)
{
    textFromValueFunction = std::move (text.fromValue);
    valueFromTextFunction = std::move (text.toValue);
    updateText();
}

double Knob::getValueFromText (const juce::String& text)
{
    return parseTypedNumber (text) ? juce::Slider::getValueFromText (text) : getValue();
}
} // namespace brv
