#pragma once

#include "dsp/filters/Biquad.h"
#include "dsp/metering/ToneProfile.h"

#include <cstdint>
#include <optional>

namespace brv
{
/** Measures how the energy of a signal, summed to mono, is spread over the third octaves from 100 Hz to 16 kHz.
    Blocks at -50 dB or below do not count. Never allocates. One thread at a time. */
class ToneProfileMeter
{
public:
    void prepare (double newSampleRate);
    void reset();

    /** A mono signal is passed as both channels. */
    void process (const float* left, const float* right, int numSamples);

    double measuredSeconds() const;

    /** The bands' levels relative to the midrange, or nothing if no energy has been measured. */
    std::optional<ToneProfile> getRelativeProfile() const;

private:
    double sampleRate = 48000.0;
    std::array<bool, numToneBands> bandEnabled {};
    std::array<Biquad, numToneBands> filters {};
    std::array<double, numToneBands> energy {};
    std::int64_t sampleCount = 0;
};
} // namespace brv
