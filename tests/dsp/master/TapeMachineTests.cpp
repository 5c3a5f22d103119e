/*
 * Compares the tape model with formulas worked out here: shelves and high-passes for quiet
 * signals, a tanh curve between emphasis and de-emphasis for loud ones. Most tests run a machine
 * once to let its glides settle and then measure a second run. The meters that the machine
 * publishes are read after the audio they describe.
 */
#include "Rendering.h"

#include "dsp/master/TapeMachine.h"
#include "support/runner/ReferenceMeter.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
using Complex = std::complex<double>;
using Speed = TapeMachine::Speed;

/** The analogue frequency variable that the bilinear transform maps `hz` to, for a filter tuned to `cornerHz`. */
Complex warped (double hz, double cornerHz)
{
    // The tangents apply the same frequency warping as the digital filter, so the result is
    // exactly i where `hz` equals `cornerHz`.
    const auto perHz = juce::MathConstants<double>::pi / masterRate;
    return { 0.0, std::tan (hz * perHz) / std::tan (cornerHz * perHz) };
}

double lowShelfDb (Complex s, double gainDb, double q)
{
    // `a` is the square root of the linear gain: at s = 0 the quotient is a * a, the full
    // `gainDb`, and far above the corner it tends to 1, or 0 dB.
    const auto a = std::pow (10.0, gainDb / 40.0);
    return toDb (std::abs (a * (s * s + std::sqrt (a) / q * s + a) / (a * s * s + std::sqrt (a) / q * s + 1.0)));
}

TEST (TapeMachine, AQuietSignalHearsOnlyTheDepthEqualiserAndTheDrive)
{
    // `amount` is the depth as a fraction, halved at 30 ips: 150 % gives 0.75. The sub shelf stops
    // growing at 100 %, so 200 % gives 9 dB and 150 % at 30 ips gives 4.5 dB. The rumble corner
    // rises from 12 Hz by 8 Hz for each 100 % beyond the first, whatever the speed.
    const struct
    {
        Speed speed;
        float depthPercent;
        double amount, subShelfDb, rumbleHz;
    } cases[] = { { Speed::ips15, 0.0f, 0.0, 0.0, 12.0 },
                  { Speed::ips15, 60.0f, 0.6, 5.4, 12.0 },
                  { Speed::ips15, 200.0f, 2.0, 9.0, 20.0 },
                  { Speed::ips30, 150.0f, 0.75, 4.5, 16.0 } };

    // One machine for all cases, so that each is reached by a glide or a change of speed.
    TapeMachine tape;
    tape.prepare (masterRate);

    for (const auto& [speed, depthPercent, amount, subShelfDb, rumbleHz] : cases)
    {
        const TapeMachine::Settings settings { true, 6.0f, 100.0f, depthPercent, speed, false };
        run (tape, settings, silence (24000));
        // An impulse of 0.001 stays clear of the saturation; the 60 dB it lacks are added back
        // below.
        const auto response = run (tape, settings, impulse (24000, 0.001f));
        EXPECT_EQ (peakIndex (response), 24);

        for (const auto hz : { 20.0, 60.0, 1000.0, 15000.0 })
        {
            const auto rumble = warped (hz, rumbleHz);
            // Passing 1 / s mirrors the low shelf into a high shelf. The rumble filter counts
            // twice, as two first-order high-passes that together lose 6 dB at their corner.
            const auto expectedDb = 6.0 + lowShelfDb (warped (hz, 60.49), 7.38 * amount, 1.042 / 2.0)
                                    + lowShelfDb (warped (hz, 26.43), subShelfDb, 1.686 / 2.0)
                                    + lowShelfDb (1.0 / warped (hz, 12713.0), -4.015 * amount, 1.044 / 2.0)
                                    + 2.0 * toDb (std::abs (rumble / (rumble + 1.0)));
            EXPECT_NEAR (toDb (std::abs (responseAt (response, hz, masterRate))) + 60.0, expectedDb, 0.01)
                << depthPercent << " at " << hz;
        }
    }

    EXPECT_EQ (tape.peakDriveDb.load(), 0.0f);
}

TEST (TapeMachine, SaturatesAlongATanhCurveThatWidensForLoudSignals)
{
    constexpr double hz = 500.0;

    for (const auto& [speed, seconds, driveDb] : { std::tuple (Speed::ips15, 50.0e-6, 0.0f),
                                                   { Speed::ips30, 17.5e-6, 6.0f },
                                                   { Speed::ips15, 50.0e-6, 20.0f } })
    {
        // A first-order shelf that rises from 1 towards 3.1623, which is 10 dB. At 500 Hz and 50
        // microseconds it is about 1.011.
        const auto emphasis = [tau = seconds] (double f)
        {
            const Complex s (0.0, juce::MathConstants<double>::twoPi * f * tau);
            return std::abs ((1.0 + s) / (1.0 + s / 3.1623));
        };

        TapeMachine tape;
        tape.prepare (masterRate);
        const TapeMachine::Settings settings { true, driveDb, 100.0f, 0.0f, speed, false };
        const auto tone = sine (hz, 0.2, masterRate, 24000);
        run (tape, settings, tone);
        // Clears the peak held from the first run, so that the reading belongs to the settled one.
        tape.peakDriveDb = 0.0f;
        const auto output = run (tape, settings, tone);

        const auto driven = 0.2 * std::pow (10.0, driveDb / 20.0);
        // Below a driven level of about 0.5 the curve keeps its width of 1. Of the three cases
        // just the last exceeds that: 20 dB turns 0.2 into 2.0 and the width into about 4.04, or
        // 12.1 dB.
        const auto widening = std::max (2.0 * driven * emphasis (hz), 1.0);
        const auto curve =
            generate (9600, 1,
                      [&] (int, int i) {
                          return widening * std::tanh (tone.getSample (0, i) / 0.2 * driven * emphasis (hz) / widening);
                      });

        EXPECT_NEAR (toneDb (output, 3.0 * hz, masterRate),
                     toneDb (curve, 3.0 * hz, masterRate) - toDb (emphasis (3.0 * hz)), 0.15)
            << driveDb;
        EXPECT_NEAR (tape.peakDriveDb.load(), toDb (widening), 0.01);
        EXPECT_NEAR (tape.levelDb.load(), toDb (driven / std::sqrt (2.0)) + 18.0, 0.01);
    }
}

TEST (TapeMachine, LeavesTheTrebleUndistorted)
{
    // The third harmonic of 7 kHz lies at 21 kHz, still below half the rate, so it would show up
    // there without folding.
    const auto output =
        render<TapeMachine> ({ true, 12.0f, 100.0f, 0.0f, Speed::ips15, false }, sine (7000.0, 0.2, masterRate, 9600));
    EXPECT_LT (toneDb (tail (output, 4800), 21000.0, masterRate), -70.0);
}

TEST (TapeMachine, AutoGainHoldsTheLoudnessAndIsForgottenWhenSwitchedOff)
{
    TapeMachine tape;
    tape.prepare (masterRate);
    const auto input = noise (0.3, 48000);
    // The settings stop after the fourth value, so speed and the last flag keep their defaults;
    // the other tests pass false for that flag.
    const auto output = run (tape, { true, 18.0f, 100.0f, 200.0f }, input);

    EXPECT_NEAR (referenceReading (output, masterRate).momentaryLufs,
                 referenceReading (input, masterRate).momentaryLufs, 0.1);
    EXPECT_GT (tape.autoGainReadoutDb.load(), 2.0f);

    run (tape, { false }, input);
    EXPECT_EQ (tape.autoGainReadoutDb.load(), 0.0f);
    EXPECT_EQ (tape.levelDb.load(), -100.0f);
    EXPECT_LE (peakDb (run (tape, { true }, silence (512))), -300.0);
}

TEST (TapeMachine, DriveAndMixGlideInThirtyMilliseconds)
{
    TapeMachine tape;
    tape.prepare (masterRate);
    const auto tone = sine (6000.0, 0.001, masterRate, 1440 + 2);

    run (tape, { true, 0.0f, 0.0f, 0.0f, Speed::ips15, false }, silence (512));
    const auto output = run (tape, { true, 20.0f, 100.0f, 0.0f, Speed::ips15, false }, slice (tone, 2, 1440));
    // 1440 samples are one time constant of 30 ms, so drive and mix have each covered 1 - 1/e =
    // 0.632 of their way. The driven path has a gain of 1 + 0.632 * 9, and mixing in 0.632 of it
    // gives about 4.6. The last four samples span half a period of the tone and so contain a
    // crest.
    const auto share = 1.0 - std::exp (-1.0);
    EXPECT_NEAR (peakDb (tail (output, 4)), toDb (0.001 * (1.0 + share * 9.0 * share)), 0.05);
}
} // namespace
} // namespace brv::test
