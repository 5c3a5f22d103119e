#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace brv
{
class Parameters;

/** Replaces `destination` with the tree, in the framework's binary XML form. */
void writeChunk (const juce::ValueTree&, juce::MemoryBlock& destination);

/** Reads a chunk that may hold anything. Gives an invalid tree unless it is a well-formed parameter tree.
    Every number in the result is finite: one that was not has become its default. */
juce::ValueTree readChunk (const void* data, int sizeInBytes, const Parameters&);
} // namespace brv
