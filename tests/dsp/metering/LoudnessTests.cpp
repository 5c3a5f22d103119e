/*
 * Holds the loudness and true-peak meters against an independent reference reading, over several
 * materials and sample rates, and checks that metering does not allocate. Further tests pin down
 * the sample at which each window fills, what each kind of reset clears, and how empty input is
 * taken. Readouts are atomics, read after the blocks have been fed.
 */
#include "dsp/metering/LoudnessMeter.h"
#include "dsp/metering/TruePeakMeter.h"

#include "support/runner/AllocationTrap.h"
#include "support/runner/ReferenceMeter.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

namespace brv::test
{
namespace
{
constexpr auto twoPi = juce::MathConstants<double>::twoPi;

void feed (LoudnessMeter& meter, const Buffer& audio)
{
    meter.process (audio.getArrayOfReadPointers(), audio.getNumChannels(), audio.getNumSamples());
}

Buffer noiseBelow12kHz (double rate, int length)
{
    auto audio = noise (0.5, length);

    // The design comes as a cascade of second-order sections. Each section gets a new filter for
    // each channel, since a filter carries its history from sample to sample.
    for (auto* section :
         juce::dsp::FilterDesign<float>::designIIRLowpassHighOrderButterworthMethod (12000.0f, rate, 12))
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            juce::dsp::IIR::Filter<float> filter (section);

            for (auto& sample : std::span (audio.getWritePointer (channel), static_cast<std::size_t> (length)))
                sample = filter.processSample (sample);
        }
    }

    return audio;
}

/** Half a second each of loud, quiet enough for the relative gate, and quiet enough for the absolute gate. */
Buffer gated (double rate, int length)
{
    // Seven steps of half a second cover 3.5 s. The caller asks for 3.2 s, so the highest index is
    // 6; a longer buffer would read past the end.
    constexpr double amplitudes[] = { 0.5, 0.02, 0.02, 0.0001, 0.0, 0.3, 0.2 };
    return generate (length, 2,
                     [&] (int, int i)
                     { return amplitudes[static_cast<int> (2.0 * i / rate)] * std::sin (twoPi * 440.0 * i / rate); });
}

/** Full scale at a quarter of the rate, with its crests midway between the samples. It fades in and out. */
Buffer hiddenCrests (int length)
{
    // The samples fall at 45 degrees and its odd multiples, so they reach 0.707 or -3.01 dB while
    // the wave between them reaches 1. The factor `channel` keeps the left channel silent.
    return generate (length, 2,
                     [&] (int channel, int i)
                     { return channel * std::sin (twoPi * 0.5 * i / length) * std::sin (twoPi * (i + 0.5) / 4.0); });
}

class LoudnessAgainstReference : public testing::TestWithParam<std::tuple<double, int>>
{
};

TEST_P (LoudnessAgainstReference, AgreesInLoudnessAndTruePeak)
{
    const auto [rate, material] = GetParam();
    // Longer than the 3 s short-term window, so that this readout is filled as well.
    const auto length = juce::roundToInt (3.2 * rate);
    // Functions rather than buffers, so that a case generates just the material it uses.
    const std::function<Buffer()> materials[] = { [&] { return sine (997.0, 1.0, rate, length); },
                                                  [&] { return sine (40.0, 0.1, rate, length, 1); },
                                                  [&] { return hiddenCrests (length); },
                                                  [&] { return noiseBelow12kHz (rate, length); },
                                                  [&] { return gated (rate, length); } };
    const auto audio = materials[material]();

    LoudnessMeter loudness;
    TruePeakMeter truePeak;
    loudness.prepare (rate);
    truePeak.prepare();

    inBlocks (audio, 1000,
              [&] (const Buffer& block)
              {
                  // The count covers the metering alone; cutting the audio into blocks happens
                  // outside it.
                  EXPECT_EQ (0, countAllocations (
                                    [&]
                                    {
                                        feed (loudness, block);
                                        truePeak.process (block);
                                    }));
              });

    const auto reference = referenceReading (audio, rate);
    EXPECT_NEAR (loudness.momentaryLufs.load(), reference.momentaryLufs, 0.1);
    EXPECT_NEAR (loudness.shortTermLufs.load(), reference.shortTermLufs, 0.1);
    EXPECT_NEAR (loudness.integratedLufs.load(), reference.integratedLufs, 0.1);
    EXPECT_NEAR (truePeak.peakDb(), reference.truePeakDb, 0.2);
}

INSTANTIATE_TEST_SUITE_P (Materials, LoudnessAgainstReference,
                          testing::Combine (testing::Values (44100.0, 48000.0, 96000.0), testing::Range (0, 5)));

TEST (LoudnessMeter, PublishesEachReadoutOnceItsWindowIsFull)
{
    LoudnessMeter meter;
    // A rate of zero has to act as 48 kHz, as the windows below show: 19200 samples are 0.4 s and
    // 144000 are 3 s at that rate.
    meter.prepare (0.0);
    const auto tone = sine (997.0, 1.0, 48000.0, 144000);

    // One sample short of the window, so the readout must still hold its starting value of -70.
    feed (meter, slice (tone, 0, 19199));
    EXPECT_EQ (meter.momentaryLufs.load(), -70.0f);
    feed (meter, slice (tone, 19199, 1));
    // Two channels of -3.01 dB each add up to 0 dB, and the K-weighting's gain at 997 Hz nearly
    // cancels the constant -0.691.
    EXPECT_NEAR (meter.momentaryLufs.load(), -0.04, 0.01);

    feed (meter, slice (tone, 19200, 124799));
    EXPECT_EQ (meter.shortTermLufs.load(), -70.0f);
    feed (meter, tail (tone, 1));
    EXPECT_NEAR (meter.shortTermLufs.load(), -0.04, 0.01);
}

TEST (LoudnessMeter, ResetsForgetWhatCameBefore)
{
    LoudnessMeter meter;
    meter.prepare (48000.0);
    const auto quiet = sine (1000.0, 0.1, 48000.0, 24000);

    feed (meter, sine (1000.0, 1.0, 48000.0, 24000));
    feed (meter, quiet);
    // The momentary window of 0.4 s lies wholly within the half second of quiet tone and must
    // survive this reset, while the loud tone must drop out of the integrated value.
    meter.resetIntegrated();
    EXPECT_EQ (meter.integratedLufs.load(), -70.0f);
    EXPECT_NEAR (meter.momentaryLufs.load(), -20.0, 0.1);
    feed (meter, quiet);
    EXPECT_NEAR (meter.integratedLufs.load(), -20.0, 0.1);

    meter.reset();
    // A block without channels comes with a null pointer and must be passed over.
    meter.process (nullptr, 0, 100);
    feed (meter, silence (24000));
    // Measured silence reads -0.691 + 10 * log10 (1e-12) = -120.691, unlike the -70 of a window
    // that has not filled yet.
    EXPECT_NEAR (meter.momentaryLufs.load(), -120.691, 0.001);
    EXPECT_EQ (meter.integratedLufs.load(), -70.0f);
}

TEST (TruePeakMeter, HoldsItsPeakUntilPreparedAgain)
{
    TruePeakMeter meter;

    // After the crests come an empty buffer, one without channels and plain silence; none of them
    // may lower the held peak.
    for (const auto& audio : { hiddenCrests (1000), silence (0), silence (100, 0), silence (100) })
        meter.process (audio);

    EXPECT_NEAR (meter.peakDb(), 0.0, 0.02);

    meter.process (noise (1.0, 10));
    // Has to clear the filter's history along with the peak, or the end of the noise would ring
    // into the silence that follows.
    meter.prepare();
    meter.process (silence (100));
    EXPECT_EQ (meter.peakDb(), -100.0f);
}
} // namespace
} // namespace brv::test
