/*
 * Makes repeatable stereo noise with a prescribed spectrum. A recipe becomes a level for each
 * frequency, from which one loop of mid and one of side are synthesised by inverse FFT. The loops
 * are then repeated, decoded to left and right, and scaled to the level asked for.
 */
#include "support/signals/Mixes.h"

#include "dsp/bands/TonalBalanceTargets.h"

#include <juce_dsp/juce_dsp.h>

namespace brv::test
{
namespace
{
constexpr auto twoPi = juce::MathConstants<double>::twoPi;
// 131072 samples, or about 2.7 s at 48 kHz.
constexpr int loopOrder = 17, loopLength = 1 << loopOrder;

/** One loop of noise whose every partial has exactly the level asked for. */
std::vector<float> shapedNoise (double sampleRate, int seed, const Shape& levelDb)
{
    constexpr double lowestHz = 18.0;
    // The transform works in place on pairs of real and imaginary parts, hence twice the length.
    // The samples end up in the first half.
    std::vector<float> data (2 * loopLength);
    juce::Random random (seed);

    // Bin 0 stays zero, so the loop has no DC offset.
    for (std::size_t bin = 1; bin < loopLength / 2; ++bin)
    {
        const auto hz = static_cast<double> (bin) * sampleRate / loopLength;
        // Partials below 18 Hz are silent but still draw a phase, so a bin's phase does not depend
        // on the sample rate.
        const auto partial =
            std::polar (hz < lowestHz ? 0.0 : std::pow (10.0, levelDb (hz) / 20.0), twoPi * random.nextDouble());
        data[2 * bin] = static_cast<float> (partial.real());
        data[2 * bin + 1] = static_cast<float> (partial.imag());
    }

    juce::dsp::FFT (loopOrder).performRealOnlyInverseTransform (data.data());
    return data;
}
} // namespace

Shape hump (double centreHz, double heightDb, double octaves)
{
    // At one width from the centre the exponent is -1, which leaves half the height in dB. At two
    // widths it is -4, which leaves a sixteenth.
    return [=] (double hz) { return heightDb * std::exp2 (-juce::square (std::log2 (hz / centreHz) / octaves)); };
}

Buffer syntheticMix (double sampleRate, double seconds, const MixRecipe& recipe)
{
    const auto toneDb = [&] (double hz)
    {
        const auto& target = TonalBalanceTargets[static_cast<std::size_t> (recipe.target)];
        double db =
            target.middleDb (static_cast<float> (hz)) / targetCurveScale - targetTiltDb (static_cast<float> (hz));

        for (const auto& flaw : recipe.flaws)
            db += flaw (hz);

        return db;
    };

    // The seeds differ so that mid and side are uncorrelated. With one seed they would share their
    // phases, and the side would be a filtered copy of the mid.
    const auto mid = shapedNoise (sampleRate, 1, toneDb);
    const auto side = shapedNoise (sampleRate, 2, [&] (double hz) { return toneDb (hz) + recipe.sideDb (hz); });

    auto mix = generate (static_cast<int> (seconds * sampleRate), 2,
                         [&] (int channel, int i)
                         {
                             // Each partial completes whole cycles in a loop, so the wrap makes no
                             // click.
                             const auto index = static_cast<std::size_t> (i % loopLength);
                             return channel == 0 ? mid[index] + side[index] : mid[index] - side[index];
                         });

    // The level is measured on the left channel alone, and one gain serves both, which keeps the
    // stereo balance.
    mix.applyGain (static_cast<float> (std::pow (10.0, (recipe.rmsDb - rmsDb (mix)) / 20.0)));
    return mix;
}

Buffer withRinging (Buffer mix, double hz, double amplitude, double sampleRate)
{
    constexpr double secondsBetweenHits = 0.5, decaySeconds = 0.04;

    return generate (mix.getNumSamples(), 2,
                     [&] (int channel, int i)
                     {
                         const auto t = std::fmod (i / sampleRate, secondsBetweenHits);
                         return mix.getSample (channel, i)
                                + amplitude * std::exp (-t / decaySeconds) * std::sin (twoPi * hz * t);
                     });
}
} // namespace brv::test
