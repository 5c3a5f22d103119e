/*
 * Gives the compressor models separate settings although they write to the same parameters.
 * parameterChanged() takes a snapshot when the model parameter moves, and followModel(), which has
 * to be called repeatedly, files it under the model being left and then writes the new model's
 * record. Values that have just been loaded are stored as the new model's record instead of being
 * overwritten.
 */
#include "ui/panels/fafo/CompressorModelMemory.h"

#include "core/parameters/Parameters.h"

namespace brv
{
namespace
{
using Record = CompressorModelMemory::Record;

// Indexed by the model's enum value, in the field order of Record: the second row is threshold 8,
// ratio 2, attack 0.4. recordOf() replaces the threshold for every model but FET.
constexpr std::array<Record, 5> compModelDefaults { {
    {},
    { 8.0f, 2.0f, 0.4f, 150.0f, 4.0f, 24.0f, 100.0f },
    { 0.0f, 3.0f, 10.0f, 200.0f, 8.0f, 0.0f, 100.0f },
    { 0.0f, 2.0f, 30.0f, 300.0f, 4.0f, 0.0f, 100.0f },
    { 0.0f, 2.5f, 20.0f, 400.0f, 12.0f, 0.0f, 100.0f },
} };

constexpr std::pair<ParamId, float Record::*> fieldsBesidesThreshold[] = {
    { ids::mcomp_ratio, &Record::ratio }, { ids::mcomp_atk, &Record::attack },    { ids::mcomp_rel, &Record::release },
    { ids::mcomp_knee, &Record::knee },   { ids::mcomp_makeup, &Record::makeup }, { ids::mcomp_mix, &Record::mix },
};
} // namespace

CompressorModelMemory::CompressorModelMemory (juce::AudioProcessorValueTreeState& treeState,
                                              Parameters& parametersToUse)
    : apvts (treeState), parameters (parametersToUse)
{
    apvts.addParameterListener (ids::mcomp_model.text(), this);
}

CompressorModelMemory::~CompressorModelMemory()
{
    apvts.removeParameterListener (ids::mcomp_model.text(), this);
}

void CompressorModelMemory::parameterChanged (const juce::String&, float)
{
    // A second change before followModel() runs must not replace the snapshot: on the way from A
    // to B to C, the settings to file are those of A, which lastCompModel still holds.
    if (modelChanged)
        return;

    settingsAtChange = readParameters();
    modelChanged = true;
}

void CompressorModelMemory::followModel()
{
    // Read first, so that a load which has changed it shows in the two checks below.
    const auto changed = modelChanged.load();
    const auto model = parameters.getChoice<CompressorModel> (ids::mcomp_model);

    // The flag and both "last" members are untouched so far, so the change waits for a later call.
    if (parameters.isBeingRewritten())
        return;

    const auto rewriteCount = parameters.rewriteCount();
    const auto loaded = std::exchange (lastRewriteCount, rewriteCount) != rewriteCount;

    if (lastCompModel && ! changed)
        return;

    if (const auto previous = std::exchange (lastCompModel, model); previous != model)
    {
        if (previous && ! loaded)
            switchModel (*previous, model);
        else
            saveCompModel (model);
    }

    // Comes last because parameterChanged() leaves settingsAtChange alone while the flag is up,
    // and switchModel() reads it above.
    modelChanged = false;
}

void CompressorModelMemory::switchModel (CompressorModel from, CompressorModel to)
{
    keep (from, settingsAtChange);

    if (to == CompressorModel::dual)
        return;

    // Has to precede restoreCompModel(): if the new model has no record yet, recordOf() copies the
    // current threshold into it, which would otherwise still be FET's.
    if (from == CompressorModel::fet)
        parameters.set (ids::mcomp_thr, lastNonFetThreshold);

    restoreCompModel (to);

    if (to == CompressorModel::fet)
        parameters.set (ids::mcomp_thr, recordOf (to).threshold);
}

Record& CompressorModelMemory::recordOf (CompressorModel model)
{
    const auto index = static_cast<std::size_t> (model);
    auto& record = records[index];

    if (! record)
    {
        record = compModelDefaults[index];

        if (model != CompressorModel::fet)
            record->threshold = parameters.get (ids::mcomp_thr);
    }

    return *record;
}

void CompressorModelMemory::saveCompModel (CompressorModel model)
{
    keep (model, readParameters());
}

void CompressorModelMemory::keep (CompressorModel model, const Record& settings)
{
    if (model == CompressorModel::dual)
        return;

    recordOf (model) = settings;

    if (model != CompressorModel::fet)
        lastNonFetThreshold = settings.threshold;
}

void CompressorModelMemory::restoreCompModel (CompressorModel model)
{
    if (model != CompressorModel::dual)
        for (const auto& [id, field] : fieldsBesidesThreshold)
            parameters.set (id, recordOf (model).*field);
}

Record CompressorModelMemory::readParameters() const
{
    Record record {};
    record.threshold = parameters.get (ids::mcomp_thr);

    for (const auto& [id, field] : fieldsBesidesThreshold)
        record.*field = parameters.get (id);

    return record;
}
} // namespace brv
