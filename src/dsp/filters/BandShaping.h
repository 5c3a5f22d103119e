#pragma once

#include "dsp/filters/BandTypes.h"
#include "dsp/filters/FilterSettings.h"

#include <optional>

/** From a band's controls to the filter sections that stand for it. The live bands and the phase modes share the
    style's Q laws and, on purpose, take different amounts of its further shaping. Pure functions. */
namespace brv
{
struct BandControls
{
    BandType type = BandType::bell;
    float freqHz = 1000.0f;
    float gainDb = 0.0f;
    float q = 1.0f;
    /** As `effectiveStyle` gives it. */
    EqStyle style = EqStyle::clean;
    /** The user has taken the Q out of the style's hands. */
    bool qOverride = false;

    bool operator== (const BandControls&) const = default;
};

struct BandShape
{
    FilterSettings main;
    /** A second section, with which some styles give their shelves a dip or a bump. */
    std::optional<FilterSettings> companion {};

    bool operator== (const BandShape&) const = default;
};

/** The Q that the band's type asks for, before any style. */
float typeQ (const BandControls& band) noexcept;

/** Whether the make-up gain of a dynamic band adds to its gain. A Full band has it as its gain already. */
constexpr bool addsMakeUpGain (BandType type) noexcept
{
    return type != BandType::notch && type != BandType::full;
}

/** What is heard in Zero Latency mode: all of the style. */
BandShape liveShape (const BandControls& band) noexcept;

/** What is heard in the phase modes: the Q laws and the American and Console G cutting shelves. */
FilterSettings phaseModeShape (const BandControls& band) noexcept;

enum class FilterSlope
{
    dB6 = 0,
    dB12 = 1,
    dB18 = 2,
    dB24 = 3
};

/** The high-pass or the low-pass ahead of the bands, as one or two sections. */
struct CutFilterShape
{
    BiquadSection first;
    std::optional<BiquadSection> second {};
};

/** The pass filters ahead of the bands and the solo filters stop at this share of the sample rate. */
constexpr double highestPassCyclesPerSample = 0.49;

/** `type` is `highPass` or `lowPass`. The frequency is kept to `highestPassCyclesPerSample` of the sample rate. */
CutFilterShape cutFilterShape (FilterType type, float freqHz, FilterSlope slope, float q, double sampleRate) noexcept;
} // namespace brv
