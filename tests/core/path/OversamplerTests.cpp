/*
 * Sends the same noise through this oversampler and the framework's at factors 2, 4 and 8, with
 * the same distortion in between, and compares latency and sound. Up, shape and down must follow
 * each other for each block, as both objects carry filter state from one block to the next.
 */
#include "core/path/Oversampler.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

namespace brv::test
{
// The framework's oversampler at the same settings is the reference: ours must sound the same, only faster.
TEST (Oversampler, SoundsAndDelaysAsTheFrameworksHalfBandOversamplerAtItsBestQuality)
{
    constexpr int maxBlock = 512;
    const auto input = noise (0.5, 6000);
    const auto shape = [] (juce::dsp::AudioBlock<float> block)
    {
        // The tanh creates harmonics that the way down has to filter, and the offset differs by
        // channel, so swapped channels would show.
        for (std::size_t channel = 0; channel < block.getNumChannels(); ++channel)
            for (auto& sample : juce::Span (block.getChannelPointer (channel), block.getNumSamples()))
                sample = std::tanh (3.0f * sample) + 0.1f * static_cast<float> (channel);
    };

    for (int stages = 1; stages <= 3; ++stages)
    {
        SCOPED_TRACE (1 << stages);
        // The framework takes the number of doublings, not the factor. The two flags ask for its
        // best quality and for a latency in whole samples.
        juce::dsp::Oversampling<float> reference (2, static_cast<std::size_t> (stages),
                                                  juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, true,
                                                  true);
        reference.initProcessing (maxBlock);
        Oversampler oversampler;
        oversampler.prepare (maxBlock);
        // Going to 1 first makes the next call a real change of factor after the preparation.
        oversampler.setFactor (1);
        oversampler.setFactor (1 << stages);
        EXPECT_EQ (oversampler.latencySamples(), juce::roundToInt (reference.getLatencyInSamples()));

        auto expected = input, actual = input;
        int start = 0;

        for (const auto length : { 512, 37, 1, 300, 512, 129 })
        {
            const auto count = std::min (length, input.getNumSamples() - start);
            // Both buffers only refer to the samples of the whole signal, so each block is
            // processed in place.
            Buffer ours (actual.getArrayOfWritePointers(), 2, start, count);
            Buffer theirs (expected.getArrayOfWritePointers(), 2, start, count);
            start += count;

            auto oversampled = oversampler.processUp (ours);
            shape (juce::dsp::AudioBlock<float> (oversampled));
            oversampler.processDown (ours);

            juce::dsp::AudioBlock<float> block (theirs);
            shape (reference.processSamplesUp (block));
            reference.processSamplesDown (block);
        }

        // The blocks add up to 1491 samples; the rest of the input was never processed and would
        // only dilute the comparison.
        const auto played = slice (expected, 0, start);
        EXPECT_LT (differenceDb (played, slice (actual, 0, start)), rmsDb (played) - 100.0);
    }
}
} // namespace brv::test
