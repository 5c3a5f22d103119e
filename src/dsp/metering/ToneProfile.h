#pragma once

#include <array>
#include <cstddef>

namespace brv
{
constexpr std::size_t numToneBands = 23;

constexpr std::array<float, numToneBands> toneBandCentres { 100,  125,  160,  200,  250,   315,   400,  500,
                                                            630,  800,  1000, 1250, 1600,  2000,  2500, 3150,
                                                            4000, 5000, 6300, 8000, 10000, 12500, 16000 };

/** A level in dB for each third-octave band. A band too high for the sample rate is disabled and holds 0. */
struct ToneProfile
{
    std::array<float, numToneBands> db {};
    std::array<bool, numToneBands> bandEnabled {};

    /** Keeps the shape and drops the level: the bands from 400 Hz to 3150 Hz then average 0 dB. */
    void centreOnMidrange();
};
} // namespace brv
