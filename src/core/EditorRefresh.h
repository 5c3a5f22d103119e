#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace brv
{
/** Brings the open editor, if there is one, in line with settings that have just been replaced. */
class EditorRefresh final : private juce::AsyncUpdater
{
public:
    /** `editorOpen` is set while an editor is open; one that opens later reads the settings as they are then. */
    EditorRefresh (juce::AudioProcessor& owner, const std::atomic<bool>& editorOpen)
        : processor (owner), isEditorOpen (editorOpen)
    {
    }
    ~EditorRefresh() override { cancelPendingUpdate(); }

    /** Any thread but the audio thread. The editor is looked for only on delivery, on the message thread. */
    void post()
    {
        if (isEditorOpen)
            triggerAsyncUpdate();
    }

private:
    void handleAsyncUpdate() override;

    juce::AudioProcessor& processor;
    const std::atomic<bool>& isEditorOpen;
};
} // namespace brv
