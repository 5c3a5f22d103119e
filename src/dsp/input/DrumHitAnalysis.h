#pragma once

#include "dsp/input/DrumHit.h"

#include <span>

namespace brv
{
/** The strongest frequency of the hit between 50 and 300 Hz. */
float findDrumNote (const DrumHit&);

/** How alike two mono signals are at their best alignment within 2.7 ms, whatever their levels:
    1 if they are the same, 0 if they are unrelated, silent or too short. */
float drumHitSimilarity (std::span<const float> a, std::span<const float> b, double sampleRate);

/** The linear peak that the de-bleed gate's note envelope reaches on this hit when tuned to `noteHz`. */
float measureNoteLevel (const DrumHit&, float noteHz);
} // namespace brv
