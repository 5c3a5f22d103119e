// The one place where the processor knows the layers above it.

#include "assistant/AssistantController.h"
#include "core/BrimvaleAudioProcessor.h"
#include "ui/shell/BrimvaleAudioProcessorEditor.h"

namespace brv
{
juce::AudioProcessorEditor* BrimvaleAudioProcessor::createEditor()
{
    return new BrimvaleAudioProcessorEditor (*this);
}

BrimvaleAudioProcessor::OwnedAssistant BrimvaleAudioProcessor::createAssistant()
{
    return OwnedAssistant (new AssistantController (*this));
}

// The delete stands here, where AssistantController is a complete type, so that its destructor is
// known and runs.
void BrimvaleAudioProcessor::AssistantDeleter::operator() (AssistantController* controller) const
{
    delete controller;
}

void EditorRefresh::handleAsyncUpdate()
{
    // While no editor is open, getActiveEditor() gives null and the cast passes that on, so an
    // update that arrives with the window closed does nothing.
    if (auto* editor = dynamic_cast<BrimvaleAudioProcessorEditor*> (processor.getActiveEditor()))
        editor->refreshUiFromState();
}
} // namespace brv

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new brv::BrimvaleAudioProcessor;
}
