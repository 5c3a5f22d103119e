/*
 * Brings one filter's control values into range and passes them to the design for its type.
 */
#include "dsp/filters/FilterSettings.h"

#include <algorithm>
#include <cmath>

namespace brv
{
BiquadSection designBiquad (const FilterSettings& settings, double sampleRate) noexcept
{
    constexpr double lowestHz = 20.0, lowestQ = 0.05, highestQ = 20.0, silenceDb = -100.0;

    // Only the lower limit is set here, as the designs cap the frequency themselves. Without a
    // lowest Q, a Q of 0 would divide by zero in `Resonance`.
    const auto hz = std::max<double> (settings.freqHz, lowestHz);
    const auto gainDb = std::max<double> (settings.gainDb, silenceDb);
    const auto q = std::clamp<double> (settings.q, lowestQ, highestQ);

    switch (settings.type)
    {
        case FilterType::bell:
        case FilterType::notch:
            return BiquadSection::bell (sampleRate, hz, gainDb, q);
        case FilterType::highShelf:
            return BiquadSection::highShelf (sampleRate, hz, gainDb, q);
        case FilterType::lowShelf:
            return BiquadSection::lowShelf (sampleRate, hz, gainDb, q);
        case FilterType::flatGain:
            // At -100 dB or less the output is exactly silent. The other coefficients keep their
            // defaults of 0, so this is a plain gain.
            return { .b0 = gainDb > silenceDb ? std::pow (10.0, gainDb / 20.0) : 0.0 };
        case FilterType::lowPass:
            return BiquadSection::lowPass (sampleRate, hz, q);
        case FilterType::highPass:
            return BiquadSection::highPass (sampleRate, hz, q);
        case FilterType::bandPass:
            return BiquadSection::bandPass (sampleRate, hz, q);
    }

    return {};
}
} // namespace brv
