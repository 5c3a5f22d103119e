#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace brv
{
class Parameters;

/** Far more than the plug-in ever writes, with every parameter's value at its longest, both slots and every key, and
    so the most that a chunk may hold: parsing it takes time and memory on the host's thread. */
constexpr std::size_t largestChunkBytes = 1 << 20;

/** Replaces `destination` with the tree, in the framework's binary XML form. */
void writeChunk (const juce::ValueTree&, juce::MemoryBlock& destination);

/** Reads a chunk that may hold anything. Gives an invalid tree unless it is a well-formed parameter tree in strict
    UTF-8, no larger than `largestChunkBytes`, whose live tree and slots would be saved again in a chunk that loads.
    Every number in the result is finite: one that was not has become its default. */
juce::ValueTree readChunk (const void* data, int sizeInBytes, const Parameters&);
} // namespace brv
