/*
 * Keeps a ring of entries that sum up the gate's input, output and gain: `finishEntry` copies the
 * growing entry into the ring, then `startEntry` moves on and empties it for the next.
 */
#include "dsp/input/GateHistory.h"

namespace brv
{
void GateHistory::PublishedEntry::store (const Entry& entry)
{
    minIn.store (entry.minIn);
    maxIn.store (entry.maxIn);
    minOut.store (entry.minOut);
    maxOut.store (entry.maxOut);
    meanGainDb.store (entry.meanGainDb);
}

void GateHistory::clear()
{
    for (auto& entry : entries)
        entry.store ({});

    startEntry (0);
}

GateHistory::Entry GateHistory::entryAt (int position) const
{
    // Positions wrap both ways, so -1 is the last entry of the ring.
    const auto& entry = entries[static_cast<size_t> (juce::negativeAwareModulo (position, numEntries))];
    return { entry.minIn.load(), entry.maxIn.load(), entry.minOut.load(), entry.maxOut.load(),
             entry.meanGainDb.load() };
}

void GateHistory::finishEntry()
{
    const auto position = writePos.load();

    growing.meanGainDb = gainDbSum / samplesPerEntry;
    // The entry is stored before the write position moves past it.
    entries[static_cast<size_t> (position)].store (growing);
    startEntry ((position + 1) % numEntries);
}

void GateHistory::startEntry (int position)
{
    writePos.store (position);
    growing = {};
    gainDbSum = 0.0f;
    count = 0;
}
} // namespace brv
