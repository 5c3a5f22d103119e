#pragma once

#include "dsp/input/DrumEnvelope.h"

#include <vector>

namespace brv
{
/** Finds strokes by how far the envelope above 2 kHz has risen in the last 5 ms. Audio thread only. */
class OnsetDetector
{
public:
    struct Reading
    {
        /** The first rise after 30 ms without one. */
        bool isNew = false;

        /** A rise steep enough for a stroke on the drum at the microphone. */
        bool isStrong = false;
    };

    void prepare (double sampleRate);
    void reset();
    Reading next (float left, float right);

private:
    DrumEnvelope clickEnvelope;
    std::vector<float> clickHistory;
    size_t clickHistoryPos = 0;
    int spacingSamples = 0;
    int samplesUntilNewOnset = 0;
};
} // namespace brv
