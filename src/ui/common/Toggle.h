#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
/** A text button that a click switches on and off, and that may stand for a parameter.

    Unlike under JUCE's button attachment, `onClick` runs for the user's clicks alone, after the parameter has been
    set. Automation and loaded settings never reach it, so it is the place for edits that follow from a click. */
class Toggle : public juce::TextButton
{
public:
    explicit Toggle (const juce::String& text = {});

    void setOnColours (juce::Colour fill, juce::Colour text);

    /** Makes the text follow the state. */
    void setStateTexts (const juce::String& whenOff, const juce::String& whenOn);

    /** Follows the parameter, in place of any earlier one, and takes its ID as the component's. */
    void attachTo (juce::RangedAudioParameter&);

    /** Called for every change of state, whatever caused it. For what is shown, not for edits. */
    std::function<void()> onToggled;

private:
    void clicked() override;
    void buttonStateChanged() override;

    juce::String offText, onText;
    bool shownOn = false;
    std::optional<juce::ParameterAttachment> attachment;
};

/** The "OFF" / "ON" switch of a section. */
class SectionSwitch : public Toggle
{
public:
    SectionSwitch (juce::RangedAudioParameter&, juce::Colour onFill, juce::Colour onTextColour);
};
} // namespace brv
