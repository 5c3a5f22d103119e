/*
 * Drives the limiter with dense music, constants and noise to check its ceiling, its gain, its
 * separate treatment of the bass and its state while switched off. The last test takes the gain
 * stage on its own and compares it, sample by sample, with a slow but plain model of the same
 * steps. Levels are judged on settled output, or against a second limiter that heard the same
 * signal without a break.
 */
#include "Rendering.h"

#include "dsp/master/MasterLimiter.h"
#include "support/runner/ReferenceMeter.h"

#include <gtest/gtest.h>

#include <numeric>

namespace brv::test
{
namespace
{
/** Kick, bass, a bright chord, snare and hats, at a fast tempo and near full scale. */
Buffer denseMix (double rate, double seconds)
{
    const auto length = juce::roundToInt (seconds * rate);
    // The two extra samples are needed because the mix reads up to h[2] at the last index.
    const auto hiss = noise (1.0, length + 2);

    return generate (
        length, 2,
        [&] (int channel, int i)
        {
            const auto t = i / rate;
            const auto wave = [] (double cycles) { return std::sin (juce::MathConstants<double>::twoPi * cycles); };
            const auto decay = [t] (double period, double time) { return std::exp (-std::fmod (t, period) / time); };
            const auto* h = hiss.getReadPointer (channel, i);
            // The falling exponential inside the phase sweeps the kick from about 188 Hz down to
            // 55 Hz. Summing neighbouring noise samples darkens the snare, while the difference
            // h[0] - h[2] removes the lows from the hats.
            auto sum = 0.5 * decay (0.25, 0.06) * wave (55.0 * std::fmod (t, 0.25) - 2.0 * decay (0.25, 0.015))
                       + 0.2 * wave (82.4 * t) + 0.12 * decay (0.375, 0.05) * (h[0] + 2.0 * h[1] + h[2])
                       + 0.06 * decay (0.0625, 0.02) * (h[0] - h[2]);

            // The highest partial lies near 7.9 kHz, below half of each rate used here. The
            // channel number shifts one note by 1 Hz, so the two sides differ.
            for (int partial = 1; partial <= 16; ++partial)
                sum += 0.06 / partial * (wave ((329.6 + channel) * partial * t) + wave (493.9 * partial * t));

            return sum;
        });
}

TEST (MasterLimiter, HoldsSamplesAndTruePeakToTheCeilingOnHardDrivenMusic)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto music = denseMix (rate, 0.6);

        for (const auto& [ceilingDb, thresholdDb] : { std::pair (-1.0f, -12.0f), std::pair (-0.1f, -20.0f) })
        {
            const auto output = render<MasterLimiter> ({ true, ceilingDb, thresholdDb }, music, rate);
            EXPECT_LE (peakDb (output), ceilingDb + 1.0e-5);
            // Works in both directions: the true peak may neither pass the ceiling by much nor
            // stay far below it.
            EXPECT_NEAR (referenceReading (output, rate).truePeakDb, ceilingDb, 0.3) << rate << " Hz";
            EXPECT_GT (rmsDb (output), rmsDb (music) + 3.0);
        }
    }
}

TEST (MasterLimiter, RaisesTheThresholdToTheCeilingWithinTheirRanges)
{
    // The input is at -40 dB, so adding 40 gives the gain alone, which is the ceiling minus the
    // threshold after both have been held to their ranges. Unlimited, the last two pairs would
    // give 31 and -2 dB instead of 17 and 0.
    const auto gainDb = [] (float ceilingDb, float thresholdDb) {
        return lastSampleDb (render<MasterLimiter> ({ true, ceilingDb, thresholdDb }, constant (0.01, 500))) + 40.0;
    };

    EXPECT_NEAR (gainDb (-1.0f, -6.0f), 5.0, 0.001);
    EXPECT_NEAR (gainDb (-9.0f, -40.0f), 17.0, 0.001);
    EXPECT_NEAR (gainDb (3.0f, 5.0f), 0.0, 0.001);
}

TEST (MasterLimiter, TurnsDownTheBassAloneAndReportsGainAndClipping)
{
    MasterLimiter limiter;
    limiter.prepare (masterRate);
    // A constant of 1.5 stands in the low band, and a faint tone with eight samples per cycle, 6
    // kHz, in the band above.
    const auto input = generate (
        24000, 2, [] (int, int i) { return 1.5 + 0.0001 * std::sin (i * juce::MathConstants<double>::pi / 4.0); });
    const auto output = tail (run (limiter, { true, 0.0f, 0.0f }, input), 4800);

    // The low band arrives at the ceiling, where the clipper's curve is at tanh 1 and has the slope 1 - tanh² 1.
    const auto clipped = 0.6 + 0.4 * std::tanh (1.0);
    EXPECT_NEAR (peakDb (output), toDb (clipped), 0.002);
    // The tone is lowered only by the clipper's slope of about 0.42, or -7.5 dB. Turning down the
    // whole signal by 1.5 would cost it another 3.5 dB.
    EXPECT_NEAR (toneDb (output, 6000.0, masterRate), toDb (0.0001 * (1.0 - std::pow (std::tanh (1.0), 2))), 0.05);
    // The reduction is reported as a positive number, here about 4.39 dB, and includes what the
    // clipper takes off.
    EXPECT_NEAR (limiter.gainReductionDb.load(), toDb (1.5 / clipped), 0.005);
}

TEST (MasterLimiter, KeepsListeningWhileOff)
{
    const auto input = noise (1.0, 2000);
    MasterLimiter limiter;
    limiter.prepare (masterRate);

    run (limiter, { false, -1.0f, -10.0f }, slice (input, 0, 1000));
    EXPECT_EQ (limiter.gainReductionDb.load(), 0.0f);
    // The delay, the band filters and the gain must all have kept up while off, or the second half
    // would differ from that of a limiter which was on throughout.
    EXPECT_LE (differenceDb (tail (render<MasterLimiter> ({ true, -1.0f, -10.0f }, input), 1000),
                             run (limiter, { true, -1.0f, -10.0f }, tail (input, 1000))),
               -300.0);
}

TEST (LimiterGainStage, MatchesAPlainReleaseHoldAndAverages)
{
    constexpr std::size_t hold = 118, average = 48;
    LimiterGainStage<hold, average, 2> stage;
    stage.prepare (masterRate, 0.003);

    // Starting with full windows of ones makes the look back from the end valid from the first
    // step.
    std::vector<double> released (hold, 1.0), held (average, 1.0), averaged (average, 1.0);
    const auto meanOfLast = [] (const auto& values)
    { return std::accumulate (values.end() - average, values.end(), 0.0) / average; };
    juce::Random random (1);

    for (int i = 0; i < 5000; ++i)
    {
        const auto target = random.nextInt (100) == 0 ? random.nextFloat() : 1.0f;
        // The gain recovers towards 1 with a time constant of 144 samples, 3 ms at 48 kHz, but
        // drops to a lower target at once. The hold then takes the lowest of the last 118 values,
        // and two means of 48 in a row smooth the result. Each step must be appended before the
        // next one reads it.
        released.push_back (std::min<double> (1.0 - (1.0 - released.back()) * std::exp (-1.0 / 144.0), target));
        held.push_back (*std::min_element (released.end() - hold, released.end()));
        averaged.push_back (meanOfLast (held));
        ASSERT_NEAR (stage.process ({ target }, 1)[0], meanOfLast (averaged), 1.0e-6) << i;
    }
}
} // namespace
} // namespace brv::test
