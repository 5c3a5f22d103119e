/*
 * Plays synthetic drum strokes through a processor whose de-bleed gate learns the note and peak of
 * one drum. DrumTrack feeds the audio in blocks and calls updateDrumLearn after each, since
 * learning advances there as well as in processBlock. Learning stays active until a stroke it has
 * heard before comes again, and the result is read from learnedDrum and the gate's parameters. The
 * tests also cover what is saved with a project, how long the status shows and how bad stored
 * values are handled.
 */
#include "core/state/StateTree.h"
#include "support/runner/Settings.h"
#include "support/signals/Drums.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
/** A processor with nothing but the de-bleed gate at work, and the gate panel's timer. */
struct DrumTrack
{
    explicit DrumTrack (double sampleRate = 48000.0) : rate (sampleRate)
    {
        processor.parameters.set (ids::mgate_db_on, true);
        processor.prepareToPlay (rate, blockSize);
    }

    Buffer play (const Buffer& audio)
    {
        juce::MidiBuffer midi;

        return inBlocks (audio, blockSize,
                         [&] (Buffer& block)
                         {
                             processor.processBlock (block, midi);
                             processor.updateDrumLearn();
                         });
    }

    static constexpr int blockSize = 2048;
    // Comes before the processor so that it is set when the constructor's body prepares the
    // processor with it.
    const double rate;
    BrimvaleAudioProcessor processor;
    DrumLearning& learning = processor.drumLearning;
    const DrumsLearnSync& learned = processor.learnedDrum;
};

class LoopedTom : public testing::TestWithParam<std::tuple<double, double>>
{
};
} // namespace

TEST_P (LoopedTom, IsLearnedAndThenPassesWholeWhileTheOtherDrumsAreShutOut)
{
    const auto [noteHz, rate] = GetParam();
    const auto stroke = tom (noteHz, 0.5, rate);

    DrumTrack first (rate);
    first.processor.setDrumLearnActive (true);
    first.play (stroke);
    EXPECT_TRUE (first.learning.drumLearnActive());
    // The first stroke only offers a candidate; its repetition confirms it and ends the learning.
    first.play (stroke);

    EXPECT_FALSE (first.learning.drumLearnActive());
    EXPECT_EQ (first.learning.drumLearnStatus(), "Found drum.");
    EXPECT_NEAR (first.learned.drumNoteHz, noteHz, 0.5);
    EXPECT_NEAR (first.processor.parameters.get (ids::mgate_db_thresh), peakDb (stroke) - 8.0, 0.06);

    // What was learned must also work in the project as it is opened again.
    DrumTrack reopened (rate);
    loadChunk (reopened.processor, saveChunk (first.processor));
    EXPECT_EQ (reopened.learned.drumNoteHz, first.learned.drumNoteHz);
    EXPECT_EQ (reopened.learned.drumPeakDb, first.learned.drumPeakDb);
    EXPECT_EQ (reopened.learned.drumTriggerGain, first.learned.drumTriggerGain);

    auto kit = silence (juce::roundToInt (1.5 * rate));
    const auto firstTom = place (kit, stroke, 0.05, rate);
    const auto bleed = place (kit, hiHat (0.3, rate), 0.6, rate);
    place (kit, snare (0.2, rate), 0.75, rate);
    place (kit, hiHat (0.3, rate), 1.0, rate);
    const auto secondTom = place (kit, stroke, 1.2, rate);

    const auto output = reopened.play (kit);
    const auto latency = reopened.processor.getLatencySamples();
    const auto attackLength = juce::roundToInt (0.04 * rate);
    // The window runs from the first hi-hat to 40 ms before the second tom, about 0.56 s, so the
    // opening of the gate for that tom stays out of it.
    const auto bleedLength = secondTom - bleed - attackLength;

    // The gate starts to open 1 ms early, with a time constant of 0.5 ms.
    for (const auto onset : { firstTom, secondTom })
    {
        // After 1 ms, or two time constants, the gate is about 86 % open. The missing 14 % lie
        // some 17 dB down, which fits under the limit of 15 dB.
        const auto in = slice (kit, onset, attackLength);
        // The output lags by the reported latency, so the same stroke is found that much later.
        const auto out = slice (output, onset + latency, attackLength);
        EXPECT_NEAR (rmsDb (out), rmsDb (in), 0.05);
        EXPECT_LT (differenceDb (in, out), peakDb (in) - 15.0);
    }

    EXPECT_LT (peakDb (slice (output, bleed + latency, bleedLength)), peakDb (slice (kit, bleed, bleedLength)) - 70.0);
}

INSTANTIATE_TEST_SUITE_P (DrumLearning, LoopedTom,
                          testing::Combine (testing::Values (60.0, 110.0, 220.0), testing::Values (44100.0, 48000.0)));

TEST (DrumLearning, OnlyAClearlyLouderStrokeReplacesWhatWasLearned)
{
    DrumTrack track;
    track.processor.parameters.set (ids::mgate_db_atk, 900.0f);
    track.processor.setDrumLearnActive (true);

    track.play (tom (80.0, 0.2, track.rate));
    // A copy, because the learned peak changes as soon as a louder stroke replaces the first.
    const float firstPeakDb = track.learned.drumPeakDb;
    const auto withPeak = [&] (double noteHz, double louderByDb)
    {
        // Peak level follows amplitude, so the stroke is measured at amplitude 1 and scaled by the
        // difference. With a unit peak of 0 dB and a first peak of -14 dB, 0.7 dB louder means
        // 10^(-13.3 / 20), about 0.216.
        const auto amplitude =
            std::pow (10.0, (firstPeakDb + louderByDb - peakDb (tom (noteHz, 1.0, track.rate))) / 20.0);
        return tom (noteHz, amplitude, track.rate);
    };

    // 0.3 dB louder is not enough to replace the first stroke, while 0.7 dB below is. The 130 Hz
    // stroke is still remembered, which is why its return ends the learning later.
    track.play (withPeak (130.0, 0.3));
    EXPECT_NEAR (track.learned.drumNoteHz, 80.0, 0.5);

    track.play (withPeak (200.0, 0.7));
    EXPECT_NEAR (track.learned.drumNoteHz, 200.0, 0.5);
    // Learning has also brought the attack down from the 900 set above.
    EXPECT_EQ (track.processor.parameters.get (ids::mgate_db_atk), 250.0f);

    // A stroke that was heard before ends the learning and changes nothing, however loud it is.
    EXPECT_TRUE (track.learning.drumLearnActive());
    track.play (withPeak (130.0, 6.0));
    EXPECT_FALSE (track.learning.drumLearnActive());
    EXPECT_NEAR (track.learned.drumNoteHz, 200.0, 0.5);
}

TEST (DrumLearning, HearsNothingOfflineAndShowsItsLastStatusForThreeSeconds)
{
    DrumTrack track;
    track.processor.setNonRealtime (true);
    track.processor.setDrumLearnActive (true);
    track.play (tom (80.0, 0.5, track.rate));
    EXPECT_EQ (track.learning.drumLearnStatus(), juce::String::fromUTF8 ("Loop one hit of this drum · hunting..."));

    // The millisecond counter wraps while the status shows.
    constexpr auto stopMs = std::numeric_limits<juce::uint32>::max() - 1000;
    // Adding 3000 wraps round to 1999. Only an unsigned difference between the two times still
    // gives 3000 ms, the last moment at which the status shows.
    track.learning.setActive (false, stopMs);

    for (const auto laterMs : { 50u, 3000u, 3001u })
    {
        track.learning.update (stopMs + laterMs);
        EXPECT_EQ (track.learning.drumLearnStatus(), laterMs <= 3000 ? "No drum found." : "");
    }

    // A trigger gain of 0 means that no drum has been learned.
    EXPECT_EQ (track.learned.drumTriggerGain, 0.0f);
}

TEST (DrumLearning, AbsurdStoredValuesAreLimitedAndMissingOnesMeanNoDrum)
{
    DrumTrack track;
    const auto unlearned = saveChunk (track.processor);

    // Values out of range are pulled to a limit, such as -5 Hz to 50 Hz, so the gate still gets
    // finite numbers to work with.
    track.processor.state.setProperty (keys::drumsLearnDb, 1.0e300);
    track.processor.state.setProperty (keys::drumsNoteHz, -5.0);
    track.processor.state.setProperty (keys::drumsPeakDb, -1.0e300);
    EXPECT_TRUE (std::isfinite (track.learned.drumTriggerGain.load()));
    EXPECT_EQ (track.learned.drumNoteHz, 50.0f);
    EXPECT_TRUE (isFinite (track.play (tom (80.0, 0.5, track.rate))));

    // NaN cannot be limited, as each comparison with it is false. Both as a number and as text it
    // counts as missing and gives the defaults: no trigger, 100 Hz and 0 dB.
    for (const auto& stored : { juce::var (std::numeric_limits<double>::quiet_NaN()), juce::var ("nan") })
    {
        for (const auto& key : { keys::drumsLearnDb, keys::drumsNoteHz, keys::drumsPeakDb })
            track.processor.state.setProperty (key, stored);

        EXPECT_EQ (track.learned.drumTriggerGain, 0.0f);
        EXPECT_EQ (track.learned.drumNoteHz, 100.0f);
        EXPECT_EQ (track.learned.drumPeakDb, 0.0f);
        EXPECT_TRUE (isFinite (track.play (tom (80.0, 0.5, track.rate))));
    }

    // This chunk was saved before any drum values were stored, so loading it must give the
    // defaults too.
    loadChunk (track.processor, unlearned);
    EXPECT_EQ (track.learned.drumTriggerGain, 0.0f);
    EXPECT_EQ (track.learned.drumNoteHz, 100.0f);
    EXPECT_EQ (track.learned.drumPeakDb, 0.0f);
}
} // namespace brv::test
