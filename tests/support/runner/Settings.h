/*
 * Reads, randomises, saves and reloads a processor's whole state, so that a test can compare the
 * settings on both sides of a round trip.
 */
#pragma once

#include "core/BrimvaleAudioProcessor.h"

#include <map>

namespace brv::test
{
/** Every parameter's value by its ID, so that a failed comparison says which one differs. */
inline std::map<std::string, float> settingsOf (const BrimvaleAudioProcessor& processor)
{
    std::map<std::string, float> values;

    for (ParamId id { 0 }; id.index < numParameters; ++id.index)
        values[id.text().toStdString()] = processor.parameters.get (id);

    return values;
}

// The same seed gives the same values as long as the parameters keep their order, since each takes
// the next draw, from 0 up to but not including 1.
inline void randomiseSettings (BrimvaleAudioProcessor& processor, int seed)
{
    juce::Random random (seed);

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

inline juce::MemoryBlock saveChunk (juce::AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

inline void loadChunk (juce::AudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
}
} // namespace brv::test
