/*
 * Measures the equaliser through its impulse response and compares that with the ideal curve of
 * the bands: level and a constant delay for linear phase, level and phase together for natural
 * phase. The last test leaves the curve aside and checks the convolution against a plain sum over
 * the taps. A filter must be prepared and given its bands before its response is taken.
 */
#include "dsp/filters/FirEqualiser.h"
#include "support/signals/ClosedForm.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
constexpr double rate = 48000.0;

// Broad and high enough for 512 taps to resolve.
const std::array records { EqBandRecord { true, { FilterType::bell, 5000, 6, 0.5f } },
                           EqBandRecord { false, { FilterType::bell, 2000, -18, 1 } },
                           EqBandRecord { true, { FilterType::highShelf, 9000, -4, 0.707f } },
                           EqBandRecord { true, { FilterType::flatGain, 100, 3 } } };

// The disabled bell at 2000 Hz is left out on purpose: if it took effect, the check at that
// frequency would miss by about 18 dB. The flat gain of 3 dB is the plain factor 1.41.
std::complex<double> curveAt (double hz, double sampleRate)
{
    return ClosedForm { Prototype::bell, 5000, 6, 0.5 }.at (hz, sampleRate)
           * ClosedForm { Prototype::highShelf, 9000, -4 }.at (hz, sampleRate) * std::pow (10.0, 3.0 / 20.0);
}

Buffer run (FirEqualiser& fir, Buffer audio, int blockSize = 100)
{
    return inBlocks (std::move (audio), blockSize, [&] (Buffer& block) { fir.convolve (block); });
}
} // namespace

TEST (FirEqualiser, LinearPhaseHasTheCurvesLevelAndOnlyDelays)
{
    FirEqualiser fir (FirPhase::linear, records.size());

    // The second round also shows that unchanged bands are designed again for a new rate.
    for (const auto sampleRate : { rate, 44100.0 })
    {
        fir.prepare (sampleRate);
        const auto input = noise (0.5, 1000);
        // Preparing must leave a pure delay of 256 samples until bands are set, even in the second
        // round, when the first round has already set them.
        EXPECT_LT (differenceDb (input, run (fir, input), 256), -200.0);

        // Drops the noise still held by the filter, whose tail would otherwise run into the
        // impulse response.
        fir.reset();
        fir.setBands (records);
        const auto response = run (fir, impulse (600));

        for (const auto hz : { 100.0, 2000.0, 5000.0, 16000.0 })
        {
            const auto delay = std::polar (1.0, -2.0 * std::numbers::pi * hz * 256.0 / sampleRate);
            // Dividing by the curve's magnitude and the delay, but not by its phase, leaves
            // exactly 1 for a linear-phase filter, so 0 dB and an angle of 0.
            const auto error = responseAt (response, hz, sampleRate, 1) / (std::abs (curveAt (hz, sampleRate)) * delay);
            EXPECT_NEAR (toDb (std::abs (error)), 0.0, 0.05) << hz;
            EXPECT_NEAR (std::arg (error), 0.0, 0.005) << hz;
        }
    }
}

TEST (FirEqualiser, NaturalPhaseHasTheLevelAndPhaseOfTheBandsThemselves)
{
    FirEqualiser fir (FirPhase::natural, records.size());
    fir.prepare (rate);
    fir.setBands (records);
    const auto response = run (fir, impulse (600));

    // The difference is complex, so one limit covers level and phase, and with no delay factor
    // added latency would fail too.
    for (const auto hz : { 100.0, 2000.0, 5000.0, 16000.0 })
        EXPECT_LT (std::abs (responseAt (response, hz, rate) - curveAt (hz, rate)), 1e-4) << hz;
}

TEST (FirEqualiser, ConvolvesLikeADirectSumInDoublePrecision)
{
    const std::array ringing { EqBandRecord { true, { FilterType::bell, 300, 18, 8 } } };
    FirEqualiser fir (FirPhase::natural, 1);
    fir.prepare (rate);
    fir.setBands (ringing);

    // An impulse reads out the taps themselves, so the reference sum holds however well 512 taps
    // follow this narrow boost.
    const auto taps = run (fir, impulse (512));
    const auto input = noise (0.5, 2000);
    const auto expected = generate (2000, 2,
                                    [&] (int channel, int i)
                                    {
                                        double sum = 0.0;

                                        // Stops at i because the input is silent before its start:
                                        // sample 3 uses taps 0 to 3 only.
                                        for (int k = 0; k <= std::min (i, 511); ++k)
                                            sum += double { taps.getSample (0, k) } * input.getSample (channel, i - k);

                                        return sum;
                                    });

    // No reset is needed, as the impulse is already 512 samples back and out of reach of the last
    // tap, 511. Blocks of 701 are longer than the filter.
    EXPECT_LT (differenceDb (expected, run (fir, input, 701)), -110.0);
}
} // namespace brv::test
