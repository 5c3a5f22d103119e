/*
 * Ties a two-state button to a parameter in both directions. A click writes the parameter as one
 * gesture, and a parameter change sets the button without a click notification. Both ways end in
 * buttonStateChanged(), which renews the text and calls onToggled.
 */
#include "ui/common/Toggle.h"

#include "ui/common/Colours.h"

namespace brv
{
Toggle::Toggle (const juce::String& text) : juce::TextButton (text)
{
    setClickingTogglesState (true);
    setColour (buttonColourId, themeColours::controlBackground);
    setColour (textColourOffId, themeColours::textSecondary);
}

void Toggle::setOnColours (juce::Colour fill, juce::Colour textColour)
{
    setColour (buttonOnColourId, fill);
    setColour (textColourOnId, textColour);
}

void Toggle::setStateTexts (const juce::String& whenOff, const juce::String& whenOn)
{
    offText = whenOff;
    onText = whenOn;
    // Needed here because buttonStateChanged() touches the text on later changes alone.
    setButtonText (getToggleState() ? onText : offText);
}

void Toggle::attachTo (juce::RangedAudioParameter& parameter)
{
    setComponentID (parameter.paramID);
    attachment.emplace (parameter,
                        [this] (float value) { setToggleState (value >= 0.5f, juce::dontSendNotification); });
    // The attachment reports later changes by itself, but not the value it starts with.
    attachment->sendInitialUpdate();
}

void Toggle::clicked()
{
    // The button has already flipped when this runs, so its state is the new value.
    if (attachment)
        attachment->setValueAsCompleteGesture (getToggleState() ? 1.0f : 0.0f);
}

void Toggle::buttonStateChanged()
{
    // Hovering and pressing come here too.
    if (std::exchange (shownOn, getToggleState()) == getToggleState())
        return;

    if (onText.isNotEmpty())
        setButtonText (shownOn ? onText : offText);

    juce::NullCheckedInvocation::invoke (onToggled);
}

SectionSwitch::SectionSwitch (juce::RangedAudioParameter& parameter, juce::Colour onFill, juce::Colour onTextColour)
{
    setStateTexts ("OFF", "ON");
    setOnColours (onFill, onTextColour);
    attachTo (parameter);
}
} // namespace brv
