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
    static constexpr double floorDb = -120.0, floorPower = 1.0e-12;

    double followPower (double peak) noexcept;
    double levelOf (double power) noexcept;
    float reductionDb (float overDb) noexcept;
    float variMuRemaining (float overDb) noexcept;

    /** The release of the FET and Vari-Mu models grows longer the harder they are driven. */
    double programmeRelease (double samples, double growthPerDb) const noexcept;

    BandDynamics dynamics;
    double releaseSamples = 1.0;
    double attackStep = 0.0, releaseStep = 0.0, slowAttackStep = 0.0, slowReleaseStep = 0.0;

    /** An amplitude for the peak models (Standard, FET), a power for the others. */
    double envelope = 0.0, slowEnvelope = 0.0;
    double levelDb = floorDb;

    /** The last level that was taken with a real logarithm. */
    double anchorDb = floorDb, inverseAnchorPower = 1.0 / floorPower;

    /** The last Vari-Mu overshoot whose exponential was taken in full, and that exponential. */
    float anchorOverDb = 0.0f, anchorRemaining = 1.0f;
};
} // namespace brv
