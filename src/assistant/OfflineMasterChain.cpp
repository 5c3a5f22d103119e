#include "assistant/OfflineMasterChain.h"

#include "core/parameters/Parameters.h"

namespace brv::Assistant
{
MasterChainSettings::MasterChainSettings (const ParamValues& values, const Parameters& ranges)
{
    const auto get = [&] (ParamId id)
    { return ranges.legalValue (id, paramOr (values, id, ranges.defaultValue (id))); };
    const auto isOn = [&] (ParamId id) { return get (id) > 0.5f; };
    const auto getInt = [&] (ParamId id) { return static_cast<int> (get (id)); };

    space = { .enabled = isOn (ids::space_on),
              .widthPercent = get (ids::space_width),
              .monoBassHz = get (ids::space_mono_hz),
              .stereoizePercent = get (ids::space_stz),
              .sizeMs = get (ids::space_size),
              .widthHz = get (ids::space_width_hz) };

    clipper = { .enabled = isOn (ids::mclip_on),
                .ceilingDb = get (ids::mclip_ceiling),
                .softnessPercent = get (ids::mclip_soft) };

    harmonics = { .enabled = isOn (ids::mharm_on),
                  .warmth = { .amount = get (ids::mharm_warmth) },
                  .edge = { .amount = get (ids::mharm_edge) } };
    harmonicsMix = get (ids::mharm_mix);

    compressor = { .enabled = isOn (ids::mcomp_on),
                   .model = CompressorModel { getInt (ids::mcomp_model) },
                   .thresholdDepthDb = get (ids::mcomp_thr),
                   .ratio = get (ids::mcomp_ratio),
                   .attackMs = get (ids::mcomp_atk),
                   .releaseMs = get (ids::mcomp_rel),
                   .kneeDb = get (ids::mcomp_knee),
                   .makeupDb = get (ids::mcomp_makeup),
                   .mixPercent = get (ids::mcomp_mix) };

    tape = { .enabled = isOn (ids::tape_on),
             .driveDb = get (ids::tape_drive),
             .mixPercent = get (ids::tape_mix),
             .depthPercent = get (ids::tape_depth),
             .speed = TapeMachine::Speed { getInt (ids::tape_speed) },
             .autoGain = isOn (ids::tape_auto) };

    limiter = { .enabled = isOn (ids::mlim_on),
                .ceilingDb = get (ids::mlim_ceiling),
                .thresholdDb = get (ids::mlim_thresh) };
}

OfflineMasterChain::OfflineMasterChain (const MasterChainSettings& settingsToUse, double sampleRate, int maxBlockSize)
    : settings (settingsToUse)
{
    const auto setUp = [sampleRate] (auto& module, const auto& moduleSettings)
    {
        module.prepare (sampleRate);
        module.setParameters (moduleSettings);
    };

    setUp (space, settings.space);
    setUp (harmonics, settings.harmonics);
    setUp (compressor, settings.compressor);
    setUp (tape, settings.tape);
    setUp (limiter, settings.limiter);

    clipper.prepare (maxBlockSize);
    clipper.setParameters (settings.clipper);
}

void OfflineMasterChain::process (juce::AudioBuffer<float>& block)
{
    space.processBuffer (block);
    clipper.process (block);
    processHarmonics (block);

    // While off, these two would only keep listening for a switch that never comes.
    if (settings.compressor.enabled)
        compressor.process (block);

    tape.process (block);

    if (settings.limiter.enabled)
        limiter.process (block);
}

void OfflineMasterChain::processHarmonics (juce::AudioBuffer<float>& block)
{
    constexpr float fullyWet = 0.999f;

    if (! settings.harmonics.enabled || settings.harmonicsMix >= fullyWet)
    {
        harmonics.process (block);
        return;
    }

    dry.makeCopyOf (block, true);
    harmonics.process (block);
    block.applyGain (settings.harmonicsMix);

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        block.addFrom (channel, 0, dry, channel, 0, block.getNumSamples(), 1.0f - settings.harmonicsMix);
}

int OfflineMasterChain::latency() const
{
    return (settings.clipper.enabled ? clipper.latency() : 0)
           + (settings.compressor.enabled ? MasterCompressor::latency : 0)
           + (settings.tape.enabled ? TapeMachine::latency : 0)
           + (settings.limiter.enabled ? MasterLimiter::latency : 0);
}
} // namespace brv::Assistant
