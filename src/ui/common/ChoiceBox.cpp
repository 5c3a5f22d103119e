/*
 * Fills the box with its texts and ties it to the parameter.
 */
#include "ui/common/ChoiceBox.h"

#include "ui/common/Colours.h"

namespace brv
{
ChoiceBox::ChoiceBox (juce::RangedAudioParameter& parameter, const juce::StringArray& texts)
{
    setColour (backgroundColourId, themeColours::controlBackground);
    setColour (textColourId, themeColours::textPrimary);
    setColour (outlineColourId, themeColours::outline);

    addItemList (texts.isEmpty() ? parameter.getAllValueStrings() : texts, 1);
    setComponentID (parameter.paramID);
    // Comes last, because the attachment selects the current value's item at once, and that item
    // must already exist.
    attachment.emplace (parameter, *this);
}
} // namespace brv
