#include "dsp/PowerSpectrum.h"

#include <juce_dsp/juce_dsp.h>

#include <bit>

namespace brv
{
namespace
{
/** Far above any audio, and low enough that sums over all bins stay finite. */
constexpr float maxPower = 1.0e30f;
} // namespace

PowerSpectrum::PowerSpectrum (std::vector<float> windowToUse)
    : window (std::move (windowToUse)), power (window.size() / 2 + 1), frame (window.size()), spectrum (window.size()),
      fft (std::make_unique<juce::dsp::FFT> (std::countr_zero (window.size())))
{
    jassert (std::has_single_bit (window.size()));
}

PowerSpectrum::~PowerSpectrum() = default;

std::span<const float> PowerSpectrum::measure (const float* left, const float* right)
{
    // One transform serves both channels: with z = l + ir, |Z(k)|^2 + |Z(-k)|^2 = 2 (|L(k)|^2 + |R(k)|^2).
    const auto size = window.size();

    for (size_t i = 0; i < size; ++i)
        frame[i] = { left[i] * window[i], right[i] * window[i] };

    fft->perform (frame.data(), spectrum.data(), false);

    for (size_t bin = 0; bin < power.size(); ++bin)
    {
        const auto mean = 0.25f * (std::norm (spectrum[bin]) + std::norm (spectrum[(size - bin) & (size - 1)]));
        power[bin] = mean < maxPower ? mean : 0.0f;
    }

    return power;
}
} // namespace brv
