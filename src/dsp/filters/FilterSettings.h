#pragma once

#include "dsp/filters/Biquad.h"

namespace brv
{
enum class FilterType
{
    bell = 0,
    highShelf = 1,
    lowShelf = 2,
    /** Designed as a bell: a notch band is a narrow bell with the band's own gain. */
    notch = 3,
    flatGain = 4,
    lowPass = 5,
    highPass = 6,
    bandPass = 7
};

/** The Q at which a band and most fixed filters start: the maximally flat Q, rounded to three decimals. */
constexpr float roundedFlatQ = 0.707f;

/** One filter section in the terms of its controls. The pass filters ignore the gain; a flat gain ignores the rest. */
struct FilterSettings
{
    FilterType type = FilterType::bell;
    float freqHz = 1000.0f;
    float gainDb = 0.0f;
    float q = roundedFlatQ;

    bool operator== (const FilterSettings&) const = default;
};

/** The design behind the bands, the phase-mode curve and the display.
    The frequency is kept between 20 Hz and the Nyquist frequency, the Q between 0.05 and 20. */
BiquadSection designBiquad (const FilterSettings& settings, double sampleRate) noexcept;
} // namespace brv
