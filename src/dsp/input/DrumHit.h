#pragma once

#include <vector>

namespace brv
{
/** The range in which a drum's note is looked for and followed. */
constexpr float lowestDrumNoteHz = 50.0f;
constexpr float highestDrumNoteHz = 300.0f;

/** The level of a drum that has not been heard. */
constexpr float noDrumDb = -200.0f;

/** One recorded stroke of a drum, from its onset on. */
struct DrumHit
{
    std::vector<float> left, right;
    double sampleRate = 44100.0;

    /** The peak of the attack. */
    float peakDb = noDrumDb;
};
} // namespace brv
