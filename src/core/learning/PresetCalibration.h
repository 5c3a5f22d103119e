#pragma once

#include "core/learning/CalibrationChanges.h"
#include "core/learning/LevelMeasurement.h"
#include "core/learning/ToneMeasurement.h"
#include "core/state/PluginState.h"

namespace brv
{
class EditorRefresh;

/** Adapts a factory preset to the signal it is given. The level phase moves the thresholds by the input's distance
    from the preset's reference level; the tone phase then sets some gains and drives to match a target profile.

    Each phase holds some parameters at 0 while it measures. A cancel puts them back, a saved project or an A/B slot
    gets their real values, and loading other settings ends the run. The operations are for the message thread. */
class PresetCalibration final : private PluginState::TemporaryEdits
{
public:
    PresetCalibration (PluginState&, Parameters&, EditorRefresh&);
    ~PresetCalibration() override;

    /** Cancels a run in progress and starts the level phase. Gives false for a preset without a reference level. */
    bool start (int presetIndex);

    /** Ends the level phase and, if it has heard anything, goes on to the tone phase. True if thresholds were moved. */
    bool finishLevelPhase();

    void finishTonePhase();

    /** In the tone phase, the thresholds stay where the level phase moved them. */
    void cancel();

    void prepare (double sampleRate) { tone.prepare (sampleRate); }

    /** Audio thread: the signal after the gate, and after the output gain. */
    void feedInput (const juce::AudioBuffer<float>& block) { level.feed (block); }
    void feedOutput (const juce::AudioBuffer<float>& block) { tone.feed (block); }

    bool calibrationHasTonePhase() const { return hasTonePhase; }
    bool calibrationListening() const { return level.isRunning(); }
    std::int64_t calibrationSampleCount() const { return level.sampleCount(); }
    bool tonalMeasureActive() const { return tone.isRunning(); }
    float tonalMeasuredSeconds() const { return tone.measuredSeconds(); }

private:
    void forgetEdits() override;
    void revertEditsIn (juce::ValueTree& copy) const override;

    void startTonePhase();

    /** Holds the parameters at 0, keeping their values for the saves, then starts the measurement. */
    void holdAtZero (const std::vector<ParamId>&, const std::function<void()>& startMeasuring);

    void endLevelPhaseWith (const std::vector<ParameterValue>&);
    void endTonePhaseWith (std::vector<ParameterValue>);

    std::vector<ParameterValue> heldCopy() const;

    PluginState& state;
    Parameters& parameters;
    EditorRefresh& editorRefresh;

    LevelMeasurement level;
    ToneMeasurement tone;
    float referenceLevelDb = 0.0f;
    bool hasTonePhase = false;

    /** Written under the state's lock, because a load or a save may come from any thread. */
    juce::ValueTree calSavedState;
    std::vector<ParameterValue> heldValues;
};
} // namespace brv
