#pragma once

#include "dsp/master/CompressorSettings.h"

#include <cstdint>

namespace brv
{
class CompressorModelMemory;
class MasterCompressor;
class Parameters;

/** CAL: has the master compressor measure the programme's level for 2.5 s and sets every model's threshold from it,
    then has it measure its own reduction for 2.5 s more and sets the make-up gain. Message thread. */
class CompressorCalibration
{
public:
    enum class State
    {
        idle,
        waitingForSignal,
        measuringLevel,
        measuringReduction
    };

    CompressorCalibration (MasterCompressor&, Parameters&, CompressorModelMemory&);

    void startOrCancel();

    /** Takes the next step once the compressor has heard enough. For a timer. */
    void update();

    State getState() const { return state; }

private:
    double secondsIn (std::int64_t samples) const;
    void followLevelMeasurement (CompressorModel);
    void applyLevel (CompressorModel, float levelDb);
    void applyReduction (CompressorModel, float reductionDb);
    void stop();

    MasterCompressor& compressor;
    Parameters& parameters;
    CompressorModelMemory& memory;

    State state = State::idle;
    float fetDriveDb = 0.0f;
};
} // namespace brv
