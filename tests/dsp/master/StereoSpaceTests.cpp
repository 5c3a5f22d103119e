/*
 * Checks stereo widening by feeding signals that are pure side or pure mid and splitting the
 * output into mid and side again. Frequency responses are taken from impulses once the module has
 * settled, while fades and size changes are judged sample by sample on a module that is kept
 * between runs.
 */
#include "Rendering.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
// With equal channels going in, inverting the right one leaves a mid of zero and a side equal to
// the input.
Buffer asSide (Buffer audio)
{
    audio.applyGain (1, 0, audio.getNumSamples(), -1.0f);
    return audio;
}

/** Mid in channel 0 and side in channel 1. */
Buffer midAndSide (const Buffer& audio)
{
    return generate (audio.getNumSamples(), 2,
                     [&] (int c, int i)
                     { return 0.5f * (audio.getSample (0, i) + (c == 0 ? 1.0f : -1.0f) * audio.getSample (1, i)); });
}

/** The output once the fade is over and the diffusers have reached their lengths. */
Buffer settled (const StereoSpace::Settings& settings, const Buffer& input)
{
    StereoSpace space;
    space.prepare (masterRate);
    run (space, settings, silence (30000));
    return midAndSide (run (space, settings, input));
}

TEST (StereoSpace, WidthAndMonoBassShapeTheSide)
{
    // The gains show the limits: 300 % acts as 200 %, and a mono bass of 19 Hz does nothing. A
    // fourth-order crossover at 150 Hz halves the side there and passes (1/3)^4 / (1 + (1/3)^4) =
    // 1/82 at 50 Hz. In the last row 0.7025 is what a one-pole split at 100 Hz leaves, so a
    // `widthHz` of 20 acts as 100.
    const struct
    {
        float widthPercent, monoBassHz, widthHz;
        double hz, gain;
    } points[] = { { 0.0f, 0.0f, 20000.0f, 1000.0, 0.0 },    { 300.0f, 19.0f, 19999.0f, 10.0, 2.0 },
                   { 100.0f, 150.0f, 20000.0f, 150.0, 0.5 }, { 50.0f, 150.0f, 20000.0f, 50.0, 0.5 / 82.0 },
                   { 200.0f, 0.0f, 20.0f, 0.0, 2.0 },        { 0.0f, 0.0f, 20.0f, 100.0, 0.7025 } };

    for (const auto& [widthPercent, monoBassHz, widthHz, hz, gain] : points)
    {
        const auto output =
            settled ({ .enabled = true, .widthPercent = widthPercent, .monoBassHz = monoBassHz, .widthHz = widthHz },
                     asSide (impulse (8192)));
        EXPECT_NEAR (std::abs (responseAt (output, hz, masterRate, 1)), gain, 0.001) << widthPercent << " at " << hz;
    }
}

TEST (StereoSpace, StereoizeAddsTheDiffusedMidToTheSideAndKeepsTheMid)
{
    const auto input = impulse (48000);
    // 10 ms are 480 samples, the longest delay checked below. A diffuser with coefficient 0.6
    // passes -0.6 at once and 1 - 0.36 = 0.64 as its first echo. Subtracting the sample before
    // each echo removes the slow tail of the high-pass.
    const auto output =
        settled ({ .enabled = true, .monoBassHz = 0.0f, .stereoizePercent = 50.0f, .sizeMs = 10.0f }, input);
    EXPECT_LT (differenceDb (output, impulse (48000, 1.0f, 1)), -120.0);

    for (const auto& [hz, gain] : { std::pair (150.0, 0.175), { 3000.0, 0.35 }, { 11111.0, 0.35 } })
        EXPECT_NEAR (std::abs (responseAt (output, hz, masterRate, 1)), gain, 0.001) << hz;

    // Each diffuser's first echo, which the other three pass on at -0.6.
    for (const auto delay : { 152, 230, 342, 480 })
        EXPECT_NEAR (output.getSample (1, delay) - output.getSample (1, delay - 1), -0.35 * 0.64 * 0.216, 0.004)
            << delay;
}

TEST (StereoSpace, FadesInAndOutOverTwentyMilliseconds)
{
    StereoSpace space;
    space.prepare (44100.0);
    const auto input = asSide (constant (1.0, 1024));
    // A width of zero removes this pure side signal, so the output is the dry share of the fade
    // itself.
    const auto fadeTo = [&] (bool on) { return run (space, { on, 0.0f, 0.0f }, input); };
    // 882 samples are 20 ms at 44.1 kHz. The first sample has already moved by 1/882, and the last
    // 142 must hold the end value.
    const auto ramp = [] (double from, double to)
    { return generate (1024, 1, [=] (int, int i) { return from + (to - from) * std::min ((i + 1) / 882.0, 1.0); }); };

    fadeTo (false);
    EXPECT_LT (differenceDb (fadeTo (true), ramp (1.0, 0.0)), -120.0);
    EXPECT_LT (differenceDb (fadeTo (false), ramp (0.0, 1.0)), -120.0);
}

TEST (StereoSpace, ChangesItsSizeWithoutAClick)
{
    StereoSpace space;
    space.prepare (masterRate);
    StereoSpace::Settings settings { .enabled = true, .stereoizePercent = 100.0f, .sizeMs = 5.0f };
    // 300 Hz completes 150 cycles in 24000 samples, so the second run joins the first without a
    // jump of its own.
    const auto tone = sine (300.0, 0.25, masterRate, 24000);

    run (space, settings, tone);
    settings.sizeMs = 30.0f;
    const auto output = run (space, settings, tone);

    // The second difference of the bare tone peaks near -68 dB, whereas a step of 0.01 in the
    // output would reach -40 dB.
    const auto bends =
        generate (23998, 1,
                  [&] (int, int i) {
                      return output.getSample (0, i) - 2.0f * output.getSample (0, i + 1) + output.getSample (0, i + 2);
                  });
    EXPECT_LT (peakDb (bends), -50.0);
}
} // namespace
} // namespace brv::test
