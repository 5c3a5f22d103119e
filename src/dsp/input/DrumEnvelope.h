#pragma once

#include "dsp/filters/SmoothedBiquadCascade.h"

namespace brv
{
/** Follows the peaks of a filtered stereo signal's louder channel, with a 0.3 ms attack and a 15 ms release.
    The gate and drum learning both measure with it, so a learned level and the live one share a scale. */
class DrumEnvelope
{
public:
    /** Listens to a drum's note, through two band-passes. */
    void prepareForNote (double sampleRate, float noteHz);

    /** Listens to the stick's click, above 2 kHz. */
    void prepareForClick (double sampleRate);

    void glideToNote (float noteHz);
    void reset();

    float next (float left, float right);

private:
    void prepare (double sampleRate, const FilterSettings&, int numStages);

    SmoothedBiquadCascade filter;
    double attackCoeff = 0.0;
    double releaseCoeff = 0.0;
    double envelope = 0.0;
};
} // namespace brv
