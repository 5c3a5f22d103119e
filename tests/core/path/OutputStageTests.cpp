/*
 * Checks what happens around the bands: gain ramps, auto gain, meters, monitoring, the assistant's
 * fade and the reset of the loudness meter. Constant signals serve as input in many tests, because
 * each output sample then shows the gain at that moment. A render starts with a preparation and a
 * run continues from the present state, so the choice between them decides whether a change jumps
 * or glides.
 */
#include "support/runner/Settings.h"
#include "support/signals/Rig.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
Buffer constant (float left, float right, int numSamples)
{
    return generate (numSamples, 2, [&] (int channel, int) { return channel == 0 ? left : right; });
}

/** The gain that the path has settled on after a second. */
double settledGainDb (Rig& rig, float level = 0.1f)
{
    // Only the last 100 samples are measured, after ramps and measurements have had a second to
    // finish. Subtracting the input level leaves the gain.
    return rmsDb (tail (rig.run (constant (level, level, 48000)), 100)) - toDb (level);
}

Rig autoGainWithFlatBand (float gainDb)
{
    Rig rig;
    rig.set (ids::auto_gain, true);
    // This band type changes the level equally at all frequencies, so the correction expected is
    // simply its gain with the sign turned.
    rig.setBand (0, BandType::full, 1000, gainDb);
    rig.prepare();
    return rig;
}
} // namespace

TEST (OutputStages, BothGainsRampFor5Milliseconds)
{
    for (const auto id : { ids::input_gain, ids::output_gain })
    {
        Rig rig;
        rig.set (id, -20);
        // The gain was set before the preparation, so the first sample already has it: -20 dB is
        // 0.1, with no ramp.
        EXPECT_NEAR (rig.render (constant (1, 1, 10)).getSample (0, 0), 0.1, 1e-6);

        rig.set (id, 0);
        // 5 ms are 240 samples at 48 kHz. Sample 119 is the 120th step, halfway from 0.1 to 1,
        // hence 0.55, and sample 239 arrives. Blocks of 100 make the ramp cross block borders.
        const auto output = rig.run (constant (1, 1, 300), 100);
        EXPECT_NEAR (output.getSample (1, 119), 0.55, 1e-4);
        EXPECT_NEAR (output.getSample (1, 239), 1.0, 1e-6);
    }
}

TEST (OutputStages, AutoGainMatchesTheLevelThenHoldsUntilTheCurveChanges)
{
    auto rig = autoGainWithFlatBand (-6);
    rig.set (ids::output_gain, 2);

    // Silence is no basis for a measurement, however long it lasts.
    rig.run (silence (48000));
    EXPECT_FALSE (rig->state.autoGain.autoGainValid);
    // The band's -6 dB and the correction of +6 cancel, which leaves the output gain of 2 dB.
    EXPECT_NEAR (settledGainDb (rig), 2.0, 0.01);

    rig.set (bandDynMakeupId (0), -9);
    rig.set (bandThreshId (0), -10);
    // The band now plays at -9 dB, but make-up and threshold start no new measurement, so the old
    // +6 still holds: -9 + 6 + 2 = -1.
    EXPECT_NEAR (settledGainDb (rig), -1.0, 0.01);

    // A new measurement starts from the old one and covers all but exp (-0.5 / 0.3) of the way.
    rig.set (ids::hp_freq, 30);
    // The lerp runs from the new power to the old, with the old one's remaining share as weight:
    // exp (-0.5 / 0.3) is about 0.189, so the power is about 0.1496, or -8.25 dB. The gain then
    // settles near -7 + 8.25 = 1.25 dB.
    const auto measuredPower = std::lerp (std::pow (10.0, -0.9), std::pow (10.0, -0.6), std::exp (-0.5 / 0.3));
    EXPECT_NEAR (settledGainDb (rig), -7.0 - 10.0 * std::log10 (measuredPower), 0.02);

    rig.set (ids::auto_gain, false);
    EXPECT_NEAR (settledGainDb (rig), -7.0, 0.001);
    EXPECT_FALSE (rig->state.autoGain.autoGainValid);
}

TEST (OutputStages, AutoGainAddsAtMost12DecibelsAndALoadedProjectStartsWithIt)
{
    auto rig = autoGainWithFlatBand (-12);
    rig.setBand (1, BandType::full, 1000, -8);
    rig.prepare();
    // The bands take away 20 dB and the correction stops at 12, so 8 dB stay missing.
    EXPECT_NEAR (settledGainDb (rig), -8.0, 0.01);

    Rig loaded;
    loadChunk (*loaded.processor, saveChunk (*rig.processor));
    // Sixteen samples are far too few to measure anything, so the right level here can only come
    // from the saved project.
    EXPECT_NEAR (rmsDb (loaded.render (constant (1, 1, 16))), -8.0, 0.01);
}

TEST (OutputStages, AfterAResetTheAutoGainStartsAgainAsTheProjectDid)
{
    const auto input = noise (0.3, 48000);
    auto measured = autoGainWithFlatBand (-6);
    const auto measuredFirst = measured.run (slice (input, 0, 12000));

    Rig loaded;
    measured.run (input);
    // The project is saved after the measurement has finished, so it carries a valid correction.
    loadChunk (*loaded.processor, saveChunk (*measured.processor));
    loaded.prepare();
    const auto loadedFirst = loaded.run (input);

    // Measured anew, whether a reset came before the measurement finished or after, or started with the project's.
    for (const auto played : { 0, 12000, 48000 })
    {
        auto rig = autoGainWithFlatBand (-6);
        rig.run (slice (input, 0, played));
        rig->reset();
        EXPECT_TRUE (rig.run (slice (input, 0, 12000)) == measuredFirst) << played;

        // The same loaded rig is reset in each round, and each time it must return to the
        // project's correction rather than to the one in use when it stopped.
        loaded->reset();
        EXPECT_TRUE (loaded.run (input) == loadedFirst);
    }

    // Once the curve changes, the project's correction no longer holds.
    auto changed = autoGainWithFlatBand (-6);
    changed.set (ids::hp_freq, 30);
    loaded.set (ids::hp_freq, 30);
    loaded.run (input);
    loaded->reset();
    // The loaded rig must now behave like one that never had a project: the reset may not bring
    // back a correction made for another curve.
    EXPECT_TRUE (loaded.run (input) == changed.run (input));
}

TEST (OutputStages, AResetEndsTheFadeAndTheListeningAndClearsTheMeters)
{
    Rig rig, fresh;
    rig->editorOpen = rig->monitors.spaceListenEnabled = true;
    rig->monitors.spaceListenMode = SpaceListenMode::side;
    // Only a tenth of this fade is played before the reset, so any rest of it would be heard
    // afterwards.
    rig->assistFade.start (-12.0f, 48000);
    rig.render (noise (0.3, 4800));

    rig->editorOpen = false;
    rig->reset();
    EXPECT_EQ (rig->inputMeter.load().rmsLeft, 0.0f);
    EXPECT_EQ (rig->outputMeter.load().peakRight, 0.0f);

    fresh.prepare();
    const auto input = noise (0.3, 4800, 2, 2);
    EXPECT_TRUE (rig.run (input) == fresh.run (input));
}

TEST (OutputStages, MetersAndAnalyserAreFedOnlyWhileTheEditorIsOpen)
{
    Rig rig;
    rig.set (ids::output_gain, -20);
    auto input = sine (750.0, 0.5, 48000.0, 4096);
    // The right channel becomes the left at half level and inverted, which gives a peak of 0.25
    // and a correlation of -1. At 750 Hz, 4096 samples hold exactly 64 cycles, so the RMS values
    // come out even.
    input.applyGain (1, 0, 4096, -0.5f);

    const auto analyserPeakDb = [&]
    {
        std::vector<float> spectrum;
        rig->spectrumAnalyser.copyDisplaySpectrum (spectrum);
        return std::ranges::max (spectrum);
    };

    rig.render (input);
    // Peaks are not negative, so a sum of zero means that both are zero.
    EXPECT_EQ (rig->outputMeter.load().peakLeft + rig->inputMeter.load().peakLeft, 0.0f);
    EXPECT_EQ (analyserPeakDb(), -120.0f);

    rig->editorOpen = true;
    rig.set (ids::analyzer_on, false);
    rig.run (input);
    EXPECT_EQ (analyserPeakDb(), -120.0f);

    const auto in = rig->inputMeter.load(), out = rig->outputMeter.load();
    EXPECT_NEAR (in.rmsLeft, 0.35355, 1e-4);
    EXPECT_NEAR (in.peakRight, 0.25, 1e-4);
    // The output gain of -20 dB divides by ten: 0.25 / sqrt (2) / 10 = 0.017678.
    EXPECT_NEAR (out.rmsRight, 0.017678, 1e-5);
    EXPECT_NEAR (out.peakLeft, 0.05, 1e-5);
    EXPECT_NEAR (out.correlation, -1.0, 1e-5);

    rig.set (ids::analyzer_on, true);
    rig.run (input);
    // The two amplitudes of 0.05 and 0.025 are averaged as power: sqrt ((0.0025 + 0.000625) / 2) =
    // 0.0395, or -28.06 dB. Averaging the samples instead would let the inverted channel cancel
    // part of the other.
    EXPECT_NEAR (analyserPeakDb(), -28.06, 0.05);

    rig.run (silence (512));
    EXPECT_EQ (rig->outputMeter.load().correlation, 0.0f);
}

TEST (OutputStages, TheMonitorsFadeIn10MillisecondsAndNeverReachAnOfflineRender)
{
    Rig rig;
    rig.prepare();
    auto& monitors = rig->monitors;
    rig->editorOpen = monitors.spaceListenEnabled = true;

    // The lambda remembers the last left level in `from`. 10 ms are 480 samples, so sample 239
    // lies halfway between old and new: going from 1.0 to 0.6 it reads 0.8.
    auto expectFadeTo = [&, from = 1.0f] (float left, float right) mutable
    {
        const auto output = rig.run (constant (1.0f, 0.2f, 490));
        EXPECT_NEAR (output.getSample (0, 239), (std::exchange (from, left) + left) / 2.0f, 1e-4);
        EXPECT_NEAR (output.getSample (0, 489), left, 1e-6);
        EXPECT_NEAR (output.getSample (1, 489), right, 1e-6);
    };

    monitors.spaceListenMode = SpaceListenMode::mid;
    // With 1.0 on the left and 0.2 on the right, mid is their half sum, 0.6, and side their half
    // difference, 0.4, on both channels.
    expectFadeTo (0.6f, 0.6f);
    monitors.spaceListenMode = SpaceListenMode::side;
    expectFadeTo (0.4f, 0.4f);
    monitors.spaceListenMode = SpaceListenMode::delta;
    // Nothing is processed in this rig, so the difference between input and output is silence.
    expectFadeTo (0.0f, 0.0f);
    rig->editorOpen = false;
    expectFadeTo (1.0f, 0.2f);

    monitors.spaceListenEnabled = false;
    rig->editorOpen = monitors.tapeListen = true;
    // Listening alone changes nothing; the page must be active as well.
    expectFadeTo (1.0f, 0.2f);
    monitors.tapePageActive = true;
    expectFadeTo (0.0f, 0.0f);
    rig->setNonRealtime (true);
    expectFadeTo (1.0f, 0.2f);
}

TEST (OutputStages, TheAssistantsFadeRisesEvenlyInDecibelsAndANewOneReplacesIt)
{
    Rig rig;
    rig->assistFade.start (-20.0f, 48000);
    rig.render (silence (512));

    rig->assistFade.start (-6.0f, 2000);
    const auto output = rig.run (constant (1, 1, 2100));
    // The first fade is still running when the second begins, yet the second starts from its own
    // -6 dB. Halfway, at sample 1000, it stands at -3 dB.
    EXPECT_NEAR (toDb (output.getSample (0, 0)), -6.0, 1e-4);
    EXPECT_NEAR (toDb (output.getSample (1, 1000)), -3.0, 1e-4);
    EXPECT_EQ (output.getSample (0, 2000), 1.0f);
}

TEST (OutputStages, TheLoudnessMeterIsResetWhenTheTransportStarts)
{
    struct Transport : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return position; }
        PositionInfo position;
    } transport;

    Rig rig;
    // The processor keeps only a pointer, so the transport is declared before the rig and outlives
    // it.
    rig->setPlayHead (&transport);
    rig.prepare();

    const auto resetsWhile = [&] (bool playing)
    {
        transport.position.setIsPlaying (playing);
        // The value written here is a marker. Only a reset turns it into -70, and the check that
        // stays false while playing goes on shows that the 64 silent samples do not.
        rig->loudnessMeter.momentaryLufs.store (-14.0f);
        rig.run (silence (64));
        return rig->loudnessMeter.momentaryLufs.load() == -70.0f;
    };

    EXPECT_FALSE (resetsWhile (false));
    EXPECT_TRUE (resetsWhile (true));
    EXPECT_FALSE (resetsWhile (true));
}
} // namespace brv::test
