#pragma once

#include <array>
#include <cmath>

namespace brv
{
/** The spectral engine divides 20 Hz to 18.2 kHz into sub-bands a sixth of an octave apart. */
constexpr size_t numSubBands = 60;
constexpr int subBandsPerOctave = 6;
constexpr double lowestSubBandHz = 20.0;

using SubBandValues = std::array<float, numSubBands>;

inline const SubBandValues subBandCentreHz = []
{
    SubBandValues centres {};

    for (size_t k = 0; k < numSubBands; ++k)
        centres[k] = static_cast<float> (lowestSubBandHz * std::exp2 (static_cast<double> (k) / subBandsPerOctave));

    return centres;
}();
} // namespace brv
