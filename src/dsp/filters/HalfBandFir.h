#pragma once

#include <array>
#include <vector>

namespace brv
{
/** One doubling of the sample rate and back, for two channels: an equiripple half-band low-pass on the way up and
    another on the way down, both linear phase.

    Every other tap of a half-band filter is zero, and the filter is symmetric, so an output needs only the pairs of
    samples that meet the taps that are not. The samples each channel still needs are kept in a line that the block
    is appended to, and the outputs are summed a tap at a time over many of them, so no history moves per sample and
    the inner loops run over contiguous samples. Each output still adds its products in tap order.

    `prepare` allocates; the rest is for the audio thread. */
class HalfBandFir
{
public:
    /** The transition widths are fractions of the higher rate; the stopbands are in dB. */
    HalfBandFir (float transitionUp, float stopbandUpDb, float transitionDown, float stopbandDownDb);

    void prepare();
    void reset();

    /** The delay of a round trip, in samples at the higher rate. */
    float latencySamples() const noexcept { return 0.5f * static_cast<float> (up.order() + down.order()); }

    /** Writes 2 × `numSamples` outputs. */
    void processUp (const float* input, float* output, int numSamples, int channel) noexcept;
    /** Reads 2 × `numSamples` inputs. */
    void processDown (const float* input, float* output, int numSamples, int channel) noexcept;

    static constexpr int numChannels = 2;

private:
    /** The taps of one direction that are not zero: the outer pairs, which meet two samples each, then the centre. */
    struct Kernel
    {
        Kernel (float transition, float stopbandDb);

        int order() const noexcept { return 2 * span; }

        std::vector<float> outer;
        float centre = 0.0f;
        /** The distance in lower-rate samples between the outermost taps. */
        int span = 0;
    };

    /** Outputs worked out together; small enough to stay on the stack. */
    static constexpr int chunk = 256;

    /** `line` holds `span` samples of history followed by `count` new ones; adds the symmetric pairs into `sums`. */
    static void sumPairs (const Kernel&, const float* line, int count, float* sums) noexcept;

    Kernel up, down;
    std::array<std::vector<float>, numChannels> upLines, downEvenLines, downOddLines;
};
} // namespace brv
