/*
 * Runs the two phases of a calibration by replacing the live state. start() stores a copy of the
 * state and holds the level-dependent switches at 0; finishLevelPhase() writes that copy back with
 * shifted thresholds and may begin the tone phase, which holds the fitted gains and drives at 0 in
 * the same way. calSavedState and heldValues are shared with loads and saves on other threads, so
 * the state's lock guards them. While values are held, revertEditsIn() puts the real ones into a
 * copy of the state, and forgetEdits() ends the phase.
 */
#include "core/learning/PresetCalibration.h"

#include "core/EditorRefresh.h"
#include "core/parameters/Parameters.h"
#include "core/state/FactoryPresets.h"
#include "core/state/StateTree.h"

namespace brv
{
namespace
{
constexpr float smallestShiftDb = 0.5f;
constexpr float largestShiftDb = 30.0f;

void writeInto (juce::ValueTree& tree, const std::vector<ParameterValue>& values)
{
    for (const auto& [id, value] : values)
        setStateTreeParamValue (tree, id, value);
}
} // namespace

PresetCalibration::PresetCalibration (PluginState& stateToUse, Parameters& parametersToUse, EditorRefresh& refresh)
    : state (stateToUse), parameters (parametersToUse), editorRefresh (refresh)
{
    // From here on the state can call revertEditsIn() and forgetEdits(), so the destructor has to
    // clear the pointer.
    state.temporaryEdits = this;
}

PresetCalibration::~PresetCalibration()
{
    state.temporaryEdits = nullptr;
}

bool PresetCalibration::start (int presetIndex)
{
    if (! presetOffersCalibration (presetIndex))
        return false;

    // Must come before the copy: the zeros of a run in progress would otherwise be saved as the
    // real settings.
    cancel();

    const auto saved = state.copyLiveState();
    const auto switches = levelDependentSwitches (parameters);

    {
        const juce::ScopedLock guard (state.lock);
        referenceLevelDb = presetCalibrationLevelDb (presetIndex);
        hasTonePhase = presetIndex == static_cast<int> (FactoryPreset::vocalChain);
        calSavedState = saved;
    }

    holdAtZero (switches, [this] { level.start(); });
    return true;
}

bool PresetCalibration::finishLevelPhase()
{
    if (! level.isRunning())
        return false;

    const auto levelDb = level.levelDb();

    if (! levelDb)
    {
        cancel();
        return false;
    }

    // For a reference of -26.3 dB, a measured -14.3 dB makes the input 12 dB louder. Under half a
    // dB the thresholds stay, and the function gives false even though the tone phase may follow.
    const auto louderByDb = std::clamp (*levelDb - referenceLevelDb, -largestShiftDb, largestShiftDb);
    const auto movesThresholds = std::abs (louderByDb) >= smallestShiftDb;

    if (movesThresholds)
    {
        endLevelPhaseWith (shiftedThresholds (parameters, louderByDb));
        editorRefresh.post();
    }
    else
    {
        endLevelPhaseWith ({});
    }

    if (hasTonePhase)
        startTonePhase();

    return movesThresholds;
}

void PresetCalibration::startTonePhase()
{
    std::vector<ParamId> held;

    for (const auto& change : buildCalibrationChanges (parameters))
        held.push_back (change.id);

    holdAtZero (held, [this] { tone.start(); });
}

void PresetCalibration::finishTonePhase()
{
    if (! tone.isRunning())
        return;

    // Without a profile or any held value there is nothing to fit, so cancel() ends the phase and
    // puts back what was held.
    if (const auto profile = tone.profile(); profile && ! heldCopy().empty())
        endTonePhaseWith (toneMatchingValues (parameters, *profile));
    else
        cancel();
}

void PresetCalibration::cancel()
{
    if (level.isRunning())
    {
        endLevelPhaseWith ({});
        editorRefresh.post();
    }
    else if (tone.isRunning())
    {
        endTonePhaseWith ({});
    }
}

void PresetCalibration::holdAtZero (const std::vector<ParamId>& ids, const std::function<void()>& startMeasuring)
{
    auto tree = state.copyLiveState();
    std::vector<ParameterValue> held;

    for (const auto id : ids)
    {
        held.push_back ({ id, parameters.get (id) });
        setStateTreeParamValue (tree, id, 0.0f);
    }

    // Kept before the zeros are set, so that a save meanwhile gets the real values.
    const auto keep = [&]
    {
        const juce::ScopedLock guard (state.lock);
        heldValues.insert (heldValues.end(), held.begin(), held.end());
    };

    keep();

    if (! state.replaceLiveState (tree,
                                  [&]
                                  {
                                      // A load that came in between forgot what was kept.
                                      if (heldValues.empty())
                                          keep();

                                      startMeasuring();
                                  }))
    {
        const juce::ScopedLock guard (state.lock);
        forgetEdits();
    }
}

// Starts from the copy taken by start(), not from the live state, so other edits made during the
// level phase are undone as well.
void PresetCalibration::endLevelPhaseWith (const std::vector<ParameterValue>& results)
{
    auto tree = [&]
    {
        const juce::ScopedLock guard (state.lock);
        return calSavedState.createCopy();
    }();

    writeInto (tree, results);
    state.replaceLiveState (tree, [this] { forgetEdits(); });
}

void PresetCalibration::endTonePhaseWith (std::vector<ParameterValue> results)
{
    // A band that was edited out of the fit while it was measured gets its old gain back too.
    for (const auto& held : heldCopy())
        if (std::ranges::find (results, held.id, &ParameterValue::id) == results.end())
            results.push_back (held);

    // Starts from the live state, so that the moved thresholds and other edits made during the
    // phase stay.
    auto tree = state.copyLiveState();
    writeInto (tree, results);
    state.replaceLiveState (tree, [this] { forgetEdits(); });
}

std::vector<ParameterValue> PresetCalibration::heldCopy() const
{
    const juce::ScopedLock guard (state.lock);
    return heldValues;
}

// Writes both guarded members without locking, so the caller must hold the state's lock, as
// holdAtZero() does.
void PresetCalibration::forgetEdits()
{
    level.stop();
    tone.stop();
    calSavedState = {};
    heldValues.clear();
}

void PresetCalibration::revertEditsIn (juce::ValueTree& copy) const
{
    writeInto (copy, heldValues);
}
} // namespace brv
