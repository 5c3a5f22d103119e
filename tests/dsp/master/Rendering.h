/*
 * Feeds test audio through a master module block by block, hiding that modules differ in how they
 * are prepared and called. `render` starts from a new module, while `run` carries on with the
 * caller's, so delay lines, fades and glides continue from one call to the next.
 */
#pragma once

#include "dsp/master/MasterClipper.h"
#include "dsp/master/StereoSpace.h"
#include "support/signals/Signals.h"

namespace brv::test
{
constexpr double masterRate = 48000.0;

template <typename Module>
void prepareModule (Module& module, double sampleRate = masterRate)
{
    // `MasterClipper` is prepared with 512 instead of a rate, so the `sampleRate` given to
    // `render` has no effect on it.
    if constexpr (std::is_same_v<Module, MasterClipper>)
        module.prepare (512);
    else
        module.prepare (sampleRate);
}

template <typename Module>
void processBlock (Module& module, const typename Module::Settings& settings, Buffer& block)
{
    module.setParameters (settings);

    if constexpr (std::is_same_v<Module, StereoSpace>)
        module.processBuffer (block);
    else
        module.process (block);
}

/** Runs more audio through a master module, setting it before each block. */
template <typename Module>
Buffer run (Module& module, const typename Module::Settings& settings, const Buffer& input, int blockSize = 512)
{
    return inBlocks (input, blockSize, [&] (Buffer& block) { processBlock (module, settings, block); });
}

/** Runs audio through a new master module. */
template <typename Module>
Buffer render (const typename Module::Settings& settings, const Buffer& input, double sampleRate = masterRate,
               int blockSize = 512)
{
    // Its state ends with this call, so a test of glides must keep a module and use `run`.
    Module module;
    prepareModule (module, sampleRate);
    return run (module, settings, input, blockSize);
}

inline Buffer constant (double value, int numSamples)
{
    return generate (numSamples, 2, [=] (int, int) { return value; });
}

inline double lastSampleDb (const Buffer& audio)
{
    return peakDb (tail (audio, 1));
}
} // namespace brv::test
