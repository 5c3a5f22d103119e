#pragma once

#include <complex>
#include <memory>
#include <span>
#include <vector>

namespace juce::dsp
{
class FFT;
}

namespace brv
{
/** The power in each bin of a windowed frame, as the mean of two channels. One thread at a time; only the
    constructor allocates. */
class PowerSpectrum
{
public:
    /** The window's length, a power of two, is the frame size. */
    explicit PowerSpectrum (std::vector<float> window);
    ~PowerSpectrum();

    int frameSize() const { return static_cast<int> (window.size()); }

    /** Reads a frame from each channel (the same one twice for mono) and returns the unscaled squared magnitudes from
        0 Hz to half the sample rate, valid until the next call. A bin that overflows reads 0. */
    std::span<const float> measure (const float* left, const float* right);

private:
    std::vector<float> window, power;
    std::vector<std::complex<float>> frame, spectrum;
    std::unique_ptr<juce::dsp::FFT> fft;
};
} // namespace brv
