#pragma once

#include "dsp/OnePole.h"
#include "dsp/master/ClipOversampler.h"

namespace brv
{
/** The tape's saturation for one channel: a tanh curve at four times the rate, which an envelope widens for loud
    signals so that no more than its gentle first half is ever used. It delays by `ClipOversampler::latency`. */
class TapeSaturator
{
public:
    void prepare (double sampleRate)
    {
        *this = {};
        envelopeRetain = retainedPerSample (envelopeSeconds * sampleRate);
    }

    /** Returns `signal` plus the distortion of `bandLimited`, a part of it. `drives` are linear; they deepen the
        distortion and leave the level as it is. `peakWidening` is raised to the most that the curve was widened. */
    Chunk process (const Chunk& signal, const Chunk& bandLimited, const Chunk& drives, std::size_t count,
                   float& peakWidening)
    {
        const auto toResidual = [&] (Chunk4x& oversampled)
        {
            const auto peaks = peakOfPhases (oversampled);
            Chunk scales {};

            for (std::size_t i = 0; i < count; ++i)
            {
                envelope = std::max<double> (2.0f * peaks[i] * drives[i], envelopeRetain * envelope);
                const auto widening = std::max (static_cast<float> (envelope), 1.0f);
                peakWidening = std::max (peakWidening, widening);
                scales[i] = drives[i] / widening;
            }

            for (auto& phase : oversampled)
                for (std::size_t i = 0; i < chunkSize; ++i)
                    phase[i] *= tanhShortfall (phase[i] * scales[i]);
        };

        auto output = oversampler.residualOf (bandLimited, count, toResidual);
        const auto delayed = signalDelay.delay (signal, count);

        for (std::size_t i = 0; i < chunkSize; ++i)
            output[i] += delayed[i];

        return output;
    }

private:
    static constexpr double envelopeSeconds = 0.06;

    /** tanh (x) / x - 1, as a continued fraction that is exact to single precision for x within ±0.5. */
    static float tanhShortfall (float x)
    {
        const auto square = x * x;
        return -square * (315.0f + 14.0f * square) / (945.0f + square * (420.0f + 15.0f * square));
    }

    ClipOversampler oversampler;
    ChunkHistory<ClipOversampler::latency> signalDelay;
    double envelope = 0.0, envelopeRetain = 0.0;
};
} // namespace brv
