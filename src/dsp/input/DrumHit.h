#pragma once

#include <vector>

namespace brv
{
/** The range in which a drum's note is looked for and followed. */
constexpr float lowestDrumNoteHz = 50.0f;
constexpr float highestDrumNoteHz = 300.0f;

/** One recorded stroke of a drum, from its onset on. */
struct DrumHit
{
    std::vector<float> left, right;
    double sampleRate = 44100.0;

    /** The peak of the attack. */
    float peakDb = -200.0f;
};
} // namespace brv
