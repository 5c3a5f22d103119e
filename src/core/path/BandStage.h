#pragma once

#include "core/path/BandSolo.h"
#include "core/path/BandSync.h"
#include "core/path/BandZones.h"
#include "core/path/Oversampler.h"
#include "core/path/PreChain.h"
#include "dsp/bands/spectral/SpectralWorkspace.h"

namespace brv
{
/** The EQ of Zero Latency mode: the three zones of bands, or the soloed bands, at the oversampled rate.
    In the phase modes it leaves the signal alone. Audio thread only. */
class BandStage
{
public:
    BandStage (Bands bandsToRun, PreChain& preChainToUse) : bands (bandsToRun), preChain (preChainToUse) {}

    /** The bands start at the given settings, so that a render does not open with a sweep. */
    void prepare (double hostRate, int maxBlockSize, const BlockSettings&);

    /** Starts again as `prepare` leaves it, at the given settings, without allocating. */
    void restart (const BlockSettings&);

    /** Silences the filters and delays; the settings stay as they are. */
    void reset();

    /** `sideChain` is null if the host sends none. */
    void process (juce::AudioBuffer<float>&, const juce::AudioBuffer<float>* sideChain, const BlockSettings&);

    /** The oversampler's delay and the lookaheads, in host samples, once prepared or run with these settings. */
    int latencySamples (const BlockSettings&) const;

private:
    void setOversamplingFactor (int factor);
    void runZones (juce::AudioBuffer<float>&, const juce::AudioBuffer<float>* sideChain, const BlockSettings&);

    Bands bands;
    PreChain& preChain;

    SpectralWorkspace spectralWorkspace;
    BandSync sync;
    Oversampler oversampler;
    BandZones zones { bands };
    BandSolo solo { bands };
};
} // namespace brv
