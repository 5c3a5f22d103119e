#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv::test
{
/** A processor's editor, opened and closed as a host does it. */
class OpenEditor
{
public:
    explicit OpenEditor (juce::AudioProcessor& processor) : editor (processor.createEditorIfNeeded())
    {
        editor->setVisible (true);
    }

    ~OpenEditor() { editor->processor.editorBeingDeleted (editor.get()); }

    juce::AudioProcessorEditor& get() const { return *editor; }

private:
    const std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace brv::test
