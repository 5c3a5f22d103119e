#pragma once

#include "dsp/bands/DynamicBandParams.h"

namespace brv
{
/** The five compressor models of a dynamic band: turns the level in the band into a change of the band's gain.
    Never allocates. One thread at a time. */
class BandCompressor
{
public:
    void setParameters (const BandDynamics& newDynamics, double sampleRate) noexcept;
    void reset() noexcept;

    /** Takes the magnitude of the next detector sample and returns the gain change in dB. */
    float nextGainDb (double peak) noexcept;

private:
    static constexpr float floorDb = -120.0f;

    float followLevelDb (double peak) noexcept;
    float reductionDb (float overDb) const noexcept;

    /** The release of the FET and Vari-Mu models grows longer the harder they are driven. */
    double programmeRelease (double samples, double growthPerDb) const noexcept;

    BandDynamics dynamics;
    double releaseSamples = 1.0;
    double attackCoeff = 0.0, releaseCoeff = 0.0, slowAttackCoeff = 0.0, slowReleaseCoeff = 0.0;

    /** An amplitude for the peak models (Standard, FET), a power for the others. */
    double envelope = 0.0, slowEnvelope = 0.0;
    float levelDb = floorDb;
};
} // namespace brv
