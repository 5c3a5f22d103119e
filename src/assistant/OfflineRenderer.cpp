/*
 * Renders captured audio offline, either through a private instance of the whole processor or
 * through the master chain alone. Both ways settle the processing on silence first, then feed the
 * input in blocks and shift the output back by the latency, so that it lines up with the input.
 * The full render also collects each block's gain reduction and the long-term spectrum. The
 * private processor is reused, so its parameters are set anew for each render. A cancelled render
 * gives up its partial audio and returns an empty buffer.
 */
#include "assistant/OfflineRenderer.h"

#include "assistant/Measurements.h"
#include "assistant/OfflineMasterChain.h"
#include "core/BrimvaleAudioProcessor.h"

#include <stdexcept>

namespace brv::Assistant
{
namespace
{
using Buffer = juce::AudioBuffer<float>;

constexpr int numChannels = 2, blockSize = 512;

bool isLeftOut (ParamId id, MasterParams wanted)
{
    const auto isOf = [&] (auto... prefixes) { return (id.text().startsWith (prefixes) || ...); };

    // Anything but `all` drops space, clipper, compressor and limiter. Tape and harmonics are
    // dropped only for `none`, so a value between the two keeps them.
    return (wanted != MasterParams::all && isOf ("space_", "mclip_", "mcomp_", "mlim_"))
           || (wanted == MasterParams::none && isOf ("tape_", "mharm_"));
}

/** A second of silence, in which filters and gains glide to their settings. */
template <typename Process>
void preRoll (double sampleRate, const CancelFlag& cancel, Process&& process)
{
    Buffer block (numChannels, blockSize);

    // Whole blocks only, so at 48 kHz it is 93 blocks, slightly less than a second.
    for (int i = 0; i < static_cast<int> (sampleRate / blockSize) && ! cancel; ++i)
    {
        // The block is processed in place, so it has to be silenced again each time or the last
        // output would be fed back in.
        block.clear();
        process (block);
    }
}

/** Plays the input, padded with silence to `length` samples, and returns as much as the input holds from `latency` on.
 */
template <typename Process>
Buffer play (const Buffer& input, int length, int latency, const CancelFlag& cancel, Process&& process)
{
    const auto numSamples = input.getNumSamples();
    Buffer output (numChannels, numSamples), block (numChannels, blockSize);
    // A cancelled run leaves the rest unwritten, which is then silence and not stray memory.
    output.clear();

    for (int position = 0; position < length && ! cancel; position += blockSize)
    {
        // The last block may be shorter. Resizing keeps the memory and the old contents, hence the
        // clearing, which also supplies the padding after the input's end.
        block.setSize (numChannels, std::min (blockSize, length - position), false, false, true);
        block.clear();

        for (int channel = 0; channel < numChannels && position < numSamples; ++channel)
            block.copyFrom (channel, 0, input, channel, position, std::min (blockSize, numSamples - position));

        process (block);

        // Drops the first `latency` samples and moves the rest forward. With a latency of 700, the
        // first block of 512 gives a negative count and is skipped whole. The second skips 188
        // samples and writes 324 at the start, and the third writes on from 324.
        const auto skipped = std::max (0, latency - position), destination = std::max (0, position - latency);
        const auto count = std::min (block.getNumSamples() - skipped, numSamples - destination);

        for (int channel = 0; channel < numChannels && count > 0; ++channel)
            output.copyFrom (channel, destination, block, channel, skipped, count);
    }

    return output;
}

/** Leaves `spectrum` as it is while the analyser holds no average. */
void readAverage (const SpectrumAnalyser& analyser, Spectrum& spectrum)
{
    Spectrum average;
    analyser.copyLongTermSpectrum (average);

    if (std::ranges::any_of (average, [] (float db) { return db != SpectrumAnalyser::floorDb; }))
        spectrum = std::move (average);
}

Buffer noAudio()
{
    return { numChannels, 0 };
}

void requireTwoChannels (const Buffer& input)
{
    if (input.getNumChannels() != numChannels)
        throw std::invalid_argument ("a render takes two channels, not " + std::to_string (input.getNumChannels()));
}
} // namespace

OfflineRenderer::OfflineRenderer (double rate) : sampleRate (rate), shadow (std::make_unique<BrimvaleAudioProcessor>())
{
    shadow->setPlayConfigDetails (numChannels, numChannels, sampleRate, blockSize);

    // Otherwise the first preparation would do it, and read the state tree on the rendering thread.
    shadow->state.seedEmptySlots();

    // The analyser is fed only for an open editor.
    shadow->editorOpen = true;

    // Read before any render has set a parameter, in index order, which `setShadowParameters`
    // relies on when it counts through them again.
    for (int index = 0; auto& value : shadowDefaults)
        value = shadow->parameters.get ({ index++ });
}

OfflineRenderer::~OfflineRenderer() = default;

float OfflineRenderer::legalValue (ParamId id, float value) const
{
    return shadow->parameters.legalValue (id, value);
}

void OfflineRenderer::legaliseAll (ParamValues& params) const
{
    for (auto& [id, value] : params)
        value = legalValue (id, value);
}

void OfflineRenderer::setShadowParameters (const ParamValues& params, MasterParams masterParams)
{
    for (int index = 0; const auto defaultValue : shadowDefaults)
    {
        const ParamId id { index++ };
        // A parameter that is missing or left out goes back to its default, so nothing lingers
        // from the render before.
        const auto value = params.contains (id) && ! isLeftOut (id, masterParams) ? params.at (id) : defaultValue;

        if (value != shadow->parameters.get (id))
            shadow->parameters.set (id, value);
    }
}

Render OfflineRenderer::render (const Buffer& input, const ParamValues& params, MasterParams masterParams,
                                const CancelFlag& cancel)
{
    // Comes ahead of the check for cancelling, so a wrong channel count throws even then.
    requireTwoChannels (input);

    if (cancel)
        return { noAudio(), {}, {} };

    ++renderCount;
    // The values must be in place before the preparation and the pre-roll, so that the glides are
    // over when the input starts.
    setShadowParameters (params, masterParams);
    shadow->prepareToPlay (sampleRate, blockSize);

    juce::MidiBuffer noMidi;
    preRoll (sampleRate, cancel, [&] (Buffer& block) { shadow->processBlock (block, noMidi); });

    const auto latency = shadow->getLatencySamples();
    // Rounded up to whole blocks, enough for the input's last sample to emerge after the latency.
    // An input of 1000 samples with a latency of 100 takes 3 blocks.
    const auto numBlocks = (input.getNumSamples() + latency + blockSize - 1) / blockSize;

    // The analyser forgets its average after ten quiet seconds, as when the song was stopped early in the capture.
    constexpr double secondsPerReading = 5.0;
    // At 48 kHz, 5 seconds are 468.75 blocks, which makes 469. Adding 1 also keeps the divisor
    // below from being 0.
    const auto blocksPerReading = 1 + static_cast<std::size_t> (secondsPerReading * sampleRate / blockSize);

    Render result;
    const auto process = [&] (Buffer& block)
    {
        shadow->processBlock (block, noMidi);
        // One entry for each block played, including those that only flush the latency. The
        // pre-roll adds none, and the entries are not shifted as the audio is.
        std::ranges::transform (shadow->bandProcessors, result.bandGr.emplace_back().begin(),
                                [] (const auto& band) { return band.gainReductionDb.load(); });

        if (result.bandGr.size() % blocksPerReading == 0)
            readAverage (shadow->spectrumAnalyser, result.spectrum);
    };

    result.audio = play (input, numBlocks * blockSize, latency, cancel, process);
    // Picks up what came after the last regular reading, and is the only reading for inputs
    // shorter than one interval.
    readAverage (shadow->spectrumAnalyser, result.spectrum);
    shadow->releaseResources();

    if (cancel)
        return { noAudio(), {}, {} };

    return result;
}

Buffer OfflineRenderer::renderMasterChain (const Buffer& input, const ParamValues& params, const CancelFlag& cancel)
{
    requireTwoChannels (input);

    if (cancel)
        return noAudio();

    ++renderCount;
    // The chain is built anew for each call and takes its own copy of the settings, so no state
    // passes from one render to another. The shadow processor only lends its parameter ranges and
    // defaults.
    OfflineMasterChain chain ({ params, shadow->parameters }, sampleRate, blockSize);
    const auto process = [&] (Buffer& block) { chain.process (block); };

    preRoll (sampleRate, cancel, process);
    auto output = play (input, input.getNumSamples(), chain.latency(), cancel, process);
    return cancel ? noAudio() : std::move (output);
}

float OfflineRenderer::limitedLoudness (const Buffer& input, float ceilingDb, float thresholdDb,
                                        const CancelFlag& cancel)
{
    // Everything not listed takes its default in the chain.
    const ParamValues limiter { { ids::mlim_on, 1.0f },
                                { ids::mlim_ceiling, ceilingDb },
                                { ids::mlim_thresh, thresholdDb } };
    // When cancelled, this measures an empty buffer, so callers have to check the flag before they
    // use the number.
    return measureBufferLoudness (renderMasterChain (input, limiter, cancel), sampleRate);
}
} // namespace brv::Assistant
