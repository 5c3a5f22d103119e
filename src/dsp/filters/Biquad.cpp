/*
 * Turns a frequency, a Q and a gain into biquad coefficients, and runs a section over two
 * channels. The second-order designs share the cosine and alpha of a `Resonance`, while the
 * first-order ones use a tangent and leave their z² terms at 0. Both end in `normalised`, which
 * divides by a0, so that the filter loops need no division.
 */
#include "dsp/filters/Biquad.h"

#include "dsp/PowerDb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brv
{
namespace
{
// At exactly half the sample rate sin w would be 0, leaving the poles without damping. At 48 kHz
// the cap is 23952 Hz.
constexpr double highestCyclesPerSample = 0.499;

double radiansPerSample (double sampleRate, double hz)
{
    return 2.0 * std::numbers::pi * std::min (hz / sampleRate, highestCyclesPerSample);
}

/** The square root of the linear gain. */
double rootGain (double gainDb)
{
    // Dividing by 40 instead of 20 takes the root: 12 dB gives about 2, whose square is the linear
    // gain of about 4.
    return std::exp (gainDb * (std::numbers::ln10 / 40.0));
}

/** The low shelf (side -1) is the high shelf (side +1) mirrored about half the Nyquist frequency. */
BiquadSection shelf (double side, Resonance resonance, double gainDb)
{
    const auto a = rootGain (gainDb);
    // Mirroring turns w into pi - w, which flips the cosine here and the sign of the z terms below
    // but leaves alpha as it is. With side +1 the gain is 1 at 0 Hz and a², the full gain, at the
    // Nyquist frequency.
    const auto c = side * resonance.cosW;
    const auto beta = 2.0 * std::sqrt (a) * resonance.alpha;
    const auto zeros = (a + 1.0) + (a - 1.0) * c;
    const auto poles = (a + 1.0) - (a - 1.0) * c;

    return BiquadSection::normalised (a * (zeros + beta), -2.0 * side * a * ((a - 1.0) + (a + 1.0) * c),
                                      a * (zeros - beta), poles + beta, 2.0 * side * ((a - 1.0) - (a + 1.0) * c),
                                      poles - beta);
}

BiquadSection withPoles (Resonance poles, double b0, double b1, double b2)
{
    return BiquadSection::normalised (b0, b1, b2, 1.0 + poles.alpha, -2.0 * poles.cosW, 1.0 - poles.alpha);
}
} // namespace

ResponsePoint::ResponsePoint (double hz, double sampleRate) noexcept
{
    const auto sine = std::sin (std::numbers::pi * hz / sampleRate);
    phi = sine * sine;
}

Resonance::Resonance (double sampleRate, double hz, double q) noexcept
{
    const auto w = radiansPerSample (sampleRate, hz);
    cosW = std::cos (w);
    // Needs a Q above 0; `designBiquad` sees to that for its callers.
    alpha = std::sin (w) / (2.0 * q);
}

BiquadSection BiquadSection::bell (double sampleRate, double hz, double gainDb, double q) noexcept
{
    return bell ({ sampleRate, hz, q }, gainDb);
}

BiquadSection BiquadSection::bell (Resonance resonance, double gainDb) noexcept
{
    const auto [cosW, alpha] = resonance;
    const auto a = rootGain (gainDb);
    // Negating the gain turns a into 1/a and so swaps numerator and denominator: a cut exactly
    // undoes the equal boost.
    return normalised (1.0 + alpha * a, -2.0 * cosW, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * cosW, 1.0 - alpha / a);
}

BiquadSection BiquadSection::highShelf (double sampleRate, double hz, double gainDb, double q) noexcept
{
    return shelf (1.0, { sampleRate, hz, q }, gainDb);
}

BiquadSection BiquadSection::lowShelf (double sampleRate, double hz, double gainDb, double q) noexcept
{
    return shelf (-1.0, { sampleRate, hz, q }, gainDb);
}

BiquadSection BiquadSection::lowPass (double sampleRate, double hz, double q) noexcept
{
    const Resonance poles (sampleRate, hz, q);
    // The numerator then sums to 4b, as the denominator does at 0 Hz, for a gain of 1 there.
    const auto b = (1.0 - poles.cosW) / 2.0;
    return withPoles (poles, b, 2.0 * b, b);
}

BiquadSection BiquadSection::highPass (double sampleRate, double hz, double q) noexcept
{
    const Resonance poles (sampleRate, hz, q);
    const auto b = (1.0 + poles.cosW) / 2.0;
    return withPoles (poles, b, -2.0 * b, b);
}

BiquadSection BiquadSection::bandPass (double sampleRate, double hz, double q) noexcept
{
    const Resonance poles (sampleRate, hz, q);
    return withPoles (poles, poles.alpha, 0.0, -poles.alpha);
}

BiquadSection BiquadSection::firstOrderLowPass (double sampleRate, double hz) noexcept
{
    // The tangent makes up for the bilinear transform's warping, so the -3 dB point falls on the
    // capped frequency itself.
    const auto t = std::tan (radiansPerSample (sampleRate, hz) / 2.0);
    return normalised (t, t, 0.0, t + 1.0, t - 1.0, 0.0);
}

BiquadSection BiquadSection::firstOrderHighPass (double sampleRate, double hz) noexcept
{
    const auto t = std::tan (radiansPerSample (sampleRate, hz) / 2.0);
    // With the same denominator as the low-pass, the two outputs at one frequency add up to the
    // input.
    return normalised (1.0, -1.0, 0.0, t + 1.0, t - 1.0, 0.0);
}

BiquadSection BiquadSection::normalised (double b0, double b1, double b2, double a0, double a1, double a2) noexcept
{
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

double BiquadSection::gainDbAt (double hz, double sampleRate) const noexcept
{
    return powerToDb (powerGainAt ({ hz, sampleRate }));
}

double shelfQForSlope (double gainDb, double slope) noexcept
{
    const auto a = rootGain (gainDb);
    // A slope of 1 removes the gain's term and gives 0.707 at any gain. At 0 dB a slope of 0.5
    // gives 1 / sqrt (2 * 1 + 2) = 0.5.
    return 1.0 / std::sqrt ((a + 1.0 / a) * (1.0 / slope - 1.0) + 2.0);
}

void filterStereo (const BiquadSection& section, BiquadState<StereoPair>& state, float* left, float* right,
                   int numSamples) noexcept
{
    // Local copies stay in registers; through the references every sample would go by way of memory.
    const auto coefficients = section;
    auto memory = state;

    // Both channels are loaded before either is stored, which is what lets one buffer serve as
    // left and right.
    for (int i = 0; i < numSamples; ++i)
        memory.process (coefficients, StereoPair::load (left[i], right[i])).store (left[i], right[i]);

    state = memory;
}
} // namespace brv
