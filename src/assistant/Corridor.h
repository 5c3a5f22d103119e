#pragma once

#include "dsp/bands/TonalBalanceTargets.h"

#include <vector>

/** The assistant knows the tone of a render only by how far its spectrum lies outside a corridor around the target. */
namespace brv::Assistant
{
/** Levels in dB, in even bins from 0 Hz to the Nyquist frequency. */
using Spectrum = std::vector<float>;

/** Up to this far outside the corridor still counts as at its edge. */
constexpr float edgeToleranceDb = 0.15f;

struct CorridorDeviation
{
    std::vector<float> freqHz;

    /** Positive above the corridor, negative below it, 0 inside. */
    std::vector<float> excessDb;
};

/** The extremes from a little below `loHz` to a little above `hiHz`. Where there are no points, nothing is short
    (1e9) and nothing is over (-1e9). */
float lowestExcessIn (const CorridorDeviation&, float loHz, float hiHz);
float highestExcessIn (const CorridorDeviation&, float loHz, float hiHz);

/** On the scale of the target's curves. */
float corridorUpperEdge (const TonalBalanceTarget&, float hz);

/** Reads a spectrum in broad bands. */
class BandLevels
{
public:
    BandLevels (const Spectrum&, float sampleRate);

    /** The mean level around a frequency, in which each octave has the same say. */
    float bandLevelDb (float hz) const;

    /** The same on the scale of the target's curves. */
    float alignedLevel (float hz) const;

private:
    std::size_t binAt (float hz) const;

    float nyquistHz;
    std::vector<double> weights, weightedPowers;
};

/** At 160 frequencies from 30 Hz to 16 kHz, whatever the spectrum's overall level. The edges lie at most
    `halfWidthDb` from the target's middle line. Nothing counts above 12 kHz or the Nyquist frequency.
    Empty without a target or a spectrum. */
CorridorDeviation measureCorridorDeviation (const Spectrum&, float sampleRate, TonalTarget, float halfWidthDb);

/** The corridor of one target, in its three widths. They differ only for the house target. */
struct Corridor
{
    float sampleRate;
    TonalTarget target;

    bool usesHouseTarget() const;

    CorridorDeviation deviationLine (const Spectrum&) const;
    CorridorDeviation deviationLoose (const Spectrum&) const;
    CorridorDeviation deviationEnvelope (const Spectrum&) const;
};
} // namespace brv::Assistant
