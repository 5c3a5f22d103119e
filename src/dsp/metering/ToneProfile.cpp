/*
 * Shifts the enabled bands of a profile by the mean of bands 6 to 15.
 */
#include "dsp/metering/ToneProfile.h"

#include <algorithm>

namespace brv
{
void ToneProfile::centreOnMidrange()
{
    constexpr std::size_t firstMidBand = 6;
    constexpr std::size_t lastMidBand = 15;

    auto sum = 0.0;
    auto count = 0;

    for (auto band = firstMidBand; band <= lastMidBand; ++band)
    {
        sum += db[band];
        // A disabled band adds its 0 to the sum and is not counted, so it leaves the mean alone.
        count += bandEnabled[band] ? 1 : 0;
    }

    const auto mean = static_cast<float> (sum / std::max (1, count));

    for (std::size_t band = 0; band < numToneBands; ++band)
        if (bandEnabled[band])
            db[band] -= mean;
}
} // namespace brv
