/*
 * Turns the two measurements of a calibration into lists of parameter values, which the caller
 * writes. A level difference goes through shiftedThresholds(). For the tone,
 * buildCalibrationChanges() describes each adjustable parameter as a filter with a gain range,
 * fitToneMatchEq() finds the gains, and valueFor() translates each gain back into the unit of its
 * parameter. Both lists depend on the parameters as they stand at the call, such as the number of
 * active bands and their types.
 */
#include "core/learning/CalibrationChanges.h"

#include "core/parameters/Parameters.h"
#include "core/state/FactoryPresets.h"
#include "dsp/bands/DynamicBandParams.h"

namespace brv
{
namespace
{
constexpr float noReferenceDb = -99.0f;

// Read by preset index, so the order must follow the factory presets. An entry left out would
// become 0 dB, which counts as a real reference level.
constexpr std::array<float, numFactoryPresets> presetCalibrationLevels { noReferenceDb, noReferenceDb, noReferenceDb,
                                                                         noReferenceDb, noReferenceDb, noReferenceDb,
                                                                         noReferenceDb, -26.3f };

constexpr std::array moduleSwitches { ids::ih_on,    ids::mharm_on,    ids::mcomp_on, ids::mlim_on, ids::mclip_on,
                                      ids::mgate_on, ids::mgate_db_on, ids::tape_on,  ids::space_on };

constexpr float fetThresholdShare = 0.8f;

constexpr float bellsBelowHz = 2000.0f;
constexpr float bandGainLimitDb = 3.0f;

/** An edge stage lifts its region by 8 dB times the root of its drive. */
constexpr float edgeLiftAtFullDriveDb = 8.0f;

// A drive stage, modelled as one filter for the fit. baseDrive is the drive that stands for a gain
// of 0 dB.
struct EdgeStage
{
    InputStage stage;
    BandType shape;
    float q, maxGainDb, baseDrive;

    constexpr int index() const { return static_cast<int> (stage); }
};

constexpr std::array edgeStages { EdgeStage { InputStage::highEdge, BandType::bell, 0.65f, 4.0f, 0.1f },
                                  EdgeStage { InputStage::presenceEdge, BandType::highShelf, 0.67f, 7.0f, 0.5f } };

// Accepts an enabled main-zone band with neither dynamics nor spectral mode on. A bell at exactly
// 2000 Hz is already too high, while a low shelf counts at any frequency.
bool shapesTheLowEnd (const Parameters& parameters, int band)
{
    const auto type = parameters.getChoice<BandType> (bandTypeId (band));
    const auto isLowBell = type == BandType::bell && parameters.get (bandFreqId (band)) < bellsBelowHz;
    const auto isStatic = ! parameters.isOn (bandDynOnId (band)) && ! parameters.isOn (bandSpectralId (band));

    return parameters.isOn (bandEnabledId (band)) && isStatic && parameters.zoneOf (band) == Zone::mainEq
           && (isLowBell || type == BandType::lowShelf);
}
} // namespace

float CalibrationChange::valueFor (float gainDb) const
{
    // Inverts the lift rule: a highEdge gain of 4 dB gives 0.1 + (4 / 8)^2 = 0.35, and
    // presenceEdge at 7 dB gives 0.5 + 0.77, cut to 1. Negative gains count as 0.
    for (const auto& edge : edgeStages)
        if (id == ihDriveId (edge.index()))
            return std::min (1.0f, edge.baseDrive + juce::square (std::max (gainDb, 0.0f) / edgeLiftAtFullDriveDb));

    return gainDb;
}

float presetCalibrationLevelDb (int presetIndex)
{
    return presetCalibrationLevels[static_cast<std::size_t> (std::clamp (presetIndex, 0, numFactoryPresets - 1))];
}

bool presetOffersCalibration (int presetIndex)
{
    // The range check comes first, because presetCalibrationLevelDb() would clamp a stray index
    // and answer for the first or last preset.
    return juce::isPositiveAndBelow (presetIndex, numFactoryPresets)
           && presetCalibrationLevelDb (presetIndex) > noReferenceDb;
}

std::vector<ParamId> levelDependentSwitches (const Parameters& parameters)
{
    std::vector<ParamId> switches;

    for (int band = 0; band < parameters.activeBands(); ++band)
        switches.insert (switches.end(), { bandDynOnId (band), bandSpectralId (band) });

    switches.insert (switches.end(), moduleSwitches.begin(), moduleSwitches.end());
    return switches;
}

std::vector<ParameterValue> shiftedThresholds (const Parameters& parameters, float louderByDb)
{
    std::vector<ParameterValue> thresholds;

    const auto shift = [&] (ParamId id, float byDb) {
        thresholds.push_back ({ id, parameters.legalValue (id, parameters.get (id) + byDb) });
    };

    for (int band = 0; band < parameters.activeBands(); ++band)
    {
        const auto isFet = parameters.getChoice<BandCompModel> (bandCompModelId (band)) == BandCompModel::fet;
        const auto share = parameters.isOn (bandSpectralId (band)) ? 0.0f : isFet ? fetThresholdShare : 1.0f;
        shift (bandThreshId (band), share * louderByDb);
    }

    // This control counts the other way: a higher value compresses more.
    shift (ids::mcomp_thr, -louderByDb);
    return thresholds;
}

std::vector<CalibrationChange> buildCalibrationChanges (const Parameters& parameters)
{
    std::vector<CalibrationChange> changes;

    for (int band = 0; band < parameters.activeBands(); ++band)
        if (shapesTheLowEnd (parameters, band))
            changes.push_back (
                { bandGainId (band),
                  { parameters.getChoice<BandType> (bandTypeId (band)), parameters.get (bandFreqId (band)),
                    parameters.get (bandQId (band)), -bandGainLimitDb, bandGainLimitDb } });

    // The stages join only while the module is on. Their lower limit is 0 dB, since valueFor()
    // cannot go below the base drive.
    if (parameters.isOn (ids::ih_on))
        for (const auto& edge : edgeStages)
            changes.push_back (
                { ihDriveId (edge.index()),
                  { edge.shape, parameters.get (ihFreqId (edge.index())), edge.q, 0.0f, edge.maxGainDb } });

    return changes;
}

std::vector<ParameterValue> toneMatchingValues (const Parameters& parameters, const ToneProfile& profile)
{
    const auto changes = buildCalibrationChanges (parameters);
    std::vector<ToneMatchMove> moves;

    for (const auto& change : changes)
        moves.push_back (change.move);

    const auto gains = fitToneMatchEq (profile, moves);
    std::vector<ParameterValue> values;

    // Relies on the gains standing in the order of the moves: index i ties each one to its
    // parameter.
    for (std::size_t i = 0; i < gains.size(); ++i)
        values.push_back ({ changes[i].id, changes[i].valueFor (gains[i]) });

    return values;
}
} // namespace brv
