/*
 * Drives the spectrum analyser with tones centred on a bin, so that levels can be compared with
 * exact decibel values. Pushed samples gather into short frames for the display and longer ones
 * for the long-term average, and lengths are given in whole frames to control how many each test
 * completes. The last test reads and restarts from one thread while another prepares and pushes.
 */
#include "dsp/metering/SpectrumAnalyser.h"

#include "support/runner/AllocationTrap.h"
#include "support/signals/Signals.h"

#include <gmock/gmock.h>

#include <thread>

namespace brv::test
{
namespace
{
using testing::Each;
using testing::FloatNear;

constexpr double rate = 48000.0;
constexpr int displayFrame = 4096, longTermFrame = 16384;
constexpr double toneHz = 3000.0;
// 3000 Hz * 4096 / 48000 = 256 and 3000 Hz * 16384 / 48000 = 1024, both whole, so the tone sits on
// a bin centre in either frame.
constexpr size_t displayBin = 256, longTermBin = 1024;
const auto atFloor = Each (FloatNear (-120.0f, 0.001f));

struct SpectrumAnalyserTest : testing::Test
{
    SpectrumAnalyserTest() { analyser.prepare (rate); }

    // 500 divides neither frame length, so frames are completed in the middle of blocks.
    void push (const Buffer& audio, int blockSize = 500)
    {
        inBlocks (audio, blockSize, [this] (Buffer& block) { analyser.pushBlock (block); });
    }

    void pushTone (double amplitude, int numSamples) { push (sine (toneHz, amplitude, rate, numSamples)); }

    std::vector<float> display() const
    {
        std::vector<float> bins;
        analyser.copyDisplaySpectrum (bins);
        return bins;
    }

    std::vector<float> longTerm() const
    {
        std::vector<float> bins;
        analyser.copyLongTermSpectrum (bins);
        return bins;
    }

    SpectrumAnalyser analyser;
};
} // namespace

TEST_F (SpectrumAnalyserTest, ReadsASinesLevelInItsBin)
{
    // With the right channel muted, the mean power halves to -3.01 dB while the summed signal
    // halves in amplitude, to -6.02 dB. With it inverted, the power stays and the sum cancels down
    // to the floor.
    const auto withRightGain = [] (float gain)
    {
        auto audio = sine (toneHz, 1.0, rate, longTermFrame);
        audio.applyGain (1, 0, longTermFrame, gain);
        return audio;
    };

    // The display shows the mean power of the channels, the long-term spectrum their sum.
    for (const auto& [input, displayDb, longTermDb] :
         { std::tuple { withRightGain (1.0f), 0.0f, 0.0f },
           { withRightGain (0.0f), -3.01f, -6.02f },
           { withRightGain (-1.0f), 0.0f, -120.0f },
           { sine (toneHz, 0.1, rate, longTermFrame, 1), -20.0f, -20.0f } })
    {
        // Preparing again returns both spectra to the floor, so no row inherits the one before.
        analyser.prepare (rate);
        EXPECT_THAT (display(), atFloor);
        EXPECT_THAT (longTerm(), atFloor);

        push (input);
        // A frame of n samples has n / 2 + 1 bins.
        ASSERT_EQ (display().size(), 2049u);
        ASSERT_EQ (longTerm().size(), 8193u);
        EXPECT_NEAR (display()[displayBin], displayDb, 0.01f);
        EXPECT_NEAR (longTerm()[longTermBin], longTermDb, 0.01f);
        EXPECT_LT (display()[displayBin + 5], -90.0f);
    }
}

TEST_F (SpectrumAnalyserTest, TheDisplayRisesAtOnceAndFallsByItsDecay)
{
    push (silence (displayFrame));
    EXPECT_THAT (display(), atFloor);

    pushTone (1.0, displayFrame);
    pushTone (0.01, displayFrame);
    // The level jumps to 0 dB with the loud frame, then goes 15 % of the way to -40 dB in one
    // frame, which is -6 dB.
    EXPECT_NEAR (display()[displayBin], -40.0f * 0.15f, 0.01f);

    // The value is the share of the distance kept per frame: from -6 dB, 34 dB above the new
    // level, 0.7 leaves -40 + 23.8 = -16.2 dB.
    analyser.displayDecay.store (0.7f);
    pushTone (0.01, displayFrame);
    EXPECT_NEAR (display()[displayBin], -40.0f + 34.0f * 0.7f, 0.01f);
}

TEST_F (SpectrumAnalyserTest, AnOversizedBlockCostsOneFrameAndLosesItsEnd)
{
    push (silence (5 * displayFrame), 5 * displayFrame);
    // Reading 0 dB takes a frame filled by the tone. The extra sample allows for a frame that the
    // silence left one short.
    pushTone (1.0, 1 + displayFrame);
    EXPECT_NEAR (display()[displayBin], 0.0f, 0.01f);
}

TEST_F (SpectrumAnalyserTest, TheLongTermSpectrumAveragesThePowerOfLoudFramesOnly)
{
    // The high-pass rings on into the first frame after a tone, so the tones here are quiet.
    pushTone (0.01, longTermFrame);
    push (silence (3 * longTermFrame));
    pushTone (0.02, longTermFrame);
    // The mean of the two powers is 0.00025, or -36 dB. Counting the three silent frames as well
    // would give about -40 dB.
    EXPECT_NEAR (longTerm()[longTermBin], 10.0 * std::log10 ((0.0001 + 0.0004) / 2.0), 0.01);

    // 29 silent frames last 9.9 s and keep the average; the thirtieth brings 10.24 s and clears
    // it. The three earlier ones do not count, as a loud frame came after them.
    push (silence (29 * longTermFrame));
    EXPECT_GT (longTerm()[longTermBin], -40.0f);

    push (silence (longTermFrame));
    EXPECT_THAT (longTerm(), atFloor);
}

TEST_F (SpectrumAnalyserTest, TheLongTermSpectrumForgetsWithAThirtySecondTimeConstant)
{
    // At 8192 Hz a frame lasts exactly 2 s and 15 frames make 30 s. The first tone, 512 Hz, is in
    // bin 1024 and the second in bin 4096, so bin 1024 just decays, by a factor of 1 - 2/30 per
    // frame, to about -4.5 dB.
    constexpr double lowRate = 8192.0, frameSeconds = longTermFrame / lowRate;
    analyser.prepare (lowRate);
    push (sine (lowRate / 16.0, 1.0, lowRate, 15 * longTermFrame));
    push (sine (lowRate / 4.0, 1.0, lowRate, 15 * longTermFrame));

    EXPECT_NEAR (longTerm()[longTermBin], 15.0 * 10.0 * std::log10 (1.0 - frameSeconds / 30.0), 0.01);
}

TEST_F (SpectrumAnalyserTest, ARestartShowsAtOnceAndTheNextLoudFrameStandsAlone)
{
    pushTone (1.0, longTermFrame);
    analyser.restartLongTerm();
    EXPECT_THAT (longTerm(), atFloor);

    pushTone (0.1, longTermFrame);
    // Averaged with the earlier full-scale frame this would read near -3 dB.
    EXPECT_NEAR (longTerm()[longTermBin], -20.0f, 0.01f);
}

TEST_F (SpectrumAnalyserTest, IsReadWhileAnotherThreadPreparesAndPushesWithoutAllocating)
{
    const auto block = noise (0.5, displayFrame);
    // -1 means that the worker is still running; its final count, zero or more, ends the reading
    // loop.
    std::atomic<long> allocations { -1 };

    const auto work = [&]
    {
        for (int i = 0; i < 40; ++i)
        {
            // Preparing falls within the counted work, so it may not allocate either, at rates
            // from 0 to 192 kHz.
            if (i % 8 == 0)
                analyser.prepare (i * 6000.0);

            analyser.pushBlock (block);
        }
    };

    // Declared after the data it uses, so that it is joined before they are destroyed.
    const std::jthread audioThread ([&] { allocations = countAllocations (work); });

    while (allocations < 0)
    {
        analyser.restartLongTerm();
        EXPECT_LT (std::ranges::max (display()), 0.0f);
        EXPECT_LT (std::ranges::max (longTerm()), 0.0f);
    }

    EXPECT_EQ (allocations, 0);
}
} // namespace brv::test
