#pragma once

#include "core/parameters/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
class BrimvaleAudioProcessor;

/** Reports the edits of one parameter, made by hand or by automation, to whatever answers them with further edits.

    What a state load, a preset, an A/B recall, a calibration or the removal of a band changes is not an edit, and
    any of these cancels a report that is still on its way, so that nothing writes over the settings they leave.

    The report comes in a later message on the message thread, never from inside the parameter's listeners, so it may
    write any parameter and use the plug-in state. Edits in quick succession are reported as one. */
class EditWatcher final : private juce::AudioProcessorValueTreeState::Listener, private juce::AsyncUpdater
{
public:
    /** Takes the value before the edit and the value now, which differ. */
    using Callback = std::function<void (float previous, float current)>;

    EditWatcher (BrimvaleAudioProcessor&, ParamId, Callback onEdit);
    ~EditWatcher() override;

    /** Leaves the edits so far unreported: for an owner that has written the parameter itself. */
    void discardPending();

private:
    void parameterChanged (const juce::String&, float) override;
    void handleAsyncUpdate() override;

    BrimvaleAudioProcessor& processor;
    const ParamId id;
    const Callback onEdit;

    std::atomic<float> knownValue;
    std::atomic<int> rewriteCountAtEdit { 0 };
};
} // namespace brv
