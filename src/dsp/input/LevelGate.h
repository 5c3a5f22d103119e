#pragma once

#include "dsp/input/GateSettings.h"

namespace brv
{
/** The plain gate: turns the RMS level of the louder channel into a gain, with hysteresis, hold and range.
    A higher ratio closes it up to seven times faster. Audio thread only. */
class LevelGate
{
public:
    /** Leaves the gate open. */
    void prepare (double newSampleRate);

    /** Opens the gate and forgets the level it has heard. */
    void reset();

    void setParameters (const GateSettings&);

    /** Carries on from the gain at which another gate left the signal. */
    void continueFrom (float otherGain) { gain = otherGain; }

    float nextGain (float left, float right);

private:
    enum class State
    {
        closed,
        attacking,
        open,
        holding,
        releasing
    };

    void advanceState (double level);
    void updateCoefficients();

    GateSettings settings;
    double sampleRate = 44100.0;

    double openLevel = 0.0;
    double closeLevel = 0.0;
    double rangeGain = 0.0;
    double detectorCoeff = 0.0;
    double attackCoeff = 0.0;
    double releaseCoeff = 0.0;
    int holdSamples = 0;

    State state = State::open;
    double envelopeLeft = 0.0;
    double envelopeRight = 0.0;
    double gain = 1.0;
    int holdCounter = 0;
};
} // namespace brv
