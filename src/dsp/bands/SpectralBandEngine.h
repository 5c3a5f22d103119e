#pragma once

#include "dsp/Published.h"
#include "dsp/bands/spectral/CutFilterBank.h"
#include "dsp/bands/spectral/ExcessFinder.h"
#include "dsp/bands/spectral/SubBandMeter.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** A band's resonance hunter: measures 60 sub-bands and cuts those that stand out from a reference, without latency.
    The analysis runs at the host rate, the filters at the oversampled rate. Audio thread only, unless noted. */
class SpectralBandEngine
{
public:
    static constexpr size_t numDisplayPoints = 512;

    /** Call while audio is stopped, with a prepared workspace that outlives the engine. Starts without oversampling. */
    void prepare (SpectralWorkspace&, int numChannels);

    /** For a factor of 1, 2, 4 or 8. Does not allocate. */
    void prepareFilters (int oversamplingFactor);

    /** Switching the engine off resets it, whether or not `process` is called while it is off. */
    void setParameters (const SpectralBandParams&);

    /** Works on the first two channels. */
    void process (juce::AudioBuffer<float>&);

    void reset();

    /** From any thread: the engine resets itself before its next block. */
    void requestReset();

    /** For any thread: the response in dB, at even steps from 0 Hz to half the host rate. */
    std::array<Published<float>, numDisplayPoints> displayCurve;

    /** For any thread: the number of filters that cut by more than 0.1 dB. */
    Published<int> strongCutCount;

private:
    void applyParameters();
    void measure (const float* left, const float* right, int numSamples);
    void analyseHop();
    void stepGains();
    void publishCurve();
    void clearReadouts();

    float maxCutDb() const { return std::max (params.maxCutDb, 0.0f); }

    SpectralBandParams params;
    std::atomic<bool> resetRequested { false };

    double sampleRate = 48000.0;
    int oversamplingFactor = 1;
    const SpectralWorkspace* workspace = nullptr;
    const CutShapes* shapes = nullptr;

    SubBandMeter meter;
    ExcessFinder excessFinder;
    CutFilterBank filterBank;

    /** What the last hop asked for; that after attack and release; that after the depth limit. */
    SubBandValues targetCutDb {}, smoothedCutDb {}, appliedCutDb {};
    float attackCoeff = 0.0f, releaseCoeff = 0.0f;

    /** Oversampled samples since the last gain step. */
    int gainStepCounter = 0;
    int displayCounter = 0;
};
} // namespace brv
