/*
 * These tests run audio through OfflineRenderer and check that the output lines up with the input,
 * sample for sample where it can. One group uses the full render, which also returns a spectrum
 * and gain reduction per band; the other uses the master chain alone. Renderers are reused between
 * calls on purpose, because a render must not leave state behind that changes the next one.
 */
#include "assistant/OfflineRenderer.h"
#include "core/parameters/Choices.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

namespace brv::test
{
using namespace Assistant;

namespace
{
constexpr double rate = 48000.0;
}

TEST (OfflineRenderer, RemovesTheShadowsLatency)
{
    OfflineRenderer renderer (rate);
    const auto input = noise (0.25, 5000);
    // Linear phase adds latency, and the -6 dB gain proves that the settings take effect. The gain
    // is undone below, so what remains is timing: with noise as input, a shift of even one sample
    // would leave a difference far above -60 dB.
    const ParamValues linearPhase { { ids::processing_mode, static_cast<float> (ProcessingMode::linearPhase) },
                                    { ids::input_gain, -6.0f } };

    auto render = renderer.render (input, linearPhase, MasterParams::all);
    render.audio.applyGain (juce::Decibels::decibelsToGain (6.0f));

    ASSERT_EQ (render.audio.getNumSamples(), 5000);
    EXPECT_LT (differenceDb (input, render.audio), -60.0);
    EXPECT_EQ (render.bandGr.size(), 11u);
    // Empty input still yields one bandGr entry, so reading the last entry stays valid.
    EXPECT_EQ (renderer.render (silence (0), linearPhase, MasterParams::all).bandGr.size(), 1u);
}

TEST (OfflineRenderer, RefusesAnInputOfOtherThanTwoChannels)
{
    OfflineRenderer renderer (rate);

    // Both entry points must reject the buffer, including one without channels.
    for (const auto channels : { 0, 1, 3 })
    {
        SCOPED_TRACE (channels);
        const auto input = noise (0.25, 5000, channels);
        EXPECT_THROW (renderer.render (input, {}, MasterParams::all), std::invalid_argument);
        EXPECT_THROW (renderer.renderMasterChain (input, {}), std::invalid_argument);
    }
}

TEST (OfflineRenderer, NoRenderDependsOnAnEarlierOne)
{
    const auto input = noise (0.25, 20000);
    const ParamValues dynamicBand {
        { bandDynOnId (1), 1.0f }, { bandThreshId (1), -50.0f }, { ids::ih_on, 1.0f }, { ihDriveId (1), 0.3f }
    };

    OfflineRenderer renderer (rate);
    const auto first = renderer.render (input, dynamicBand, MasterParams::all);
    // The band has to be cutting by more than 3 dB here, otherwise the comparison further down
    // would say little about the detector's state.
    EXPECT_LT (first.bandGr.back()[1], -3.0f);

    juce::Random random (1);
    ParamValues anything;

    // Every parameter up to the end of the third band gets a random value from 0 to below 3. The
    // fixed seed keeps the run repeatable.
    for (ParamId id { 0 }; id.index < firstBandParameter + 3 * parametersPerBand; ++id.index)
        anything[id] = 3.0f * random.nextFloat();

    // The result is dropped: this render exists to disturb the renderer's state before the first
    // settings are repeated.
    renderer.render (input, overlaid (anything, { { ids::processing_mode, 0.0f }, { ids::oversampling_mode, 1.0f } }),
                     MasterParams::all);
    const auto again = renderer.render (input, dynamicBand, MasterParams::all);

    EXPECT_LT (differenceDb (first.audio, again.audio), -200.0);
    EXPECT_EQ (first.spectrum, again.spectrum);
    EXPECT_EQ (first.bandGr, again.bandGr);
}

TEST (OfflineRenderer, TheMasterChainKeepsTimeWhicheverModulesAreOn)
{
    OfflineRenderer renderer (rate);
    auto click = silence (3000);
    click.setSample (0, 1000, 0.05f);
    click.setSample (1, 1000, 0.05f);
    ParamValues modules { { ids::tape_depth, 0.0f } };

    EXPECT_LT (differenceDb (click, renderer.renderMasterChain (click, {})), -200.0);

    // The map keeps earlier entries, so each pass switches on one more module and the last runs
    // all six together. Any delay left uncompensated would move the click away from sample 1000.
    for (const auto id : { ids::mlim_on, ids::tape_on, ids::mclip_on, ids::mcomp_on, ids::space_on, ids::mharm_on })
    {
        modules[id] = 1.0f;
        EXPECT_EQ (peakIndex (renderer.renderMasterChain (click, modules)), 1000) << id.text();
    }

    const auto output =
        renderer.renderMasterChain (noise (0.1, 3000), { { ids::mlim_on, 1.0f }, { ids::tape_on, 1.0f } });
    // The noise runs up to its last sample, so the silence at the end comes from the chain.
    // Together the two checks pin its length with these modules to exactly 219 samples.
    EXPECT_LT (peakDb (tail (output, 219)), -200.0);
    EXPECT_GT (peakDb (tail (output, 220)), -100.0);
}

TEST (OfflineRenderer, TheHarmonicsMixBlendsInTheDrySignal)
{
    OfflineRenderer renderer (rate);
    const auto dry = sine (80.0, 0.3, rate, 4000);
    const auto at = [&] (float mix)
    {
        return renderer.renderMasterChain (
            dry, { { ids::mharm_on, 1.0f }, { ids::mharm_warmth, 0.5f }, { ids::mharm_mix, mix } });
    };

    const auto wet = at (1.0f);
    // A mix of 0.25 must equal this weighted sum, which holds only if dry and wet are aligned in
    // time inside the module.
    const auto blend = generate (4000, 2,
                                 [&] (int channel, int i)
                                 { return 0.25 * wet.getSample (channel, i) + 0.75 * dry.getSample (channel, i); });

    // Guards the next check: if the wet signal hardly differed from the dry one, any blend would
    // match.
    EXPECT_GT (differenceDb (dry, wet), -40.0);
    EXPECT_LT (differenceDb (blend, at (0.25f)), -120.0);
}
} // namespace brv::test
