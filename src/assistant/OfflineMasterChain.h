#pragma once

#include "core/parameters/ParamValues.h"
#include "dsp/master/MasterClipper.h"
#include "dsp/master/MasterCompressor.h"
#include "dsp/master/MasterHarmonics.h"
#include "dsp/master/MasterLimiter.h"
#include "dsp/master/StereoSpace.h"
#include "dsp/master/TapeMachine.h"

namespace brv
{
class Parameters;
}

namespace brv::Assistant
{
struct MasterChainSettings
{
    /** Takes the legal form of each value, and the parameter's default where there is none. */
    MasterChainSettings (const ParamValues&, const Parameters& ranges);

    StereoSpace::Settings space;
    MasterClipper::Settings clipper;
    MasterHarmonics::Settings harmonics;
    float harmonicsMix;
    MasterCompressor::Settings compressor;
    TapeMachine::Settings tape;
    MasterLimiter::Settings limiter;
};

/** The master modules in their fixed order, set up once for one render. */
class OfflineMasterChain
{
public:
    OfflineMasterChain (const MasterChainSettings&, double sampleRate, int maxBlockSize);

    /** Two channels, in place. */
    void process (juce::AudioBuffer<float>& block);

    /** In samples. */
    int latency() const;

private:
    void processHarmonics (juce::AudioBuffer<float>& block);

    const MasterChainSettings settings;
    StereoSpace space;
    MasterClipper clipper;
    MasterHarmonics harmonics;
    MasterCompressor compressor;
    TapeMachine tape;
    MasterLimiter limiter;
    juce::AudioBuffer<float> dry;
};
} // namespace brv::Assistant
