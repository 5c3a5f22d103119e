/*
 * Runs a calibration through the whole processor with a synthetic voice and checks what it leaves
 * in the settings. A run goes startCalibration, audio, finishCalibration, which closes the level
 * phase and opens the tone phase, then more audio and applyCalibrationMeasurement. Both phases
 * change settings while they last, so most tests compare a settingsOf map from before the run with
 * the state after it. The fixture brings the processor into a phase, and its expectIdleWith checks
 * that no run is active as well as the settings. The last two tests use the list of fitted
 * parameters and the level measurement on their own.
 */
#include "support/runner/AllocationTrap.h"
#include "support/runner/Settings.h"
#include "support/signals/MessageLoop.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace brv::test
{
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int vocalChain = 7;
constexpr double referenceDb = -26.3;

/** Syllables on a low note, with pauses between them. The harmonics follow the target profile, except that they are
    3 dB too strong below 300 Hz and 9 dB too weak above 2.8 kHz. `levelDb` is the RMS level of the syllables. */
Buffer dullVoice (double levelDb, double seconds = 1.5)
{
    // One period is exactly one block, 48000 / 512 = 93.75 Hz. The buffer therefore repeats
    // without a seam, and each sounding block has the same level.
    constexpr double pitchHz = rate / blockSize;
    auto period = silence (blockSize, 1);
    // The fixed seed makes the voice the same on every call, so results of separate runs can be
    // compared.
    juce::Random phases (1);

    for (int harmonic = 1; harmonic * pitchHz < 17000.0; ++harmonic)
    {
        const auto hz = harmonic * pitchHz;
        // Third-octave bands counted from 100 Hz. The 93.75 Hz fundamental gives -0.28 and so band
        // 0, 187.5 Hz gives 2.72 and so band 3, and the top harmonic at 16968.75 Hz gives 22.2 and
        // so band 22.
        const auto band = std::clamp (juce::roundToInt (3.0 * std::log2 (hz / 100.0)), 0, 22);
        const auto flawDb = hz < 300.0 ? 3.0 : hz > 2800.0 ? -9.0 : 0.0;
        // Higher bands are wider and hold more harmonics. Dividing by the square root of the
        // harmonic number evens that out, so that the power of a band follows the target.
        const auto amplitude =
            std::pow (10.0, (toneMatchTarget[static_cast<size_t> (band)] + flawDb) / 20.0) / std::sqrt (harmonic);
        const auto phase = phases.nextDouble();

        for (int i = 0; i < blockSize; ++i)
            period.addSample (0, i,
                              static_cast<float> (
                                  amplitude * std::sin (juce::MathConstants<double>::twoPi * (hz * i / rate + phase))));
    }

    const auto gain = std::pow (10.0, (levelDb - rmsDb (period)) / 20.0);

    // Of every 30 blocks 25 sound and 5 are silent. The default 1.5 s round to 141 blocks, of
    // which 121 sound, while 0.2 s are 19 blocks without a pause.
    return generate (juce::roundToInt (seconds * pitchHz) * blockSize, 2,
                     [&] (int, int i)
                     { return i / blockSize % 30 < 25 ? gain * period.getSample (0, i % blockSize) : 0.0; });
}

double distanceFromTargetDb (const Buffer& audio)
{
    ToneProfileMeter meter;
    meter.prepare (rate);
    meter.process (audio.getReadPointer (0), audio.getReadPointer (1), audio.getNumSamples());

    const auto profile = meter.getRelativeProfile().value();
    auto sum = 0.0;

    for (size_t band = 0; band < numToneBands; ++band)
        sum += juce::square (profile.db[band] - toneMatchTarget[band]);

    // The root mean square of the gaps, so one band that is far off weighs more than several that
    // are slightly off.
    return std::sqrt (sum / numToneBands);
}

class Calibration : public testing::Test
{
protected:
    Calibration()
    {
        // Program numbers lie one above the preset index that startCalibration takes.
        processor.setCurrentProgram (vocalChain + 1);
        processor.prepareToPlay (rate, blockSize);
    }

    Buffer play (const Buffer& audio)
    {
        juce::MidiBuffer midi;
        return inBlocks (audio, blockSize, [&] (Buffer& block) { processor.processBlock (block, midi); });
    }

    // With a voice to hear, this ends in the tone phase, so the next play() already feeds the tone
    // measurement.
    void runLevelPhase (double louderByDb)
    {
        processor.startCalibration (vocalChain);
        play (dullVoice (referenceDb + louderByDb, 0.2));
        processor.finishCalibration();
    }

    /** With no thresholds moved, so that the settings from before the run remain the user's. */
    void enterPhase (bool tonePhase)
    {
        if (tonePhase)
            runLevelPhase (0.4);
        else
            processor.startCalibration (vocalChain);

        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ (calibration.tonalMeasureActive(), tonePhase);
        ASSERT_NE (calibration.calibrationListening(), tonePhase);
    }

    void expectIdleWith (const std::map<std::string, float>& expected)
    {
        EXPECT_FALSE (calibration.calibrationListening() || calibration.tonalMeasureActive());

        // at() throws for an id that the map lacks, so `expected` has to start as a full
        // settingsOf map.
        for (const auto& [id, value] : settingsOf (processor))
            EXPECT_NEAR (value, expected.at (id), 1.0e-3f) << id;
    }

    BrimvaleAudioProcessor processor;
    // Both references point into the processor, so they are declared after it: members are
    // initialised in the order of declaration.
    Parameters& parameters = processor.parameters;
    const PresetCalibration& calibration = processor.calibration;
};
} // namespace

TEST_F (Calibration, MovesTheThresholdsAndBringsADullVoiceNearerToTheTarget)
{
    const auto voice = dullVoice (referenceDb + 6.0);
    // A louder voice raises the band thresholds but lowers this one, here by the whole 6 dB from
    // 10 to 4.
    parameters.set (ids::mcomp_thr, 10.0f);
    auto expected = settingsOf (processor);

    runLevelPhase (6.0);
    // This play does two jobs: it feeds the tone measurement, and its output shows the distance
    // from the target while the fitted gains are still flat.
    const auto flatDb = distanceFromTargetDb (play (voice));
    // The pauses do not count: 121 sounding blocks of 512 samples are 1.29 s.
    EXPECT_NEAR (calibration.tonalMeasuredSeconds(), 1.3, 0.1);
    processor.applyCalibrationMeasurement();
    const auto matchedDb = distanceFromTargetDb (play (voice));

    const std::map<std::string, float> thresholds { { "band0_thresh", -33.9f }, { "band1_thresh", -29.7f },
                                                    { "band4_thresh", -28.0f }, { "band6_thresh", -13.2f },
                                                    { "band7_thresh", -19.0f }, { "mcomp_thr", 4.0f } };

    for (const auto& [id, value] : thresholds)
        expected[id] = value;

    const auto fitted = settingsOf (processor);
    // Copied before the loop below overwrites the fitted entries, so it pairs the moved thresholds
    // with the preset's own gains.
    const auto presetGains = expected;

    for (const auto& [id, low, high] : { std::tuple ("band0_gain", -3.0f, 0.0f),
                                         { "band1_gain", -3.0f, 0.0f },
                                         { "band8_gain", -3.0f, 3.0f },
                                         { "ih2_drive", 0.16f, 0.35f },
                                         { "ih3_drive", 0.61f, 1.0f } })
    {
        // A fitted value inside its range becomes its own expectation and passes. One outside is
        // compared with the nearest limit and fails: -3.5 against -3.0, for example.
        expected[id] = std::clamp (fitted.at (id), low, high);
    }

    expectIdleWith (expected);

    // Puts back just the fitted parameters, so that the last comparison shows what the fit gains
    // over the preset with the same thresholds.
    for (const auto& change : buildCalibrationChanges (parameters))
        parameters.set (change.id, presetGains.at (change.id.text().toStdString()));

    const auto presetDb = distanceFromTargetDb (play (voice));
    EXPECT_LT (matchedDb, presetDb - 0.1);
    EXPECT_LT (matchedDb, flatDb - 1.0);
}

TEST_F (Calibration, LimitsTheShiftAndKeepsItWhenTheTonePhaseIsCancelled)
{
    parameters.set (ids::active_bands, 1);
    auto expected = settingsOf (processor);
    // The voice is 35 dB too loud but the shift stops at 30. Bands beyond the one active band keep
    // their thresholds.
    expected["band0_thresh"] += 30.0f;

    runLevelPhase (35.0);
    processor.cancelCalibration();
    expectIdleWith (expected);
}

TEST_F (Calibration, RestartsTheLongTermSpectrumOnlyWhenItMovesThresholds)
{
    processor.editorOpen = true;
    play (dullVoice (referenceDb, 0.5));

    for (const auto louderByDb : { 0.4, 0.6 })
    {
        runLevelPhase (louderByDb);
        std::vector<float> spectrum;
        processor.spectrumAnalyser.copyLongTermSpectrum (spectrum);
        // A maximum at the floor means that every bin is empty. The audio of the level phase went
        // in before finishCalibration, so only a restart can empty it.
        EXPECT_EQ (std::ranges::max (spectrum) == SpectrumAnalyser::floorDb, louderByDb > 0.5);
    }
}

TEST_F (Calibration, PutsEverythingBackWhenItIsCancelledOrHearsTooLittle)
{
    const std::array switches { ids::ih_on,    ids::mharm_on, ids::mcomp_on, ids::mlim_on,    ids::mclip_on,
                                ids::mgate_on, ids::tape_on,  ids::space_on, bandDynOnId (4), bandSpectralId (5) };

    for (const auto id : switches)
        parameters.set (id, true);

    const auto before = settingsOf (processor);

    const auto finish = [this] (const Buffer& audio)
    {
        play (audio);
        calibration.calibrationListening() ? processor.finishCalibration() : processor.applyCalibrationMeasurement();
    };

    const std::map<std::string, std::function<void()>> endings {
        { "cancel", [&] { processor.cancelCalibration(); } },
        { "silence", [&] { finish (silence (4096)); } },
        { "no block at all", [&] { finish (silence (0)); } },
        { "second start",
          [&]
          {
              // The second start finds settings that the first one has already changed. Cancelling
              // must still lead back to those from before the first.
              processor.startCalibration (vocalChain);
              processor.cancelCalibration();
          } },
    };

    for (const auto tonePhase : { false, true })
    {
        for (const auto& [name, end] : endings)
        {
            SCOPED_TRACE (name + (tonePhase ? " in the tone phase" : " in the level phase"));

            // An earlier run leaves measurements behind that this one must not use.
            if (name == "no block at all")
            {
                enterPhase (true);
                play (dullVoice (referenceDb));
                processor.cancelCalibration();
            }

            enterPhase (tonePhase);

            // The level phase turns all these processors off, and the tone phase has them on
            // again.
            for (const auto id : switches)
                EXPECT_EQ (parameters.isOn (id), tonePhase) << id.text();

            // The level phase leaves the preset's -2 dB in place; the tone phase measures with
            // this gain flat.
            EXPECT_NEAR (parameters.get (bandGainId (0)), tonePhase ? 0.0f : -2.0f, 1.0e-3f);
            end();
            expectIdleWith (before);
        }
    }

    enterPhase (true);
    // 0.9 s are 84 blocks, of which 74 sound. That is only 0.79 s of voice, too little for a fit.
    finish (dullVoice (referenceDb, 0.9));
    expectIdleWith (before);
}

TEST_F (Calibration, GivesABandThatLeavesTheFitItsGainBack)
{
    enterPhase (true);
    play (dullVoice (referenceDb));
    // Moving the band in mid-run takes it out of the fit. It must get the preset's 1.5 dB back and
    // not stay flat, while the drive is fitted as usual.
    parameters.set (bandFreqId (8), 5000.0f);
    processor.applyCalibrationMeasurement();

    EXPECT_NEAR (parameters.get (bandGainId (8)), 1.5f, 1.0e-3f);
    EXPECT_GT (parameters.get (ihDriveId (3)), 0.6f);
}

TEST_F (Calibration, EndsWithoutATraceWhenOtherSettingsAreLoaded)
{
    BrimvaleAudioProcessor other;
    randomiseSettings (other, 1);
    const auto chunk = saveChunk (other);
    processor.state.setSlot (ABSlot::b, other.state.copyLiveState());

    // The project is loaded on a thread of its own; the join makes sure that the load is over
    // before anything is checked.
    const std::map<std::string, std::function<void()>> loads {
        { "project", [&] { std::thread ([&] { loadChunk (processor, chunk); }).join(); } },
        { "slot", [&] { processor.recallABSlot (ABSlot::b); } },
        { "preset", [&] { processor.setCurrentProgram (1); } },
    };

    for (const auto tonePhase : { false, true })
    {
        for (const auto& [name, load] : loads)
        {
            SCOPED_TRACE (name + (tonePhase ? " in the tone phase" : " in the level phase"));
            processor.setCurrentProgram (vocalChain + 1);
            enterPhase (tonePhase);
            // At 6 dB above the reference, a measurement that survived the load would move the
            // thresholds in the calls below.
            play (dullVoice (referenceDb + 6.0, 0.1));

            load();
            const auto loaded = settingsOf (processor);
            expectIdleWith (loaded);

            processor.finishCalibration();
            processor.applyCalibrationMeasurement();
            processor.cancelCalibration();
            expectIdleWith (loaded);
        }
    }
}

TEST_F (Calibration, AProjectSavedDuringARunHoldsTheUsersSettings)
{
    const auto before = settingsOf (processor);

    for (const auto tonePhase : { false, true })
    {
        enterPhase (tonePhase);
        // Loading ends the run, so what remains is what the chunk held: the settings from before
        // the run, without its temporary changes.
        loadChunk (processor, saveChunk (processor));
        expectIdleWith (before);
    }
}

TEST_F (Calibration, IsOfferedOnlyForAPresetWithAReferenceLevel)
{
    const auto before = settingsOf (processor);

    for (const auto presetIndex : { -1, 3, 8 })
    {
        processor.startCalibration (presetIndex);
        expectIdleWith (before);
    }

    // -99 stands for a preset without a reference level.
    EXPECT_EQ (presetCalibrationLevelDb (-1), -99.0f);
    EXPECT_EQ (presetCalibrationLevelDb (12), -26.3f);
}

TEST_F (Calibration, RunsBesideAnAudioThreadThatAllocatesNothing)
{
    const auto voice = dullVoice (referenceDb + 6.0, 0.25);
    processor.editorOpen = true;
    play (voice);

    // Declared before the thread, which is therefore stopped and joined first. It is atomic
    // because the test reads it while the thread still adds to it.
    std::atomic<long> allocations { 0 };

    const std::jthread audioThread (
        [&] (std::stop_token stop)
        {
            Buffer block (2, blockSize);
            juce::MidiBuffer midi;

            while (! stop.stop_requested())
            {
                // processBlock works in place, so the block is refilled each time. It is always
                // the first period of the voice, which gives a steady tone without pauses.
                for (int channel = 0; channel < 2; ++channel)
                    block.copyFrom (channel, 0, voice, channel, 0, blockSize);

                allocations += countAllocations ([&] { processor.processBlock (block, midi); });
            }
        });

    processor.startCalibration (vocalChain);
    // One block is enough, since each holds a whole period and so has the level of the voice.
    ASSERT_TRUE (runMessagesUntil ([&] { return calibration.calibrationSampleCount() > 0; }));
    processor.finishCalibration();
    ASSERT_TRUE (runMessagesUntil ([&] { return calibration.tonalMeasuredSeconds() >= 1.0f; }));
    processor.applyCalibrationMeasurement();

    EXPECT_NEAR (parameters.get (bandThreshId (4)), -28.0f, 1.0e-3f);
    EXPECT_GT (parameters.get (ihDriveId (3)), 0.6f);
    EXPECT_EQ (allocations, 0);
}

TEST (CalibrationChanges, AreTheStaticLowBandsOfTheMainZoneAndTheEdgeDrives)
{
    BrimvaleAudioProcessor processor;
    processor.parameters.set (ids::ih_on, true);
    const auto changes = buildCalibrationChanges (processor.parameters);

    const struct
    {
        ParamId id;
        float atLowest, atHighest;
    } expected[] = { { bandGainId (0), -3.0f, 3.0f },
                     { bandGainId (1), -3.0f, 3.0f },
                     { ihDriveId (2), 0.1f, 0.35f },
                     { ihDriveId (3), 0.5f, 1.0f } };

    // Must stop the test on a mismatch, because the loop indexes both lists by the same number.
    ASSERT_EQ (changes.size(), std::size (expected));

    for (size_t i = 0; i < changes.size(); ++i)
    {
        EXPECT_EQ (changes[i].id, expected[i].id);
        EXPECT_FLOAT_EQ (changes[i].valueFor (changes[i].move.minGain), expected[i].atLowest);
        EXPECT_FLOAT_EQ (changes[i].valueFor (changes[i].move.maxGain), expected[i].atHighest);
    }
}

TEST (LevelMeasurement, AveragesThePowerOfTheBlocksWithinTwentyDecibelsOfTheLoudest)
{
    LevelMeasurement measurement;
    measurement.start();

    // Each block is constant, so its level is exactly `db`. The loudest is -10.5, which puts the
    // limit at -30.5: that block still counts, the one at -31.5 does not. The mean power of the
    // remaining three is about -13.5 dB.
    for (const auto db : { -50.1, -31.5, -10.5, -30.5, -13.5 })
        measurement.feed (generate (100, 2, [&] (int, int) { return std::pow (10.0, db / 20.0); }));

    const auto meanPower = (std::pow (10.0, -1.05) + std::pow (10.0, -3.05) + std::pow (10.0, -1.35)) / 3.0;
    EXPECT_NEAR (measurement.levelDb().value(), 10.0 * std::log10 (meanPower), 0.001);
    // Four of the five blocks are counted as heard, though only three enter the average.
    EXPECT_EQ (measurement.sampleCount(), 400);
}
} // namespace brv::test
