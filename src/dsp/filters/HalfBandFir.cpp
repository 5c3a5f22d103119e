/*
 * Doubles and halves the sample rate with half-band filters, in which every second tap but the
 * centre is zero. A `Kernel` keeps the non-zero taps of one half and the centre, and `sumPairs`
 * uses the symmetry to spend one multiplication on two samples. One output or input phase needs
 * only the pairs and the other only the centre tap. The delay lines hold past samples in front and
 * the current chunk behind them, and `prepare` must size them before any processing.
 */
#include "dsp/filters/HalfBandFir.h"

#include <juce_dsp/juce_dsp.h>

namespace brv
{
HalfBandFir::Kernel::Kernel (float transition, float stopbandDb)
{
    const auto design =
        juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (transition, stopbandDb);
    const auto* taps = design->getRawCoefficients();
    const auto numTaps = static_cast<int> (design->getFilterOrder()) + 1;

    // The design's length is 4k + 3: k + 1 taps on each side of the centre that are not zero.
    jassert (numTaps % 4 == 3);
    // The index of the centre tap and also the history that the pairs need. With 11 taps it is 5,
    // and the outer taps are 0, 2 and 4.
    span = numTaps / 2;

    for (int tap = 0; tap < span; tap += 2)
        outer.push_back (taps[tap]);

    centre = taps[span];
}

HalfBandFir::HalfBandFir (float transitionUp, float stopbandUpDb, float transitionDown, float stopbandDownDb)
    : up (transitionUp, stopbandUpDb), down (transitionDown, stopbandDownDb)
{
}

void HalfBandFir::prepare()
{
    const auto centreDelay = static_cast<std::size_t> (down.outer.size());

    for (int channel = 0; channel < numChannels; ++channel)
    {
        // Each line is its history plus one chunk. The odd line needs less history, as it only
        // delays samples for the centre tap.
        upLines[channel].assign (static_cast<std::size_t> (up.span + chunk), 0.0f);
        downEvenLines[channel].assign (static_cast<std::size_t> (down.span + chunk), 0.0f);
        downOddLines[channel].assign (centreDelay + chunk, 0.0f);
    }
}

void HalfBandFir::reset()
{
    // Clears the contents and keeps the sizes, so nothing is allocated.
    for (auto* lines : { &upLines, &downEvenLines, &downOddLines })
        for (auto& line : *lines)
            std::fill (line.begin(), line.end(), 0.0f);
}

void HalfBandFir::sumPairs (const Kernel& kernel, const float* line, int count, float* sums) noexcept
{
    std::fill (sums, sums + count, 0.0f);

    for (std::size_t pair = 0; pair < kernel.outer.size(); ++pair)
    {
        const auto tap = kernel.outer[pair];
        // For output i the pairs close in from both ends: with a span of 5 they are samples 0 and
        // 5, 1 and 4, 2 and 3, each shifted by i. Sample 5 + i is the newest.
        const auto* older = line + pair;
        const auto* newer = line + kernel.span - static_cast<int> (pair);

        for (int i = 0; i < count; ++i)
            sums[i] += (older[i] + newer[i]) * tap;
    }
}

void HalfBandFir::processUp (const float* input, float* output, int numSamples, int channel) noexcept
{
    auto* line = upLines[static_cast<std::size_t> (channel)].data();
    const auto history = up.span;
    const auto centreOffset = static_cast<int> (up.outer.size());
    std::array<float, chunk> sums;

    for (int start = 0; start < numSamples; start += chunk)
    {
        // The last chunk may be shorter, so any number of samples will do. `output` takes twice
        // `numSamples` and needs a buffer apart from `input`, since it is written ahead of what
        // has been read.
        const auto count = std::min (chunk, numSamples - start);

        // The doubled rate halves the level of the zero-stuffed signal; the factor 2 gives it back.
        for (int i = 0; i < count; ++i)
            line[history + i] = 2.0f * input[start + i];

        sumPairs (up, line, count, sums.data());

        for (int i = 0; i < count; ++i)
        {
            output[2 * (start + i)] = sums[static_cast<std::size_t> (i)];
            // With 11 taps the offset is 3 and the newest sample is at 5 + i, so the centre tap
            // sees the input from two samples before.
            output[2 * (start + i) + 1] = line[i + centreOffset] * up.centre;
        }

        // Moves the newest `history` samples to the front for the next chunk or call. The ranges
        // may overlap, which a forward copy towards the front allows.
        std::copy (line + count, line + count + history, line);
    }
}

void HalfBandFir::processDown (const float* input, float* output, int numSamples, int channel) noexcept
{
    auto* even = downEvenLines[static_cast<std::size_t> (channel)].data();
    auto* odd = downOddLines[static_cast<std::size_t> (channel)].data();
    const auto history = down.span;
    const auto centreDelay = static_cast<int> (down.outer.size());
    std::array<float, chunk> sums;

    for (int start = 0; start < numSamples; start += chunk)
    {
        const auto count = std::min (chunk, numSamples - start);

        for (int i = 0; i < count; ++i)
        {
            // `numSamples` counts outputs, so twice as many inputs are read. The even ones meet
            // the outer taps and the odd ones the centre.
            even[history + i] = input[2 * (start + i)];
            odd[centreDelay + i] = input[2 * (start + i) + 1];
        }

        sumPairs (down, even, count, sums.data());

        for (int i = 0; i < count; ++i)
            output[start + i] = sums[static_cast<std::size_t> (i)] + odd[i] * down.centre;

        std::copy (even + count, even + count + history, even);
        std::copy (odd + count, odd + count + centreDelay, odd);
    }
}
} // namespace brv
