/*
 * Plays a rig with nearly every stage working and checks that what a host does around the audio
 * leaves no mark on the sound: block sizes, preparations, resets, releases, bad samples, and reads
 * from an editor thread. Most tests compare two renders of the same input, one of them the plain
 * reference, so both rigs must get the same settings and the same history. The shared setup leaves
 * auto gain off, and tests that want it switch it on themselves. Where equality is exact, the two
 * paths must do identical arithmetic, not just sound alike.
 */
#include "support/runner/AllocationTrap.h"
#include "support/runner/Settings.h"
#include "support/signals/Drums.h"
#include "support/signals/Rig.h"

#include <gtest/gtest.h>

#include <thread>

namespace brv::test
{
namespace
{
/** Every stage at work, but for the auto gain, whose glide goes by blocks. */
void switchEverythingOn (Rig& rig)
{
    for (const auto id : { ids::mgate_on, ids::hp_enabled, ids::lp_enabled, ids::ih_on })
        rig.set (id, true);

    rig.set (ids::input_gain, 2);
    rig.set (ids::output_gain, -3);
    rig.set (ids::mgate_thresh, -20);
    rig.set (ihDriveId (1), 0.5);

    for (int band = 0; band < 6; ++band)
    {
        // Each of the six bands gets a different type, an octave apart: 150, 300, 600, 1200, 2400
        // and 4800 Hz.
        rig.setBand (band, static_cast<BandType> (band), 150.0f * static_cast<float> (1 << band), 4.0f);
        // The last argument is the look-ahead in milliseconds, here 0 to 2.5 in steps of 0.5, so
        // the bands need different delays.
        rig.setDynamics (band, -35, 3, 0.5f * static_cast<float> (band));
        rig.set (bandCompModelId (band), band % 5);
        // The remainders walk through the choices: bands 0 to 5 get modes 0, 1, 2, 0, 1, 2.
        rig.set (bandMsModeId (band), band % 3);
        rig.set (bandSidechainId (band), band == 2);
    }

    rig.set (ids::global_eq_style, EqStyle::american);
    rig.set (bandSpectralId (0), true);
    rig.set (bandSpecSelId (0), 0);
    // Meters and analyser are fed only while the editor is open, so this puts their work under
    // test too.
    rig->editorOpen = true;
}

struct Mode
{
    ProcessingMode mode;
    OversamplingMode oversampling = OversamplingMode::off;
    // In the block cutting test this solos bands 0 and 1 and switches on the gate's de-bleed; the
    // reset test uses it for the solo of band 1 alone.
    bool soloAndDeBleed = false;
};
} // namespace

class BlockCutting : public testing::TestWithParam<Mode>
{
};

TEST_P (BlockCutting, DoesNotChangeTheOutput)
{
    // Four channels: the main pair, then the side-chain pair that band 2 listens to.
    const auto input = noise (0.3, 6000, 4);
    // `announced` is the size promised in the preparation, `blockSize` the one really played. Each
    // call builds its own rig, so no render inherits state from another.
    const auto render = [&] (int announced, int blockSize)
    {
        Rig rig;
        switchEverythingOn (rig);
        rig.set (ids::pre_chain_order, PreChainOrder::filtersPreEqHarmonics);
        rig.set (ids::processing_mode, GetParam().mode);
        rig.set (ids::oversampling_mode, GetParam().oversampling);

        for (const auto id : { bandSoloId (0), bandSoloId (1), ids::mgate_db_on })
            rig.set (id, GetParam().soloAndDeBleed);

        rig.prepare (48000.0, announced);
        return rig.run (input, blockSize);
    };

    const auto expected = render (512, 512);
    // If the reference were silent, the comparisons below would prove nothing, so the test stops
    // here.
    ASSERT_GT (rmsDb (expected), -90.0);

    // The pairs cover single samples, blocks that do not divide the input (6000 is 162 times 37
    // and 6 more), large blocks, and blocks far larger than announced. The allowed difference is
    // relative, 120 dB below the reference's RMS.
    for (const auto& [announced, blockSize] : { std::pair { 1, 1 }, { 512, 37 }, { 4096, 4096 }, { 100, 4096 } })
        EXPECT_LT (differenceDb (expected, render (announced, blockSize)), rmsDb (expected) - 120.0) << blockSize;
}

INSTANTIATE_TEST_SUITE_P (Modes, BlockCutting,
                          testing::Values (Mode { ProcessingMode::zeroLatency },
                                           Mode { ProcessingMode::zeroLatency, OversamplingMode::x4 },
                                           Mode { ProcessingMode::zeroLatency, OversamplingMode::x8 },
                                           Mode { ProcessingMode::zeroLatency, OversamplingMode::x2, true },
                                           Mode { ProcessingMode::naturalPhase },
                                           Mode { ProcessingMode::linearPhase }));

TEST (HostBlocks, NothingIsAllocatedWithEverythingOnAndParametersMoving)
{
    Rig rig;
    switchEverythingOn (rig);
    rig.set (ids::auto_gain, true);
    // Only 128 samples are announced while the blocks below hold 300, so oversized blocks must not
    // allocate either.
    rig.prepare (48000.0, 128);
    rig->monitors.spaceListenEnabled = true;
    rig->monitors.spaceListenMode = SpaceListenMode::mid;
    // The 60 rounds play 18000 samples, so this fade of 20000 is still running in the last one.
    rig->assistFade.start (-6.0f, 20000);

    for (int round = 0; round < 60; ++round)
    {
        // Random settings nearly always solo some band, so every other round does without.
        if (round >= 12)
            randomiseSettings (*rig.processor, round);

        for (int band = 0; band < maxBands && round % 2 == 0; ++band)
            rig.set (bandSoloId (band), false);

        // These come after the random settings and override them. Oversampling holds each value
        // for two rounds (0, 0, 1, 1, 2, 2, 3, 3), while the processing mode repeats 0, 0, 0, 1,
        // 2, so the two drift against each other and meet in changing combinations.
        rig.set (ids::oversampling_mode, round / 2 % 4);
        rig.set (ids::processing_mode, std::max (0, round % 5 - 2));
        rig.set (bandGainId (0), round % 7);

        // The noise is made outside the counted call, because its own buffer would count as an
        // allocation.
        auto block = noise (0.3, 300, 4, round);
        EXPECT_EQ (countAllocations ([&] { rig.process (block); }), 0) << "round " << round;
        EXPECT_TRUE (isFinite (block)) << "round " << round;
    }
}

TEST (HostBlocks, InvalidSamplesCountAsSilenceInTheSideChainToo)
{
    auto clean = noise (0.3, 3000, 4), broken = clean;
    // The last value is finite but close to the largest float, so a test for NaN and infinity
    // alone would let it through.
    const float invalid[] { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), 3.0e38f };

    // As 3 and 4 share no factor, the twelve steps put each of the three invalid values once into
    // each of the four channels. The clean copy has a zero at the same places, which is what the
    // broken one must sound like.
    for (int i = 0; i < 12; ++i)
    {
        clean.setSample (i % 4, 100 * i, 0.0f);
        broken.setSample (i % 4, 100 * i, invalid[i % 3]);
    }

    Rig rig, reference;
    switchEverythingOn (rig);
    switchEverythingOn (reference);
    EXPECT_TRUE (rig.render (broken) == reference.render (clean));
}

TEST (HostBlocks, AnEmptyBlockChangesNothing)
{
    Rig rig, reference;

    // Both rigs need the same past, so that only the empty block can make them differ.
    for (auto* each : { &rig, &reference })
    {
        switchEverythingOn (*each);
        each->set (ids::auto_gain, true);
        each->render (noise (0.3, 2048));
    }

    Buffer empty (2, 0);
    rig.process (empty);

    // The readings are compared before more audio is played, as the next run would write new ones
    // over them.
    EXPECT_EQ (rig->bandProcessors[0].gainReductionDb.load(), reference->bandProcessors[0].gainReductionDb.load());
    EXPECT_EQ (rig->outputMeter.load().rmsLeft, reference->outputMeter.load().rmsLeft);
    EXPECT_TRUE (rig.run (noise (0.3, 1024)) == reference.run (noise (0.3, 1024)));
}

TEST (HostBlocks, TheOutputStaysInBoundsUnpreparedAndAtAnyRate)
{
    Rig rig;
    switchEverythingOn (rig);
    rig.set (ids::hp_freq, 2000);
    // At 8000 Hz and below, this band and the high pass at 2000 Hz are pushed towards or beyond
    // half the sample rate: 20000 Hz lies above 4000, and both lie above the 617 Hz of the 1234.5
    // Hz rate.
    rig.set (bandFreqId (1), 20000);
    // No preparation has been asked for yet, and the output must be bounded all the same.
    EXPECT_LT (peakDb (rig.run (noise (0.3, 2048))), 20.0);

    for (const auto rate : { 0.0, 1234.5, 8000.0, 22050.0, 384000.0 })
    {
        for (int mode = 0; mode < 3; ++mode)
        {
            rig.set (ids::processing_mode, mode);
            // A rate of zero and an announced block of zero samples are both among the cases.
            rig.prepare (rate, 0);
            const auto output = rig.run (noise (0.3, 4096));
            EXPECT_TRUE (isFinite (output) && peakDb (output) < 20.0) << rate << " Hz, mode " << mode;
        }
    }
}

TEST (HostBlocks, APreparationLeavesNoTraceOfWhatWasPlayedBefore)
{
    Rig rig;
    switchEverythingOn (rig);
    const auto input = noise (0.3, 4096);
    const auto first = rig.render (input);

    EXPECT_LT (differenceDb (first, rig.render (input)), -140.0);
}

TEST (HostBlocks, AResetPlaysOnAsANewPreparationDoes)
{
    constexpr double rate = 48000.0;

    // Toms over noise open the de-bleed gate, drive the dynamic bands and give the spectral band something to cut.
    auto input = noise (0.05, 24000);

    // The input lasts half a second, so all three toms start within it.
    for (const auto seconds : { 0.02, 0.2, 0.38 })
        place (input, tom (100.0, 0.5, rate), seconds, rate);

    // Moved while the transport stands, they must not glide from where the last play left them.
    const auto moveSettings = [] (Rig& rig)
    {
        rig.set (ids::input_gain, -4);
        rig.set (ids::output_gain, 5);
        rig.set (bandFreqId (1), 900);
        rig.set (ids::hp_freq, 90);
    };

    for (const auto& mode : { Mode { ProcessingMode::zeroLatency, OversamplingMode::x4 },
                              Mode { ProcessingMode::zeroLatency, OversamplingMode::x2, true },
                              Mode { ProcessingMode::naturalPhase }, Mode { ProcessingMode::linearPhase } })
    {
        const auto rigFor = [&]
        {
            auto rig = std::make_unique<Rig>();
            switchEverythingOn (*rig);
            rig->set (ids::mgate_db_on, true);
            rig->set (bandSoloId (1), mode.soloAndDeBleed);
            rig->set (ids::pre_chain_order, PreChainOrder::filtersPreEqHarmonics);
            rig->set (ids::processing_mode, mode.mode);
            rig->set (ids::oversampling_mode, mode.oversampling);
            return rig;
        };

        // The reference has the moved settings before its only preparation, so it has nothing to
        // glide from.
        const auto fresh = rigFor();
        moveSettings (*fresh);
        fresh->prepare (rate);
        const auto expected = fresh->run (input);

        const auto played = rigFor();
        played->prepare (rate);
        played->run (input);
        // The settings move after the play and before the reset, so the reset itself has to take
        // them over at once. Without that, the second run would begin with ramps that the
        // reference lacks.
        moveSettings (*played);

        EXPECT_EQ (countAllocations ([&] { played->processor->reset(); }), 0);
        // The reduction must read zero straight after the reset, before any new block could
        // refresh it.
        EXPECT_EQ (played->processor->bandProcessors[0].gainReductionDb.load(), 0.0f);
        EXPECT_EQ (played->processor->gate.gainReductionDb.load(), 0.0f);

        const auto again = played->run (input);
        EXPECT_TRUE (again == expected) << "mode " << static_cast<int> (mode.mode) << ", oversampling "
                                        << static_cast<int> (mode.oversampling) << ": its largest difference lies at "
                                        << differenceDb (again, expected) - rmsDb (expected) << " dB against its RMS";
    }
}

TEST (HostBlocks, ReleasingSilencesTheTailsAndTheGainReduction)
{
    for (int mode = 0; mode < 3; ++mode)
    {
        Rig rig;
        rig.set (ids::processing_mode, mode);
        rig.setBand (0, BandType::bell, 100, 12);
        rig.setDynamics (0, -60, 2, 5.0f);
        rig.set (bandMsModeId (0), ChannelMode::mid);
        rig.render (noise (0.3, 2048));

        rig->releaseResources();
        EXPECT_EQ (rig->bandProcessors[0].gainReductionDb.load(), 0.0f);
        // Silence goes in, so whatever comes out would be a tail left over from the noise.
        EXPECT_LT (peakDb (rig.run (silence (1024))), -200.0) << mode;
    }
}

TEST (HostBlocks, TheEditorMayReadAndRequestWhileTheHostPreparesAndPlays)
{
    Rig rig;
    switchEverythingOn (rig);
    // The only signal between the threads. It must be atomic, as the host thread writes it while
    // this one polls it.
    std::atomic<bool> done { false };

    std::thread host (
        [&]
        {
            for (const auto rate : { 44100.0, 96000.0, 48000.0 })
                rig.render (noise (0.3, 8192), rate);

            done = true;
        });

    for (std::vector<float> spectrum; ! done; std::this_thread::yield())
    {
        rig->spectrumAnalyser.copyDisplaySpectrum (spectrum);
        rig->assistFade.start (-3.0f, 100);
        rig->bandEngines[0].requestReset();
        // A correlation lies between -1 and 1, so the gain keeps moving by small amounts while the
        // host plays.
        rig.set (bandGainId (0), rig->outputMeter.load().correlation);

        // One NaN or infinity makes the whole sum non-finite, so a single check covers all four
        // readings.
        EXPECT_TRUE (std::isfinite (spectrum[100] + rig->bandProcessors[0].gainReductionDb.load()
                                    + rig->bandEngines[0].displayCurve[100].load()
                                    + rig->stereoDisplay.stereoCorrelation.load()));
    }

    // The thread uses the rig by reference and must end before the rig goes, and destroying a
    // thread that was not joined would terminate the program.
    host.join();
}
} // namespace brv::test
