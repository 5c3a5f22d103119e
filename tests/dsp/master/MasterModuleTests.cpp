/*
 * Runs one set of tests over each of the master modules, with each compressor model counted as a
 * module of its own. A case struct names the module type, its settings and its delay, and the
 * fixture prepares a new instance for each test. Tests that compare two histories use that
 * instance for one of them and a fresh render for the other. A new module joins by adding a case
 * struct and listing it in Cases.
 */
#include "Rendering.h"

#include "dsp/master/MasterCompressor.h"
#include "dsp/master/MasterHarmonics.h"
#include "dsp/master/MasterLimiter.h"
#include "dsp/master/TapeMachine.h"
#include "support/runner/AllocationTrap.h"

#include <gtest/gtest.h>

/** What every master module promises. Each case gives a setting that should change nothing and one that works hard. */
namespace brv::test
{
namespace cases
{
template <CompressorModel model>
struct Compressor
{
    using Module = MasterCompressor;
    static constexpr Module::Settings neutral { .enabled = true, .model = model, .thresholdDepthDb = 0.0f };
    // One setting has to serve all five models, so it fills in the ratio and timing fields as well
    // as the low and high gains.
    static constexpr Module::Settings busy { .enabled = true,
                                             .model = model,
                                             .thresholdDepthDb = 30.0f,
                                             .ratio = 20.0f,
                                             .attackMs = 0.0f,
                                             .releaseMs = 0.0f,
                                             .makeupDb = 6.0f,
                                             .sidechainFilterHz = 100.0f,
                                             .lowDb = 12.0f,
                                             .highDb = -12.0f };
    static int latency (const Module&) { return 64; }
};

struct Limiter
{
    using Module = MasterLimiter;
    static constexpr Module::Settings neutral { true, -1.0f, -1.0f }, busy { true, -1.0f, -20.0f };
    static int latency (const Module&) { return 195; }
};

struct Clipper
{
    using Module = MasterClipper;
    static constexpr Module::Settings neutral { true, 0.0f, 50.0f }, busy { true, -12.0f, 30.0f };
    // Asked of the prepared instance, where the other cases return a fixed number.
    static int latency (const Module& clipper) { return clipper.latency(); }

    /** Unlike the others, it sends the whole signal through its resampling filters. */
    static constexpr double errorDb = -50.0;
};

struct Harmonics
{
    using Module = MasterHarmonics;
    static constexpr Module::Settings neutral { true }, busy { true, { 1.0f }, { 1.0f } };
    static int latency (const Module&) { return 0; }
};

struct Space
{
    using Module = StereoSpace;
    static constexpr Module::Settings neutral { true, 100.0f, 0.0f },
        busy { true, 200.0f, 300.0f, 100.0f, 30.0f, 9000.0f };
    static int latency (const Module&) { return 0; }
};

struct Tape
{
    using Module = TapeMachine;
    static constexpr Module::Settings neutral { true, 12.0f, 0.0f }, busy { true, 24.0f, 100.0f, 200.0f };
    static int latency (const Module&) { return 24; }
};
} // namespace cases

namespace
{
// Ties the numbers written in the cases to the constants of the classes, so a changed delay stops
// the build instead of showing up as a puzzling audio difference.
static_assert (MasterCompressor::latency == 64 && MasterLimiter::latency == 195 && TapeMachine::latency == 24);

template <typename Case>
class MasterModule : public testing::Test
{
protected:
    // Preparing in the constructor means that a test can run the module at once.
    MasterModule() { prepareModule (module); }

    typename Case::Module module;
};

using Cases = testing::Types<cases::Compressor<CompressorModel::dual>, cases::Compressor<CompressorModel::fet>,
                             cases::Compressor<CompressorModel::opto>, cases::Compressor<CompressorModel::vca>,
                             cases::Compressor<CompressorModel::variMu>, cases::Limiter, cases::Clipper,
                             cases::Harmonics, cases::Space, cases::Tape>;
TYPED_TEST_SUITE (MasterModule, Cases);

TYPED_TEST (MasterModule, IsAPureDelayWhenNeutral)
{
    constexpr double amplitude = 0.02;
    // A slow envelope starts the signal from zero, so no onset excites the filters. The channels
    // carry different tones, which would reveal a swap or a leak between them, and the low level
    // keeps clear of the curves that bend near full scale.
    const auto input =
        generate (4000, 2,
                  [] (int channel, int i)
                  { return amplitude * std::pow (std::sin (0.003 * i), 2) * std::sin ((0.05 + 0.3 * channel) * i); });
    auto errorDb = -120.0;

    // The looser limit is optional: only a case that declares errorDb replaces the default of -120
    // dB.
    if constexpr (requires { TypeParam::errorDb; })
        errorDb = TypeParam::errorDb;

    const auto output = run (this->module, TypeParam::neutral, input);
    // The limit is relative to the signal: 0.02 is about -34 dB, so by default the error must stay
    // below -154 dB.
    EXPECT_LT (differenceDb (input, output, TypeParam::latency (this->module)), toDb (amplitude) + errorDb);
}

TYPED_TEST (MasterModule, LeavesTheAudioAloneWhenOff)
{
    const auto input = noise (1.5, 2000);
    auto off = TypeParam::busy;
    off.enabled = false;
    // No delay is passed here, so a module that is switched off must also drop its latency. The
    // noise goes beyond full scale to show that nothing is clipped on the way.
    EXPECT_LE (differenceDb (input, run (this->module, off, input)), -300.0);
}

TYPED_TEST (MasterModule, GivesTheSameAudioHoweverTheBlocksAreCut)
{
    const auto input = noise (0.9, 4500);
    const auto whole = run (this->module, TypeParam::busy, input, 4096);
    // Makes sure that the busy setting really changes the audio, since otherwise the comparison of
    // block sizes would prove nothing.
    EXPECT_GT (differenceDb (input, whole, TypeParam::latency (this->module)), -20.0);

    for (const auto blockSize : { 1, 37, 512 })
        EXPECT_LT (
            differenceDb (whole, render<typename TypeParam::Module> (TypeParam::busy, input, masterRate, blockSize)),
            -140.0)
            << blockSize;
}

TYPED_TEST (MasterModule, StartsAfreshWhenPreparedAgain)
{
    // The FET model keeps its reduction until it is switched off or another model is chosen.
    if (std::is_same_v<TypeParam, cases::Compressor<CompressorModel::fet>>)
        return;

    const auto input = noise (0.9, 2000);
    const auto first = run (this->module, TypeParam::busy, input);

    // Preparing for another rate and running there leaves foreign coefficients and signal memory
    // behind. Going back to the first rate must clear both.
    prepareModule (this->module, 96000.0);
    run (this->module, TypeParam::busy, input);
    prepareModule (this->module);
    EXPECT_LT (differenceDb (first, run (this->module, TypeParam::busy, input)), -140.0);
}

TYPED_TEST (MasterModule, StaysFiniteAndAllocatesNothingWithAnyBufferAtAnyRate)
{
    for (const auto rate : { 0.0, 8000.0, 22050.0, 384000.0 })
    {
        prepareModule (this->module, rate);

        // The order matters because the module keeps its state from buffer to buffer: it meets
        // silence first, then loud input, then buffers with no samples or no channels, then one
        // and four channels, and at the end has to fade back into silence. The loop variable is a
        // copy, since the modules write in place.
        for (auto block : { silence (600), constant (1.0, 2000), sine (12000.0, 1.0, masterRate, 2000), silence (0),
                            silence (64, 0), noise (1.0, 700, 1), noise (1.0, 100, 4), silence (600) })
        {
            // Only processing is counted. Preparing the module and building the buffers happen
            // outside and may allocate.
            EXPECT_EQ (0, countAllocations ([&] { processBlock (this->module, TypeParam::busy, block); }));
            EXPECT_TRUE (isFinite (block)) << rate;
            EXPECT_LT (peakDb (block), 60.0) << rate;
        }
    }
}

TYPED_TEST (MasterModule, TreatsAMonoBufferLikeTwoEqualChannels)
{
    // A stereo effect has no side signal to work with in a single channel, so it is left out of
    // this comparison.
    if (std::is_same_v<TypeParam, cases::Space>)
        return;

    const auto mono = noise (0.9, 2000, 1);
    const auto stereo = generate (2000, 2, [&] (int, int i) { return mono.getSample (0, i); });
    const auto expected = render<typename TypeParam::Module> (TypeParam::busy, stereo);

    // The tape's loudness follower takes one step for each channel.
    const auto errorDb = std::is_same_v<TypeParam, cases::Tape> ? -40.0 : -120.0;
    EXPECT_LT (differenceDb (expected, run (this->module, TypeParam::busy, mono)), errorDb);
}
} // namespace
} // namespace brv::test
