// The one place where the processor knows the layers above it.

#include "core/BrimvaleAudioProcessor.h"

namespace brv
{
juce::AudioProcessorEditor* BrimvaleAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void EditorRefresh::handleAsyncUpdate()
{
    if (auto* editor = processor.getActiveEditor())
        editor->repaint();
}
} // namespace brv

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new brv::BrimvaleAudioProcessor;
}
