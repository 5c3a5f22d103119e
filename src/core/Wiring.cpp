// The one place where the processor knows the layers above it.

#include "assistant/AssistantController.h"
#include "core/BrimvaleAudioProcessor.h"

namespace brv
{
juce::AudioProcessorEditor* BrimvaleAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

BrimvaleAudioProcessor::OwnedAssistant BrimvaleAudioProcessor::createAssistant()
{
    return OwnedAssistant (new AssistantController (*this));
}

void BrimvaleAudioProcessor::AssistantDeleter::operator() (AssistantController* controller) const
{
    delete controller;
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
