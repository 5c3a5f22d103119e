#pragma once

namespace brv
{
/** What a sub-band's level is compared with. */
enum class SpectralReference
{
    neighbours = 0,
    tonalBalance = 1,
    vocal = 2
};

struct SpectralBandParams
{
    bool enabled = false;
    float centreHz = 1000.0f;

    /** The next bands below and above, or 0 for none. The focus window stops short of halfway to them. */
    float lowerNeighbourHz = 0.0f;
    float upperNeighbourHz = 0.0f;

    /** From 0 to 1: narrows the focus window from the whole spectrum to a tenth of an octave on either side. */
    float focusDensity = 0.0f;
    float maxCutDb = 1.5f;

    /** From 0 to 10: the larger, the fewer neighbours make up the reference. */
    float referenceSharpness = 10.0f;

    /** How far a sub-band may rise above the reference before it is cut. */
    float thresholdDb = 6.0f;
    float attackMs = 10.0f;
    float releaseMs = 200.0f;

    /** How far the threshold falls per octave, turning about 1 kHz. */
    float thresholdTiltDb = 0.0f;
    SpectralReference referenceMode = SpectralReference::neighbours;

    /** The entry of TonalBalanceTargets for that mode. One without curves falls back on the neighbours. */
    int targetIndex = 0;

    bool operator== (const SpectralBandParams&) const = default;
};
} // namespace brv
