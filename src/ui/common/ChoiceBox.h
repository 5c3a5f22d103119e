#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
/** A combo box that stands for a choice parameter. */
class ChoiceBox final : public juce::ComboBox
{
public:
    /** Lists the parameter's own choices, or as many texts in their place. */
    explicit ChoiceBox (juce::RangedAudioParameter&, const juce::StringArray& texts = {});

private:
    std::optional<juce::ComboBoxParameterAttachment> attachment;
};
} // namespace brv
