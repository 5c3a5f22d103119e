#include "ui/common/Knob.h"

#include "ui/common/Colours.h"

namespace brv
{
namespace
{
/** A number as its text functions read it. Fixed, not scientific: a slider's own reading takes only digits, a point
    and a sign. Six places hold any step of any control. */
juce::String plainNumber (double value)
{
    return juce::String (value, 6);
}
} // namespace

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

TypedUnit Knob::typedUnit()
{
    // Halfway along, clear of the words that some knobs show at the ends of their ranges.
    const auto shown = unitShownIn (getTextFromValue (proportionOfLengthToValue (0.5)));
    return shown == TypedUnit::none ? captionUnit : shown;
}

double Knob::getValueFromText (const juce::String& text)
{
    // A word that the knob shows at an end of its range, such as "Off" or "Full", goes to its text functions as typed.
    for (const auto end : { getMinimum(), getMaximum() })
        if (const auto word = getTextFromValue (end).trim(); word.isNotEmpty() && text.trim().equalsIgnoreCase (word))
            return juce::Slider::getValueFromText (text);

    if (const auto number = parseTypedNumber (text, typedUnit()))
        return juce::Slider::getValueFromText (plainNumber (*number));

    return getValue();
}
} // namespace brv
