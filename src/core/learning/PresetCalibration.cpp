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

    const juce::ScopedLock guard (state.lock);
    cancel();

    referenceLevelDb = presetCalibrationLevelDb (presetIndex);
    hasTonePhase = presetIndex == static_cast<int> (FactoryPreset::vocalChain);
    calSavedState = state.copyLiveState();

    for (const auto id : levelDependentSwitches (parameters))
        holdAtZero (id);

    level.start();
    return true;
}

bool PresetCalibration::finishLevelPhase()
{
    const juce::ScopedLock guard (state.lock);
    const auto levelDb = level.levelDb();

    if (! level.isRunning())
        return false;

    if (! levelDb)
    {
        cancel();
        return false;
    }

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
    for (const auto& change : buildCalibrationChanges (parameters))
        holdAtZero (change.id);

    tone.start();
}

void PresetCalibration::finishTonePhase()
{
    const juce::ScopedLock guard (state.lock);

    if (! tone.isRunning())
        return;

    if (const auto profile = tone.profile(); profile && ! heldValues.empty())
        endTonePhaseWith (toneMatchingValues (parameters, *profile));
    else
        cancel();
}

void PresetCalibration::cancel()
{
    const juce::ScopedLock guard (state.lock);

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

void PresetCalibration::holdAtZero (ParamId id)
{
    const Parameters::ScopedRewrite rewrite (parameters);
    heldValues.push_back ({ id, parameters.get (id) });
    parameters.set (id, 0.0f);
}

void PresetCalibration::endLevelPhaseWith (const std::vector<ParameterValue>& results)
{
    auto tree = calSavedState;
    writeInto (tree, results);
    forgetEdits();
    state.replaceLiveState (tree);
}

void PresetCalibration::endTonePhaseWith (std::vector<ParameterValue> results)
{
    // A band that was edited out of the fit while it was measured gets its old gain back too.
    for (const auto& held : heldValues)
        if (std::ranges::find (results, held.id, &ParameterValue::id) == results.end())
            results.push_back (held);

    forgetEdits();
    const Parameters::ScopedRewrite rewrite (parameters);

    for (const auto& [id, value] : results)
        parameters.set (id, value);
}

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
