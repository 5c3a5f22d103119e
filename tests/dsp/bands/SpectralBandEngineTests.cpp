/*
 * Runs noise with one strong tone through the engine and checks how far the tone is cut, what the
 * display curve shows, and that nothing else changes. Rig prepares the workspace, then the engine
 * with it, then the filters, and sets the parameters last; gainDb compares input and output once
 * the engine has settled. The last two tests leave the engine out and check the focus weights and
 * the cut shapes directly.
 */
#include "dsp/bands/SpectralBandEngine.h"

#include "support/runner/AllocationTrap.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
/** The centre of a sub-band, and the index that goes with it. */
constexpr double resonanceHz = 2560.0;
// Six sub-bands make an octave: number 30 lies at 640 Hz, 36 at 1280 Hz and so 42 at 2560 Hz. The
// two constants must be changed together.
constexpr size_t resonanceSubBand = 42;

SpectralBandParams cutting (float maxCutDb)
{
    return { .enabled = true, .maxCutDb = maxCutDb };
}

// The engine works with a workspace that it does not own. The workspace is therefore prepared
// first, and it is declared first so that it is destroyed after the engine.
struct Rig
{
    explicit Rig (const SpectralBandParams& params, double hostRate = 48000.0, int factor = 1)
    {
        workspace.prepare (hostRate);
        engine.prepare (workspace, 2);
        engine.prepareFilters (factor);
        engine.setParameters (params);
    }

    Buffer run (const Buffer& input, int blockSize = 512)
    {
        return inBlocks (input, blockSize, [this] (Buffer& block) { engine.process (block); });
    }

    // The curve's points run evenly from 0 Hz to half the workspace's rate, with index 511 at the
    // top. At 48000, 2560 Hz falls at 54.5 and is read from point 55. hz must not exceed half the
    // rate, or the index would run past 511.
    float shownDbAt (double hz) const
    {
        const auto point = std::lround (hz / (workspace.sampleRate() / 2.0) * 511.0);
        return engine.displayCurve[static_cast<size_t> (point)].load();
    }

    SpectralWorkspace workspace;
    SpectralBandEngine engine;
};

/** Noise with a tone that stands far out from it. */
Buffer resonant (double sampleRate, double seconds, double gain = 1.0)
{
    const auto length = static_cast<int> (sampleRate * seconds);
    auto audio = noise (0.01 * gain, length);
    const auto tone = sine (resonanceHz, 0.25 * gain, sampleRate, length, 1);

    for (int channel = 0; channel < 2; ++channel)
        audio.addFrom (channel, 0, tone, 0, 0, length);

    return audio;
}

// Only the second half of each signal is measured, which leaves the engine the first half to build
// up its cut. A negative result is a cut.
double gainDb (const Buffer& input, const Buffer& output, double hz, double sampleRate, int channel = 0)
{
    const auto length = input.getNumSamples() / 2;
    return toneDb (tail (output, length), hz, sampleRate, channel)
           - toneDb (tail (input, length), hz, sampleRate, channel);
}

// Adds up the dB of real bell filters, one per sub-band, and checks along the way that the shapes'
// own sum agrees. Cuts are positive and the returned sum is negative, so the tolerance grows with
// depth: 0.5 dB at -4 and 1.9 dB at -18.
double summedResponseDb (const CutShapes& shapes, const SubBandValues& cutDb, double hz)
{
    double sum = 0.0;

    for (size_t k = 0; k < numSubBands; ++k)
        sum += BiquadSection::bell (48000.0, subBandCentreHz[k], -cutDb[k], 5.0).gainDbAt (hz, 48000.0);

    EXPECT_NEAR (shapes.summedCutDbAt (cutDb, hz), -sum, 0.1 - 0.1 * sum) << "shown at " << hz;
    return sum;
}
} // namespace

TEST (SpectralBandEngine, CutsAResonanceByNearlyTheDepthAndShowsIt)
{
    for (const auto& [hostRate, factor] :
         { std::pair { 8000.0, 1 }, { 44100.0, 1 }, { 48000.0, 4 }, { 96000.0, 2 }, { 384000.0, 1 } })
    {
        SCOPED_TRACE (testing::Message() << hostRate << " x " << factor);
        const auto rate = hostRate * factor;
        const auto input = resonant (rate, 0.6);
        Rig rig (cutting (6.0f), hostRate, factor);
        const auto output = rig.run (input);

        for (int channel = 0; channel < 2; ++channel)
        {
            // The cut may use 80 to 100 percent of the 6 dB depth, on both channels, and must not
            // go past it.
            EXPECT_GE (gainDb (input, output, resonanceHz, rate, channel), -6.0);
            EXPECT_LT (gainDb (input, output, resonanceHz, rate, channel), -4.8);
        }

        EXPECT_NEAR (gainDb (input, output, 300.0, rate), 0.0, 0.5);
        EXPECT_GT (rig.engine.strongCutCount.load(), 0);

        // The spacing of the curve's points grows with the workspace's rate, about 47 Hz at 48000
        // but 376 Hz at 384000, so a narrow cut can be read closely only at the lower rates.
        if (hostRate <= 48000.0)
        {
            EXPECT_NEAR (rig.shownDbAt (resonanceHz), gainDb (input, output, resonanceHz, rate), 0.5);
        }
    }
}

TEST (SpectralBandEngine, LeavesAloneWhatItShouldNotCut)
{
    auto focusedElsewhere = cutting (6.0f);
    focusedElsewhere.focusDensity = 1.0f;
    auto tolerant = cutting (6.0f);
    tolerant.thresholdDb = 80.0f;

    // Each row fails one condition for a cut while the tone still stands out from the noise. In
    // the third row the tone's amplitude is 0.25e-6, about -132 dB.
    const struct
    {
        const char* name;
        SpectralBandParams params;
        Buffer input;
    } cases[] = {
        { "off", {}, resonant (48000.0, 0.3) },
        { "no depth", cutting (-1.0f), resonant (48000.0, 0.3) },
        { "below -100 dB", cutting (6.0f), resonant (48000.0, 0.3, 1.0e-6) },
        { "outside the focus", focusedElsewhere, resonant (48000.0, 0.3) },
        { "below the threshold", tolerant, resonant (48000.0, 0.3) },
    };

    for (const auto& [name, params, input] : cases)
    {
        Rig rig (params);
        EXPECT_LT (differenceDb (input, rig.run (input)), -200.0) << name;
        EXPECT_EQ (rig.engine.strongCutCount.load(), 0) << name;
        EXPECT_EQ (rig.shownDbAt (resonanceHz), 0.0f) << name;
    }
}

TEST (SpectralBandEngine, TheEndOfTheSpectrumIsNoResonanceAtLowRates)
{
    for (const auto rate : { 8000.0, 22050.0, 32000.0 })
    {
        Rig rig (cutting (6.0f), rate);
        EXPECT_TRUE (isFinite (rig.run (noise (0.25, 32768))));
        // The points read are 3600, 9922.5 and 14400 Hz, each just under half its rate. Noise that
        // is even up to there stops abruptly, and that edge must not be taken for a peak.
        EXPECT_GT (rig.shownDbAt (std::min (0.45 * rate, 14500.0)), -0.5f) << rate;
    }
}

TEST (SpectralBandEngine, CutsFollowTheReleaseTime)
{
    auto params = cutting (18.0f);
    params.focusDensity = 1.0f;
    params.centreHz = static_cast<float> (resonanceHz);
    Rig rig (params);
    rig.run (resonant (48000.0, 0.5));

    // Raising the threshold ends the wish to cut at once, and the first stretch takes the cut clear of the limit.
    params.thresholdDb = 100.0f;
    rig.engine.setParameters (params);
    rig.run (silence (10240));
    const auto before = rig.shownDbAt (resonanceHz);
    rig.run (silence (10240));

    ASSERT_LT (before, -1.0f);
    // 10240 samples are 0.213 s, so with a release of 0.2 s the cut shrinks to exp(-1.067), or
    // 0.344 of itself. Taking the ratio of two readings makes the depth reached at the start
    // irrelevant.
    EXPECT_NEAR (rig.shownDbAt (resonanceHz) / before, std::exp (-10240.0 / 48000.0 / 0.2), 0.005);
}

TEST (SpectralBandEngine, ATargetCutsWhatABalancedSignalWouldNotHave)
{
    const auto input = noise (0.25, 48000);
    const auto trebleGainDb = [&] (SpectralReference mode, int targetIndex)
    {
        auto params = cutting (6.0f);
        params.referenceMode = mode;
        params.targetIndex = targetIndex;
        return gainDb (input, Rig (params).run (input), 11000.0, 48000.0);
    };

    const auto byNeighbours = trebleGainDb (SpectralReference::neighbours, 1);
    EXPECT_NEAR (byNeighbours, 0.0, 0.1);
    // Indices 0 and 9 hold no tonal balance target and give exactly the neighbour result, whereas
    // index 0 is a real target for the vocal mode.
    EXPECT_EQ (trebleGainDb (SpectralReference::tonalBalance, 0), byNeighbours);
    EXPECT_EQ (trebleGainDb (SpectralReference::tonalBalance, 9), byNeighbours);

    // White noise is far brighter than a voice or a mix.
    EXPECT_LT (trebleGainDb (SpectralReference::vocal, 0), -4.0);
    EXPECT_LT (trebleGainDb (SpectralReference::tonalBalance, 1), -4.0);
}

TEST (SpectralBandEngine, DoesNotDependOnBlockSizeOrOnAnotherEngineSharingItsWorkspace)
{
    const auto input = resonant (96000.0, 0.2);
    const auto expected = Rig (cutting (6.0f), 48000.0, 2).run (input, 4096);

    Rig rig (cutting (6.0f), 48000.0, 2);
    SpectralBandEngine other;
    other.setParameters (cutting (3.0f));
    other.prepare (rig.workspace, 1);

    const auto output = inBlocks (input, 37,
                                  [&] (Buffer& block)
                                  {
                                      // The other engine runs before every block with its own
                                      // signal, depth and channel count, so anything it left in
                                      // the shared workspace that this engine relied on would
                                      // change the output.
                                      auto mono = noise (0.5, 37, 1);
                                      other.process (mono);
                                      rig.engine.process (block);
                                  });

    EXPECT_LT (differenceDb (expected, output), -200.0);
}

TEST (SpectralBandEngine, StartsAfreshWhenSwitchedOffAskedOrPrepared)
{
    // 33 hops of 256 samples: the last one has just measured the long frame, whose turn must come again first.
    const auto input = slice (resonant (48000.0, 0.2), 0, 8448);
    const auto fresh = Rig (cutting (6.0f)).run (input);

    const std::function<void (Rig&)> restarts[] = {
        [] (Rig& rig) { rig.engine.setParameters ({}); },
        [] (Rig& rig) { rig.engine.requestReset(); },
        [] (Rig& rig) { rig.engine.prepare (rig.workspace, 2); },
    };

    for (const auto& restart : restarts)
    {
        // The curve and the count must be clear right after the restart, before any new audio. The
        // second run must then match a new engine's output, which it could not if old frames or
        // filter states were left.
        Rig rig (cutting (6.0f));
        rig.run (input);
        restart (rig);

        EXPECT_EQ (rig.shownDbAt (resonanceHz), 0.0f);
        EXPECT_EQ (rig.engine.strongCutCount.load(), 0);

        rig.engine.setParameters (cutting (6.0f));
        EXPECT_LT (differenceDb (fresh, rig.run (input)), -200.0);
    }
}

TEST (SpectralBandEngine, RecoversFromAnOverflowingInput)
{
    Rig rig (cutting (6.0f), 0.0);
    // The square of 1e30 does not fit a float, so a level measured from this impulse can become
    // infinite. If that stayed in a running average, the later signal would never be cut properly.
    rig.run (impulse (512, 1.0e30f));
    const auto input = resonant (48000.0, 1.0);

    EXPECT_NEAR (gainDb (input, rig.run (input), resonanceHz, 48000.0), -5.5, 0.6);
}

TEST (SpectralBandEngine, AllocatesNothingOncePreparedForARate)
{
    auto params = cutting (6.0f);
    Rig rig (params, 192000.0);
    auto block = noise (0.25, 32768);

    // The Rig starts with factor 1, so going to 8 first must already fit the memory reserved for
    // the rate, as must a change of reference, a reset and a second prepare at the same rate.
    const auto work = [&]
    {
        for (const auto factor : { 8, 4, 2, 1 })
        {
            params.referenceMode = factor > 2 ? SpectralReference::vocal : SpectralReference::neighbours;
            rig.engine.prepareFilters (factor);
            rig.engine.setParameters (params);
            rig.engine.process (block);
            rig.engine.requestReset();
        }

        rig.workspace.prepare (192000.0);
        rig.engine.prepare (rig.workspace, 2);
    };

    EXPECT_EQ (countAllocations (work), 0);
}

TEST (SpectralFocus, StopsShortOfTheNeighboursAndAlwaysHoldsTheCentre)
{
    // 732 to 1366 Hz; sub-band 30 lies at 640 Hz and sub-band 36 at 1280 Hz.
    const auto between = focusWeights ({ .lowerNeighbourHz = 500.0f, .upperNeighbourHz = 2000.0f });
    // Past an edge the weight falls to 0 over the width of one sub-band. Sub-band 31, at 718 Hz,
    // lies 0.16 of a step below 732 Hz and gets 0.837; sub-band 37, at 1437 Hz, lies 0.44 of a
    // step above 1366 Hz and gets 0.563.
    const float expected[] = { 0.0f, 0.837f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.563f, 0.0f };

    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_NEAR (between[30 + i], expected[i], 0.001f) << i;

    EXPECT_EQ (std::ranges::min (focusWeights ({})), 1.0f);
    // The centre lies above the last sub-band, yet that one keeps its full weight, so a narrow
    // focus at the top does not end up empty.
    EXPECT_EQ (focusWeights ({ .centreHz = 20000.0f, .focusDensity = 1.0f }).back(), 1.0f);
}

TEST (CutShapes, OverlappingCutsAddUpToTheExcessAndStayWithinTheDepth)
{
    const auto shapes = std::make_unique<CutShapes> (48000.0);
    SubBandValues excessDb {};
    // Seven neighbours, 39 to 45, each ask for 4 dB. Bells this close overlap, so seven full cuts
    // would add up to far more at the middle one; cutsFor has to share the 4 dB out among them.
    std::fill_n (excessDb.begin() + resonanceSubBand - 3, 7, 4.0f);

    EXPECT_NEAR (summedResponseDb (*shapes, shapes->cutsFor (excessDb, 18.0f), resonanceHz), -4.0, 0.25);

    for (const auto depthDb : { 1.5f, 18.0f })
    {
        excessDb.fill (40.0f);
        const auto cutDb = shapes->limited (shapes->cutsFor (excessDb, depthDb), depthDb);
        double deepestDb = 0.0;

        // Steps of 1 percent are much finer than the 12 percent between sub-bands, so the sweep
        // also sees the sum between the centres. With a depth of 18 the deepest point must lie
        // between -18 and -15.3 dB.
        for (double hz = 20.0; hz < 18000.0; hz *= 1.01)
            deepestDb = std::min (deepestDb, summedResponseDb (*shapes, cutDb, hz));

        EXPECT_GE (deepestDb, -depthDb);
        EXPECT_LT (deepestDb, -0.85 * depthDb);
    }
}
} // namespace brv::test
