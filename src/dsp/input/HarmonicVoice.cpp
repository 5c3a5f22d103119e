/*
 * Turns a voice's band, drive and emphasis frequency into the coefficients and harmonic gain that
 * processSample() in the header applies to each sample.
 */
#include "dsp/input/HarmonicVoice.h"

#include "dsp/OnePole.h"

namespace brv
{
namespace
{
constexpr double envelopeHz = 25.0;
constexpr double lowestHighPassHz = 1.0;
constexpr double fullHarmonicGain = 0.3;
constexpr double shelfSlope = 0.9;
constexpr double bellQ = 0.65;
constexpr double highestEmphasisShareOfRate = 0.45;
} // namespace

void HarmonicVoice::setBand (Band band, double sampleRate)
{
    lowPassRetain = onePoleRetainAt (band.lowPassHz, sampleRate);
    highPassRetain = onePoleRetainAt (band.highPassHz, sampleRate);
    envelopeRetain = onePoleRetainAt (envelopeHz, sampleRate);
    // A corner of 0 Hz, for example, switches the subtraction in processSample() off, so the band
    // reaches down to DC.
    highPassOn = band.highPassHz > lowestHighPassHz;
}

void HarmonicVoice::setDrive (double drive, double emphasisHz, double sampleRate)
{
    // A quarter drive already gives edge 4 dB, half of its full boost. A negative drive would give
    // NaN here, so callers clamp it first.
    const auto gainDb = character == Character::warmth ? 10.0 * std::pow (drive, 0.35) : 8.0 * std::sqrt (drive);
    // Keeps the corner below half the sample rate, where the filter design holds: at 44.1 kHz the
    // limit is 19845 Hz.
    const auto hz = std::min (emphasisHz, highestEmphasisShareOfRate * sampleRate);

    harmonicGain = fullHarmonicGain * drive;

    if (shape == Emphasis::bell)
        emphasis = BiquadSection::bell (sampleRate, hz, gainDb, bellQ);
    else if (shape == Emphasis::lowShelf)
        emphasis = BiquadSection::lowShelf (sampleRate, hz, gainDb, shelfQForSlope (gainDb, shelfSlope));
    else
        emphasis = BiquadSection::highShelf (sampleRate, hz, gainDb, shelfQForSlope (gainDb, shelfSlope));
}
} // namespace brv
