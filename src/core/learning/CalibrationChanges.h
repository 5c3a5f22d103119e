#pragma once

#include "core/parameters/ParameterIds.h"
#include "dsp/metering/ToneMatch.h"

#include <vector>

/** The rules of a calibration: which parameters it touches, and what it makes of a measurement. They write nothing. */
namespace brv
{
class Parameters;

struct ParameterValue
{
    ParamId id;
    float value = 0.0f;
};

/** A parameter that the tone phase may set, and the filter that it amounts to. */
struct CalibrationChange
{
    ParamId id;
    ToneMatchMove move;

    /** The parameter's value for a gain of the move, in dB. */
    float valueFor (float gainDb) const;
};

/** The input level, in dB, that a factory preset was made for. */
float presetCalibrationLevelDb (int presetIndex);

bool presetOffersCalibration (int presetIndex);

/** The switches of everything that responds to level. They are off while the level is measured. */
std::vector<ParamId> levelDependentSwitches (const Parameters&);

/** The thresholds of the active bands and of the master compressor for an input that is `louderByDb` louder. */
std::vector<ParameterValue> shiftedThresholds (const Parameters&, float louderByDb);

/** The static low shelves and low bells of the main zone, then the two edge stages of the input harmonics. */
std::vector<CalibrationChange> buildCalibrationChanges (const Parameters&);

/** The values of those parameters that bring `profile`, measured with all of them at 0, closest to the target. */
std::vector<ParameterValue> toneMatchingValues (const Parameters&, const ToneProfile& profile);
} // namespace brv
