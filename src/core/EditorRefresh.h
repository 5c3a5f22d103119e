#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
/** Brings the open editor, if there is one, in line with settings that have just been replaced. */
class EditorRefresh final : private juce::AsyncUpdater
{
public:
    explicit EditorRefresh (juce::AudioProcessor& owner) : processor (owner) {}
    ~EditorRefresh() override { cancelPendingUpdate(); }

    /** Any thread but the audio thread. The editor is looked for only on delivery, on the message thread. */
    void post() { triggerAsyncUpdate(); }

private:
    void handleAsyncUpdate() override;

    juce::AudioProcessor& processor;
};
} // namespace brv
