/*
 * Measures how the energy of the mono sum is spread over third-octave bands. process runs one
 * band-pass per band and keeps a block's energies only if the block is loud enough;
 * getRelativeProfile turns the totals into shares in dB, centred on the midrange. prepare designs
 * the filters for the sample rate, so it comes first.
 */
#include "dsp/metering/ToneProfileMeter.h"

#include "dsp/PowerDb.h"

namespace brv
{
namespace
{
constexpr double highestCentreInCyclesPerSample = 0.45;
constexpr double quietestCountedDb = -50.0;
} // namespace

void ToneProfileMeter::prepare (double newSampleRate)
{
    // The band edges lie a sixth of an octave either side of the centre, which gives a Q of about
    // 4.32.
    const auto thirdOctaveQ = 1.0 / (std::exp2 (1.0 / 6.0) - std::exp2 (-1.0 / 6.0));
    sampleRate = newSampleRate;

    for (std::size_t band = 0; band < numToneBands; ++band)
    {
        // At 32 kHz the limit is 14400 Hz, which leaves out the 16000 Hz band.
        bandEnabled[band] = toneBandCentres[band] < highestCentreInCyclesPerSample * sampleRate;
        filters[band].section = BiquadSection::bandPass (sampleRate, toneBandCentres[band], thirdOctaveQ);
    }

    reset();
}

void ToneProfileMeter::reset()
{
    for (auto& filter : filters)
        filter.reset();

    energy = {};
    sampleCount = 0;
}

void ToneProfileMeter::process (const float* left, const float* right, int numSamples)
{
    // A trial copy, so that a quiet block can be dropped whole. The filters run through such a
    // block all the same, which keeps their state continuous.
    auto energyWithBlock = energy;
    auto sumOfSquares = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto mono = 0.5 * left[i] + 0.5 * right[i];
        sumOfSquares += mono * mono;

        for (std::size_t band = 0; band < numToneBands; ++band)
        {
            const auto filtered = filters[band].process (mono);
            energyWithBlock[band] += filtered * filtered;
        }
    }

    if (numSamples > 0 && powerToDb (sumOfSquares / numSamples) > quietestCountedDb)
    {
        energy = energyWithBlock;
        sampleCount += numSamples;
    }
}

double ToneProfileMeter::measuredSeconds() const
{
    return sampleRate > 0.0 ? static_cast<double> (sampleCount) / sampleRate : 0.0;
}

std::optional<ToneProfile> ToneProfileMeter::getRelativeProfile() const
{
    auto total = 0.0;

    for (std::size_t band = 0; band < numToneBands; ++band)
        total += bandEnabled[band] ? energy[band] : 0.0;

    if (total <= 0.0)
        return std::nullopt;

    ToneProfile profile { .bandEnabled = bandEnabled };

    for (std::size_t band = 0; band < numToneBands; ++band)
        if (bandEnabled[band])
            profile.db[band] = static_cast<float> (powerToDb (energy[band] / total));

    profile.centreOnMidrange();
    return profile;
}
} // namespace brv
