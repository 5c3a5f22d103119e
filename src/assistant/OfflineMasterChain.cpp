/*
 * Runs the master modules on their own, outside the full processor. `MasterChainSettings`
 * translates a list of parameter values into one settings record per module, and
 * `OfflineMasterChain` prepares the modules with these once. After that, `process` is called block
 * by block, and the modules carry their state from one block to the next. The order is space,
 * clipper, harmonics, compressor, tape, limiter.
 */
#include "assistant/OfflineMasterChain.h"

#include "core/parameters/Parameters.h"

namespace brv::Assistant
{
namespace
{
/** Reads one render's values, legal and with the defaults filled in. */
struct Reader
{
    // Both are references, so a reader must not outlive the values and ranges it was built from.
    // Here it lives only for the length of one constructor.
    const ParamValues& values;
    const Parameters& ranges;

    float get (ParamId id) const { return ranges.legalValue (id, paramOr (values, id, ranges.defaultValue (id))); }
    bool isOn (ParamId id) const { return get (id) > 0.5f; }
    // Cuts off the fraction. The model and the tape speed are cast from this straight to their
    // enumerations, so they rely on `get` having made the value legal first.
    int getInt (ParamId id) const { return static_cast<int> (get (id)); }
};

StereoSpace::Settings readSpace (const Reader& read)
{
    return { .enabled = read.isOn (ids::space_on),
             .widthPercent = read.get (ids::space_width),
             .monoBassHz = read.get (ids::space_mono_hz),
             .stereoizePercent = read.get (ids::space_stz),
             .sizeMs = read.get (ids::space_size),
             .widthHz = read.get (ids::space_width_hz) };
}

MasterClipper::Settings readClipper (const Reader& read)
{
    return { .enabled = read.isOn (ids::mclip_on),
             .ceilingDb = read.get (ids::mclip_ceiling),
             .softnessPercent = read.get (ids::mclip_soft) };
}

MasterHarmonics::Settings readHarmonics (const Reader& read)
{
    return { .enabled = read.isOn (ids::mharm_on),
             .warmth = { .amount = read.get (ids::mharm_warmth) },
             .edge = { .amount = read.get (ids::mharm_edge) } };
}

MasterCompressor::Settings readCompressor (const Reader& read)
{
    return { .enabled = read.isOn (ids::mcomp_on),
             .model = CompressorModel { read.getInt (ids::mcomp_model) },
             .thresholdDepthDb = read.get (ids::mcomp_thr),
             .ratio = read.get (ids::mcomp_ratio),
             .attackMs = read.get (ids::mcomp_atk),
             .releaseMs = read.get (ids::mcomp_rel),
             .kneeDb = read.get (ids::mcomp_knee),
             .makeupDb = read.get (ids::mcomp_makeup),
             .mixPercent = read.get (ids::mcomp_mix) };
}

TapeMachine::Settings readTape (const Reader& read)
{
    return { .enabled = read.isOn (ids::tape_on),
             .driveDb = read.get (ids::tape_drive),
             .mixPercent = read.get (ids::tape_mix),
             .depthPercent = read.get (ids::tape_depth),
             .speed = TapeMachine::Speed { read.getInt (ids::tape_speed) },
             .autoGain = read.isOn (ids::tape_auto) };
}

MasterLimiter::Settings readLimiter (const Reader& read)
{
    return { .enabled = read.isOn (ids::mlim_on),
             .ceilingDb = read.get (ids::mlim_ceiling),
             .thresholdDb = read.get (ids::mlim_thresh) };
}
} // namespace

MasterChainSettings::MasterChainSettings (const ParamValues& values, const Parameters& ranges)
{
    const Reader read { values, ranges };

    space = readSpace (read);
    clipper = readClipper (read);
    harmonics = readHarmonics (read);
    harmonicsMix = read.get (ids::mharm_mix);
    compressor = readCompressor (read);
    tape = readTape (read);
    limiter = readLimiter (read);
}

// The settings are copied and constant, so the on and off states that `process` and `latency` go
// by cannot change during a render.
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

    // Set up apart from the others because it is prepared for a block size and not for a sample
    // rate. Blocks passed to `process` must not be longer than `maxBlockSize`.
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

    // At a mix of practically 1, or with the module off, there is nothing to blend, which saves
    // the copy and the additions.
    if (! settings.harmonics.enabled || settings.harmonicsMix >= fullyWet)
    {
        harmonics.process (block);
        return;
    }

    // The module works in place, so the dry signal has to be copied first. The buffer keeps its
    // memory from block to block.
    dry.makeCopyOf (block, true);
    harmonics.process (block);
    // The mix is linear: at 0.25, a wet sample of 0.8 and a dry one of 0.4 give 0.2 + 0.3 = 0.5.
    // Wet and dry are added without any delay between them, in keeping with `latency`, which
    // counts none for the harmonics.
    block.applyGain (settings.harmonicsMix);

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        block.addFrom (channel, 0, dry, channel, 0, block.getNumSamples(), 1.0f - settings.harmonicsMix);
}

int OfflineMasterChain::latency() const
{
    // Only modules that are on add their delay, so the sum depends on the settings. The renderer
    // shifts its output by this amount, so a module that gains or loses latency has to be
    // reflected here.
    return (settings.clipper.enabled ? clipper.latency() : 0)
           + (settings.compressor.enabled ? MasterCompressor::latency : 0)
           + (settings.tape.enabled ? TapeMachine::latency : 0)
           + (settings.limiter.enabled ? MasterLimiter::latency : 0);
}
} // namespace brv::Assistant
