/*
 * Drives the gate with steady levels, tones and drum strokes and reads its gain from the output,
 * the gain meter or the history. The plain gate is judged by thresholds and times, the de-bleed
 * mode by how it treats strokes of different strength and by its latency, and learning by the hits
 * it hands over. The fixture's gate keeps its state between calls to play, so the order of the
 * steps inside a test matters; start prepares it anew.
 */
#include "dsp/input/DrumGate.h"

#include "support/runner/AllocationTrap.h"
#include "support/signals/Drums.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
constexpr double rate = 48000.0;
constexpr int samplesPerMs = 48;
constexpr float noteHz = 100.0f;
// The latency of de-bleed for noteHz at rate, so it must change with either of them.
constexpr int lookahead = 576;

constexpr GateSettings plain { .thresholdDb = -40.0f, .hysteresisDb = 6.0f, .rangeDb = -60.0f, .on = true };
constexpr GateSettings deBleed { .deBleedOn = true, .deBleedAmountDb = 24.0f, .deBleedFreqHz = 1000.0f };

// A constant value instead of a tone, so the peak of a single sample is already the level.
Buffer steady (double db, int ms)
{
    return generate (ms * samplesPerMs, 2, [&] (int, int) { return std::pow (10.0, db / 20.0); });
}

class DrumGateTest : public testing::Test
{
protected:
    // The first trigger call has learning off, so asking for learning is a change from off to on
    // even when the gate was learning before.
    void start (const GateSettings& settings, float learnedLevel = 0.0f, bool learning = false)
    {
        gate.prepare (rate);
        gate.setParameters (settings);
        gate.setDrumTrigger (noteHz, false, learnedLevel, -20.0f);
        gate.setDrumTrigger (noteHz, learning, learnedLevel, -20.0f);
    }

    // Counts allocations around the processing of each block, so every test that plays audio also
    // fails if the gate allocates there.
    Buffer play (const Buffer& audio, int blockSize = 512)
    {
        return inBlocks (audio, blockSize,
                         [this] (Buffer& block) { EXPECT_EQ (countAllocations ([&] { gate.process (block); }), 0); });
    }

    /** Plays a steady level and returns the gain on its last sample. */
    double gainDbAfter (double levelDb, int ms) { return peakDb (tail (play (steady (levelDb, ms)), 1)) - levelDb; }

    DrumGate gate;
};
} // namespace

TEST_F (DrumGateTest, PlainGateOpensAtTheThresholdAndClosesBelowTheHysteresis)
{
    // The closing level is the threshold less the 6 dB of hysteresis, but neither level goes below
    // -80 dB: -77 would close at -83 and is held at -80, and -90 both opens and closes at -80.
    const struct
    {
        float thresholdDb;
        double opensAtDb, closesAtDb;
    } cases[] = { { -40.0f, -40.0, -46.0 }, { -77.0f, -77.0, -80.0 }, { -90.0f, -80.0, -80.0 } };

    for (const auto& [thresholdDb, opensAtDb, closesAtDb] : cases)
    {
        SCOPED_TRACE (thresholdDb);
        auto settings = plain;
        settings.thresholdDb = thresholdDb;
        start (settings);

        // A second far below the threshold shuts the gate first. Each later line starts from the
        // state the one before it left: 0.1 dB over the closing level keeps the gate open only
        // because it was open already.
        EXPECT_NEAR (gainDbAfter (-100.0, 1000), -60.0, 0.01);
        EXPECT_NEAR (gainDbAfter (opensAtDb - 0.1, 300), -60.0, 0.01);
        EXPECT_NEAR (gate.gainReductionDb.load(), -60.0, 0.01);
        EXPECT_NEAR (gainDbAfter (opensAtDb + 0.1, 300), 0.0, 0.01);
        EXPECT_NEAR (gainDbAfter (closesAtDb + 0.1, 500), 0.0, 0.01);
        EXPECT_NEAR (gainDbAfter (closesAtDb - 0.1, 1000), -60.0, 0.01);
    }
}

TEST_F (DrumGateTest, PlainGateHoldsThenReleasesFasterAtAHigherRatioAndAttacksInItsTime)
{
    // An exponential fall loses 8.69 dB per time constant, which makes the release a straight line
    // in decibels.
    const auto dbPerTimeConstant = toDb (std::exp (-1.0));

    // The speeds fit 1 + 6 * (1 - 1 / ratio): 1 for ratio 1, 4 for ratio 2 and practically 7 for a
    // million.
    for (const auto& [ratio, speed] : { std::pair (1.0f, 1.0), std::pair (2.0f, 4.0), std::pair (1.0e6f, 7.0) })
    {
        SCOPED_TRACE (ratio);
        start ({ .attackMs = 20.0f, .holdMs = 50.0f, .releaseMs = 400.0f, .ratio = ratio, .on = true });

        // The gate starts open, so the first 50 ms at a low level use up the hold exactly and the
        // release is timed from here. After 100 ms of it, ratio 2 should stand at -8.69 * 4 * 100
        // / 400 = -8.69 dB.
        EXPECT_NEAR (gainDbAfter (-70.0, 50), 0.0, 0.001);
        EXPECT_NEAR (gainDbAfter (-70.0, 100), dbPerTimeConstant * speed * 100.0 / 400.0, 0.02);
        EXPECT_NEAR (gainDbAfter (-70.0, 8000), -80.0, 0.01);
        // One attack time after being shut at -80 dB the gain is about 0.632, or -3.98 dB. The
        // tiny gain it rises from is within the tolerance.
        EXPECT_NEAR (gainDbAfter (0.0, 20), toDb (1.0 - std::exp (-1.0)), 0.01);
    }
}

TEST_F (DrumGateTest, HistoryShowsInputOutputAndGain)
{
    // The write position is 0 after a full round, so this asks for entry -1 and relies on entryAt
    // to wrap to the last one.
    const auto newest = [this] { return gate.history.entryAt (gate.history.historyWritePos() - 1); };
    // One cycle lasts 128 samples, the span of one history entry, so an entry sees both peaks. The
    // length fills the ring exactly once.
    const auto input = sine (rate / 128.0, 0.001, rate, 128 * GateHistory::numEntries);

    start ({});
    EXPECT_EQ (differenceDb (input, play (input)), toDb (0.0));
    EXPECT_EQ (gate.history.historyWritePos(), 0);
    EXPECT_FLOAT_EQ (newest().minOut, -0.001f);
    EXPECT_FLOAT_EQ (newest().maxOut, 0.001f);
    EXPECT_EQ (newest().meanGainDb, 0.0f);

    // The sine peaks at -60 dB, too low to open either gate, so the expected gains are those of a
    // shut gate: -60 dB for plain and -80 dB for de-bleed.
    for (const auto& [settings, gain] : { std::pair (plain, 1.0e-3), std::pair (deBleed, 1.0e-4) })
    {
        gate.setParameters (settings);
        play (input);
        EXPECT_NEAR (newest().minIn, -0.001, 1.0e-6);
        EXPECT_NEAR (newest().maxIn, 0.001, 1.0e-6);
        EXPECT_NEAR (toDb (newest().maxOut / newest().maxIn), toDb (gain), 1.5);
        EXPECT_NEAR (newest().meanGainDb, toDb (gain), 0.01);
    }
}

TEST_F (DrumGateTest, DeBleedDelaysByThePeriodOfAnyNoteFromTheFirstPreparationOn)
{
    start (deBleed);

    // The latencies fit one period of the note plus 96 samples: 480 + 96 = 576 at 100 Hz. For 20
    // Hz and 900 Hz they are 960 + 96 and 160 + 96, the periods of 50 Hz and 300 Hz, so notes
    // outside that range are held at its ends.
    for (const auto& [note, latency] : { std::pair (100.0f, 576), std::pair (20.0f, 1056), std::pair (900.0f, 256) })
    {
        gate.setDrumTrigger (note, false, 0.0f, 0.0f);
        EXPECT_EQ (gate.latencySamples(), latency);

        // Learning keeps the delay and lifts the gate.
        gate.setDrumTrigger (150.0f, true, 0.0f, 0.0f);
        // By the same sum 150 Hz would need 320 + 96 = 416 samples, so an unchanged latency shows
        // that the new note does not move the delay while learning.
        const auto input = noise (0.5, 4096);
        EXPECT_EQ (differenceDb (input, play (input), latency), toDb (0.0));
        EXPECT_EQ (gate.latencySamples(), latency);
    }

    gate.setParameters (plain);
    EXPECT_EQ (gate.latencySamples(), 0);
}

TEST_F (DrumGateTest, DeBleedPassesFullHitsShelvesWeakOnesAndShutsOutTheRest)
{
    // The treble of a weak stroke drops by the 24 dB of deBleedAmountDb, and a shut gate adds its
    // -80 dB to that, giving -104 dB. The hi-hat has no note gain to check. The gate is not
    // restarted between cases, so their order is part of the test.
    const struct
    {
        const char* name;
        Buffer stroke;
        std::optional<double> noteGainDb;
        double trebleGainDb;
    } cases[] = { { "full", tom (noteHz, 0.5, rate), 0.0, 0.0 },
                  { "weak", tom (noteHz, 0.1, rate), 0.0, -24.0 },
                  { "below the threshold", tom (noteHz, 0.03, rate), -80.0, -104.0 },
                  { "another drum", hiHat (0.5, rate), std::nullopt, -104.0 } };

    // The first case sets the tracked level, which stands in for a learned one.
    for (const auto learnedLevel : { 0.4f, 0.0f })
    {
        start (deBleed, learnedLevel);

        for (const auto& [name, stroke, noteGainDb, trebleGainDb] : cases)
        {
            SCOPED_TRACE (testing::Message() << name << ", learned level " << learnedLevel);
            auto track = silence (1000 * samplesPerMs);
            const auto onset = place (track, stroke, 0.01, rate);
            const auto in = slice (track, onset, 30 * samplesPerMs);
            // The output window starts later by the lookahead, so both windows hold the same 30 ms
            // of the stroke, three full periods of the note.
            const auto out = slice (play (track), onset + lookahead, 30 * samplesPerMs);
            const auto gainAt = [&] (double hz) { return toneDb (out, hz, rate) - toneDb (in, hz, rate); };

            if (noteGainDb)
            {
                EXPECT_NEAR (gainAt (noteHz), *noteGainDb, 1.0);
            }

            EXPECT_NEAR (gainAt (10000.0), trebleGainDb, 1.0);
        }
    }
}

TEST_F (DrumGateTest, DeBleedClosesByFortyDecibelsInItsWindow)
{
    auto settings = deBleed;
    settings.deBleedWindowMs = 120.0f;
    start (settings);

    const auto stroke = tom (noteHz, 0.5, rate);
    // Blocks of one sample tie each gain reading to a single moment of the stroke.
    play (slice (stroke, 0, 100 * samplesPerMs), 1);
    const auto closingDb = gate.gainReductionDb.load();
    play (slice (stroke, 100 * samplesPerMs, 60 * samplesPerMs), 1);

    // The gate must already be closing at the first reading, or part of the next 60 ms would still
    // be open time. From there, 60 of the 120 ms in the window take half of the 40 dB, hence -20
    // dB.
    EXPECT_LT (closingDb, -1.0f);
    EXPECT_NEAR (gate.gainReductionDb.load() - closingDb, -20.0f, 0.2f);
}

TEST_F (DrumGateTest, OutputDoesNotDependOnBlocksOrChannelCount)
{
    auto mono = noise (0.002, 700 * samplesPerMs, 1);
    place (mono, tom (noteHz, 0.5, rate), 0.2, rate);
    place (mono, snare (0.2, rate), 0.23, rate);
    // Both channels carry the mono signal, so a correct stereo run has the same first channel as
    // the mono run.
    const auto stereo = generate (mono.getNumSamples(), 2, [&] (int, int i) { return mono.getSample (0, i); });

    for (const auto& settings : { plain, deBleed })
    {
        const auto render = [&] (const Buffer& input, int blockSize)
        {
            // Each render starts the gate anew; state left by the previous render would show up as
            // a difference.
            start (settings);
            const auto output = play (input, blockSize);
            return generate (output.getNumSamples(), 1, [&] (int, int i) { return output.getSample (0, i); });
        };

        const auto reference = render (stereo, 4096);
        EXPECT_LT (differenceDb (reference, render (stereo, 1)), -100.0);
        EXPECT_LT (differenceDb (reference, render (mono, 37)), -100.0);
    }
}

TEST_F (DrumGateTest, LearningHandsOverOneHitAtATime)
{
    const auto loud = tom (noteHz, 0.5, rate);
    start (deBleed, 0.0f, true);

    // A recording lasts 12000 samples, 250 ms, so the 300 ms of silence would be enough to
    // complete one had the hi-hat started it.
    play (hiHat (0.003, rate));
    play (silence (300 * samplesPerMs));
    EXPECT_FALSE (gate.hits.take()) << "too quiet";

    play (loud);
    // A second hit arrives while the first still waits to be taken. The peak check below shows
    // that the loud one was kept.
    play (tom (noteHz, 0.1, rate));

    // The waiting hit outlasts a new preparation, and the recording that was under way does not.
    play (slice (loud, 0, 200 * samplesPerMs));
    // The new rate must not touch the waiting hit, which still reports 48000 Hz. The stroke before
    // it was cut at 200 ms, short of a full recording.
    gate.prepare (8000.0);
    const auto hit = gate.hits.take();
    play (silence (300 * samplesPerMs));
    // The hit was taken above, so anything found here could only come from the interrupted
    // recording.
    EXPECT_FALSE (gate.hits.take());

    ASSERT_TRUE (hit);
    ASSERT_EQ (hit->left.size(), 12000u);
    EXPECT_EQ (hit->sampleRate, rate);
    EXPECT_NEAR (hit->peakDb, peakDb (loud), 0.01);
    // Looks for the recording sample by sample in the right channel of the stroke. In a range of
    // 12010 samples a match of 12000 can start at sample 10 at the latest, so this also limits how
    // late the recording may begin.
    EXPECT_NE (
        std::search (loud.getReadPointer (1), loud.getReadPointer (1, 12010), hit->right.begin(), hit->right.end()),
        loud.getReadPointer (1, 12010));
}
} // namespace brv::test
