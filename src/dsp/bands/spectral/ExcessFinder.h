#pragma once

#include "dsp/bands/spectral/SpectralBandParams.h"
#include "dsp/bands/spectral/SubBands.h"

#include <span>

namespace brv
{
struct TonalBalanceTarget;

/** How much of each sub-band's excess a band may cut: 1 inside its focus window, 0 a sub-band outside it. */
SubBandValues focusWeights (const SpectralBandParams&);

/** Finds how far each sub-band stands out from the reference, beyond the threshold and within the focus window. */
class ExcessFinder
{
public:
    ExcessFinder() { setParameters ({}); }

    void setParameters (const SpectralBandParams&);

    /** Whether the reference is a target curve, as opposed to the neighbours' levels. */
    bool followsTarget() const { return currentTarget != nullptr; }

    /** In dB, 0 or more. Sub-bands beyond the levels given have no excess, and no say in the reference. */
    SubBandValues excessDb (std::span<const float> levelDb) const;

private:
    static constexpr size_t maxKernelHalfWidth = 30;

    void setKernel (float sharpness);
    void setTargetCurve (const TonalBalanceTarget*);

    SubBandValues neighbourReferenceDb (std::span<const float> levelDb) const;
    SubBandValues targetReferenceDb (std::span<const float> levelDb) const;

    /** Weights by distance. The first stays 0, so that a peak does not raise its own reference. */
    std::array<float, maxKernelHalfWidth + 1> kernel {};
    size_t kernelHalfWidth = 0;

    const TonalBalanceTarget* currentTarget = nullptr;
    SubBandValues targetCurveDb {}, subBandThresholdDb {}, focusWeight {};
};
} // namespace brv
