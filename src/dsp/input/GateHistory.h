#pragma once

#include "dsp/Published.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>

namespace brv
{
/** A scrolling overview of the gate's mono input, output and gain, with one entry for every 128 samples.
    The audio thread adds to it. Any thread may read it; an entry read while it is rewritten spoils one drawn column. */
class GateHistory
{
public:
    static constexpr int numEntries = 2048;
    static constexpr int samplesPerEntry = 128;

    struct Entry
    {
        float minIn = 0.0f;
        float maxIn = 0.0f;
        float minOut = 0.0f;
        float maxOut = 0.0f;
        float meanGainDb = 0.0f;
    };

    void clear();

    void add (float in, float out, float gain)
    {
        growing.minIn = std::min (growing.minIn, in);
        growing.maxIn = std::max (growing.maxIn, in);
        growing.minOut = std::min (growing.minOut, out);
        growing.maxOut = std::max (growing.maxOut, out);

        if (gain < 1.0f)
            gainDbSum += juce::Decibels::gainToDecibels (gain, lowestGainDb);

        if (++count == samplesPerEntry)
            finishEntry();
    }

    /** The position of the next entry to be written. The newest entry is the one before it. */
    int historyWritePos() const { return writePos.load(); }

    /** Positions wrap in both directions, so a reader can simply count back from historyWritePos(). */
    Entry entryAt (int position) const;

private:
    static constexpr float lowestGainDb = -80.0f;

    struct PublishedEntry
    {
        void store (const Entry&);

        Published<float> minIn, maxIn, minOut, maxOut, meanGainDb;
    };

    void finishEntry();
    void startEntry (int position);

    std::array<PublishedEntry, numEntries> entries;
    Published<int> writePos;

    Entry growing;
    float gainDbSum = 0.0f;
    int count = 0;
};
} // namespace brv
