/*
 * Measures how strongly a stereo signal sounds in one band: a filter picks the band, and a
 * one-pole follower tracks the louder side's absolute value. One of the `prepareFor` methods must
 * run first, since the follower's coefficients are zero until then and the envelope would not
 * move.
 */
#include "dsp/input/DrumEnvelope.h"

#include "dsp/OnePole.h"

#include <algorithm>

namespace brv
{
namespace
{
constexpr double attackSeconds = 0.0003;
constexpr double releaseSeconds = 0.015;
constexpr float glideMs = 1.0f;

constexpr FilterSettings clickFilter { .type = FilterType::highPass, .freqHz = 2000.0f, .q = roundedFlatQ };

FilterSettings noteFilter (float noteHz)
{
    return { .type = FilterType::bandPass, .freqHz = noteHz, .q = 1.0f };
}
} // namespace

void DrumEnvelope::prepareForNote (double sampleRate, float noteHz)
{
    prepare (sampleRate, noteFilter (noteHz), 2);
}

void DrumEnvelope::prepareForClick (double sampleRate)
{
    prepare (sampleRate, clickFilter, 1);
}

void DrumEnvelope::prepare (double sampleRate, const FilterSettings& settings, int numStages)
{
    // The target goes in before `filter.prepare`, which jumps to it; set afterwards, it would be
    // glided to.
    filter.setTarget (settings);
    filter.setNumStages (numStages);
    filter.setSmoothingTime (glideMs);
    filter.prepare (sampleRate);

    attackCoeff = onePoleStep (attackSeconds, sampleRate);
    releaseCoeff = onePoleStep (releaseSeconds, sampleRate);
    reset();
}

void DrumEnvelope::glideToNote (float noteHz)
{
    filter.setTarget (noteFilter (noteHz));
}

void DrumEnvelope::reset()
{
    filter.reset();
    envelope = 0.0;
}

float DrumEnvelope::next (float left, float right)
{
    const auto filtered = filter.processSample (StereoPair::load (left, right));
    const auto peak = std::max (std::abs (filtered.left()), std::abs (filtered.right()));

    // The fall is fifty times slower than the rise, so the level drops only partly between the
    // peaks of a low note.
    envelope += (peak - envelope) * (peak > envelope ? attackCoeff : releaseCoeff);
    return static_cast<float> (envelope);
}
} // namespace brv
