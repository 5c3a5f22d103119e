/*
 * Clips a buffer in place at eight times its rate and works out how much each sample was reduced.
 * A buffer is cut into sub-blocks no longer than the prepared size; each is upsampled, clipped and
 * downsampled, then compared with a copy of its input delayed by the resampler's latency. That
 * copy and the count of samples that may still show clipping carry over from one sub-block to the
 * next, so clipping and measuring must alternate in order. Switching off, or preparing again,
 * makes the next active block start from cleared filters and history.
 */
#include "dsp/master/MasterClipper.h"

#include "dsp/master/SoftClip.h"

#include <juce_dsp/juce_dsp.h>

namespace brv
{
namespace
{
constexpr int maxChannels = 2;
constexpr std::size_t numDoublings = 3;
constexpr float lowestCeilingDb = -48.0f;

/** Smaller samples, as a share of the ceiling, differ from their input by the filters' ripple rather than by clipping.
 */
constexpr float meteredShareOfCeiling = 0.25f;
// Ratios this close to 1, less than 0.001 dB down, are reported as no reduction at all.
constexpr float unclippedRatio = 0.9999f;
} // namespace

MasterClipper::MasterClipper() = default;
// Defined here, where juce_dsp is included, because the header only forward-declares the
// oversampler and a unique_ptr needs the complete type to delete it.
MasterClipper::~MasterClipper() = default;

void MasterClipper::prepare (int maxBlockSize)
{
    using Oversampling = juce::dsp::Oversampling<float>;

    // The lower bound of 1 also keeps the loop in process advancing, since it steps by blockSize.
    if (const auto newBlockSize = std::max (maxBlockSize, 1); newBlockSize != blockSize)
    {
        blockSize = newBlockSize;
        oversampler = std::make_unique<Oversampling> (maxChannels, numDoublings,
                                                      Oversampling::filterHalfBandFIREquiripple, true, true);
        oversampler->initProcessing (static_cast<std::size_t> (blockSize));
        latencySamples = juce::roundToInt (oversampler->getLatencyInSamples());
        dry.setSize (maxChannels, latencySamples + blockSize);
        silentChannel.resize (static_cast<std::size_t> (blockSize));
    }

    primed = false;
    lastReductionDb = 0.0f;
}

void MasterClipper::setParameters (const Settings& settings)
{
    const auto softness = std::clamp (settings.softnessPercent * 0.01f, 0.0f, 1.0f);

    enabled = settings.enabled;
    ceiling = juce::Decibels::decibelsToGain (std::clamp (settings.ceilingDb, lowestCeilingDb, 0.0f));
    // The knee runs from the ceiling itself at softness 0 to half of it at 100: a softness of 50
    // under a ceiling of 1.0 gives 0.75.
    knee = (1.0f - 0.5f * softness) * ceiling;
}

void MasterClipper::process (juce::AudioBuffer<float>& buffer, float* ratios)
{
    // Nothing is written to the ratios on this path, so a caller must not expect fresh values
    // while the clipper is off.
    if (! enabled || oversampler == nullptr)
    {
        primed = false;
        lastReductionDb = 0.0f;
        return;
    }

    // True only for the first active block after prepare or after a spell switched off. The
    // filters and the dry history then hold old audio, which must not leak into the new signal.
    if (! std::exchange (primed, true))
    {
        oversampler->reset();
        dry.clear();
        clippedSamplesDue = 0;
    }

    const auto numChannels = std::min (buffer.getNumChannels(), maxChannels);
    const auto numSamples = buffer.getNumSamples();

    if (numChannels == 0 || numSamples == 0)
        return;

    const juce::ScopedNoDenormals noDenormals;
    auto lowestRatio = 1.0f;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = std::min (blockSize, numSamples - start);
        processSubBlock (buffer, numChannels, start, length);
        lowestRatio = std::min (lowestRatio, measureSubBlock (buffer, numChannels, start, length, ratios));
    }

    // The sign is turned so that a reduction is positive: a lowest ratio of 0.5 gives about 6.02
    // dB.
    lastReductionDb = lowestRatio < unclippedRatio ? -juce::Decibels::gainToDecibels (lowestRatio) : 0.0f;
}

void MasterClipper::processSubBlock (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length)
{
    // The oversampler takes exactly the channels it was made for, so a mono signal gets a silent partner.
    float* const channels[] = { buffer.getWritePointer (0, start),
                                numChannels > 1 ? buffer.getWritePointer (1, start) : silentChannel.data() };
    juce::dsp::AudioBlock<float> block (channels, maxChannels, static_cast<std::size_t> (length));

    if (numChannels == 1)
        block.getSingleChannelBlock (1).clear();

    const auto oversampled = oversampler->processSamplesUp (block);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        // The copy has to be made before processSamplesDown, which writes the clipped result over
        // this same stretch of the buffer.
        dry.copyFrom (channel, latencySamples, buffer.getReadPointer (channel, start), length);
        auto* samples = oversampled.getChannelPointer (static_cast<std::size_t> (channel));

        for (std::size_t i = 0; i < oversampled.getNumSamples(); ++i)
        {
            if (std::abs (samples[i]) > knee)
            {
                samples[i] = softClip (samples[i], knee, ceiling);
                // Clipping anywhere marks the whole sub-block and the latency after it. With a
                // length of 512 and a latency of 60, 572 samples are due; measuring takes off 512,
                // and the first 60 of the next sub-block are still compared.
                clippedSamplesDue = length + latencySamples;
            }
        }
    }

    oversampler->processSamplesDown (block);
}

float MasterClipper::measureSubBlock (const juce::AudioBuffer<float>& buffer, int numChannels, int start, int length,
                                      float* ratios)
{
    auto lowestRatio = 1.0f;

    for (int i = 0; i < length; ++i)
    {
        auto ratio = 1.0f;

        // The oversampler shifts the treble by a fraction of a sample, which must not be taken for clipping.
        if (i < clippedSamplesDue)
            for (int channel = 0; channel < numChannels; ++channel)
                ratio = std::min (ratio, clipRatio (dry.getSample (channel, i), buffer.getSample (channel, start + i),
                                                    meteredShareOfCeiling * ceiling));

        lowestRatio = std::min (lowestRatio, ratio);

        if (ratios != nullptr)
            ratios[start + i] = ratio;
    }

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = dry.getWritePointer (channel);
        // Moves the newest input to the front as history for the next sub-block. The ranges
        // overlap when the length is below the latency, which a forward copy allows because the
        // destination starts first.
        std::copy (samples + length, samples + length + latencySamples, samples);
    }

    clippedSamplesDue = std::max (clippedSamplesDue - length, 0);
    return lowestRatio;
}
} // namespace brv
