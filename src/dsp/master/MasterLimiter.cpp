/*
 * Puts the block through a fixed path, chunk by chunk: drive gain, split into three bands, a gain
 * for each band, soft clipping of their sum, then a last gain and clamp. The gains are found from
 * the undelayed signal and applied to delayed copies, so the delays and the gain stages have to
 * stay matched. Both channels share the same gains, which keeps the stereo image in place.
 * Filters, detectors, stages and delays carry state from one chunk to the next, and prepare()
 * starts them afresh.
 */
#include "dsp/master/MasterLimiter.h"

#include "dsp/master/SoftClip.h"

namespace brv
{
namespace
{
constexpr double lowCrossoverHz = 150.0, highCrossoverHz = 4000.0;
constexpr double lowReleaseSeconds = 0.015, midReleaseSeconds = 0.003, highReleaseSeconds = 0.0015;
constexpr double outputReleaseSeconds = 0.03;

/** The bands together may stand 5 dB above the ceiling: short peaks sound better clipped than turned down. */
constexpr float overCeilingFactor = 1.7782794f;
constexpr float kneeShareOfCeiling = 0.6f;
constexpr float meteredShareOfCeiling = 0.5f;

// Turns peaks into gains: 1 up to the limit and limit / peak above it, so a limit of 1 and a peak
// of 2 give 0.5. The limit must be above 0, or a silent entry would divide 0 by 0.
Chunk gainsToStayBelow (float limit, Chunk peaks)
{
    for (auto& value : peaks)
        value = limit / std::max (value, limit);

    return peaks;
}

float lowestOf (const Chunk& gains, std::size_t count, float lowest)
{
    for (std::size_t i = 0; i < count; ++i)
        lowest = std::min (lowest, gains[i]);

    return lowest;
}
} // namespace

void MasterLimiter::prepare (double sampleRate)
{
    const auto rate = sampleRate > 0.0 ? sampleRate : 44100.0;

    lowPass.fill ({ BiquadSection::lowPass (rate, lowCrossoverHz, maximallyFlatQ) });
    highPass.fill ({ BiquadSection::highPass (rate, highCrossoverHz, maximallyFlatQ) });

    lowStage.prepare (rate, lowReleaseSeconds);
    midStage.prepare (rate, midReleaseSeconds);
    highStage.prepare (rate, highReleaseSeconds);
    outputStage.prepare (rate, outputReleaseSeconds);

    for (auto* detector : { &fullBandDetector, &lowBandDetector, &outputDetector })
        detector->reset();

    channels = {};
    gainReductionDb.store (0.0f);
}

void MasterLimiter::setParameters (const Settings& settings)
{
    const auto ceilingDb = std::clamp (settings.ceilingDb, -3.0f, 0.0f);

    enabled = settings.enabled;
    ceiling = juce::Decibels::decibelsToGain (ceilingDb);
    // A ceiling of -1 dB and a threshold of -10 dB give 9 dB of drive. The clamps keep the drive
    // between -3 and 20 dB.
    drive = juce::Decibels::decibelsToGain (ceilingDb - std::clamp (settings.thresholdDb, -20.0f, 0.0f));
}

void MasterLimiter::process (juce::AudioBuffer<float>& buffer)
{
    const StereoBlock block (buffer);

    if (block.isEmpty())
        return;

    const juce::ScopedNoDenormals noDenormals;
    // The stages lower these over all chunks of the block, so they must start again at 1, which
    // stands for no reduction.
    lowestGain = lowestClipRatio = 1.0f;

    forEachChunk (block.numSamples,
                  [&] (std::size_t start, std::size_t count)
                  {
                      const auto bands = split (block.left + start, block.right + start, count);
                      auto audio = limitBands (bands, block.numChannels, count);

                      for (std::size_t c = 0; c < block.numChannels; ++c)
                          audio[c] = clip (audio[c], channels[c], count);

                      audio = limitTruePeak (audio, block.numChannels, count);

                      if (enabled)
                          for (std::size_t c = 0; c < block.numChannels; ++c)
                              std::copy_n (audio[c].begin(), count, block.channel (c) + start);
                  });

    // The two minima need not come from the same sample. A gain of 0.5 and a clip ratio of 0.8
    // give -6.02 and -1.94 dB, published as 7.96 dB.
    const auto gainDb = juce::Decibels::gainToDecibels (lowestGain) + juce::Decibels::gainToDecibels (lowestClipRatio);
    gainReductionDb.store (enabled ? std::abs (gainDb) : 0.0f);
}

MasterLimiter::Bands MasterLimiter::split (const float* left, const float* right, std::size_t count)
{
    Bands bands {};

    // Each band is what the one before has left, so the three add up to the input exactly.
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto full = StereoPair::load (left[i], right[i]) * drive;
        const auto low = lowPass[1].process (lowPass[0].process (full));
        const auto high = highPass[1].process (highPass[0].process (full - low));

        full.store (bands.full[0][i], bands.full[1][i]);
        low.store (bands.low[0][i], bands.low[1][i]);
        (full - low - high).store (bands.mid[0][i], bands.mid[1][i]);
        high.store (bands.high[0][i], bands.high[1][i]);
    }

    return bands;
}

MasterLimiter::Chunks MasterLimiter::limitBands (const Bands& bands, std::size_t numChannels, std::size_t count)
{
    // The full signal may pass the ceiling by overCeilingFactor, but the low band has to meet the
    // ceiling itself as well. With a ceiling of 1, a full peak of 2 gives 0.889 and a low peak of
    // 1.25 gives 0.8, so the low band takes 0.8 and the other two 0.889.
    const auto fullTargets = gainsToStayBelow (overCeilingFactor * ceiling,
                                               fullBandDetector.process ({ bands.full.data(), numChannels }, count));
    auto lowTargets = gainsToStayBelow (ceiling, lowBandDetector.process ({ bands.low.data(), numChannels }, count));

    for (std::size_t i = 0; i < chunkSize; ++i)
        lowTargets[i] = std::min (lowTargets[i], fullTargets[i]);

    const auto lowGains = lowStage.process (lowTargets, count);
    const auto midGains = midStage.process (fullTargets, count);
    const auto highGains = highStage.process (fullTargets, count);

    for (const auto* gains : { &lowGains, &midGains, &highGains })
        lowestGain = lowestOf (*gains, count, lowestGain);

    Chunks output {};

    for (std::size_t c = 0; c < numChannels; ++c)
    {
        // The gains were found from the undelayed bands, so they can already be down when a peak
        // leaves these delays.
        const auto low = channels[c].lowDelay.delay (bands.low[c], count);
        const auto mid = channels[c].midDelay.delay (bands.mid[c], count);
        const auto high = channels[c].highDelay.delay (bands.high[c], count);

        for (std::size_t i = 0; i < chunkSize; ++i)
            output[c][i] = low[i] * lowGains[i] + (mid[i] * midGains[i] + high[i] * highGains[i]);
    }

    return output;
}

Chunk MasterLimiter::clip (const Chunk& input, Channel& channel, std::size_t count)
{
    // Yields only what clipping changes, so a signal that stays under the knee gives 0 and goes on
    // as the plain delayed input. With a ceiling of 1, a value of 1 bends to about 0.905 and
    // yields -0.095.
    const auto toResidual = [top = ceiling] (Chunk4x& oversampled)
    {
        for (auto& phase : oversampled)
            for (auto& value : phase)
                value = softClip (value, kneeShareOfCeiling * top, top) - value;
    };

    auto output = channel.clipStage.residualOf (input, count, toResidual);
    // This delay equals the clip stage's latency, so that the residual lands on the samples it
    // belongs to.
    const auto dry = channel.dryDelay.delay (input, count);

    for (std::size_t i = 0; i < count; ++i)
    {
        output[i] += dry[i];
        lowestClipRatio = std::min (lowestClipRatio, clipRatio (dry[i], output[i], meteredShareOfCeiling * ceiling));
    }

    return output;
}

MasterLimiter::Chunks MasterLimiter::limitTruePeak (const Chunks& input, std::size_t numChannels, std::size_t count)
{
    const auto peaks = outputDetector.process ({ input.data(), numChannels }, count);
    const auto gains = outputStage.process (gainsToStayBelow (ceiling, peaks), count);
    lowestGain = lowestOf (gains, count, lowestGain);

    Chunks output {};

    for (std::size_t c = 0; c < numChannels; ++c)
    {
        const auto delayed = channels[c].outputDelay.delay (input[c], count);

        // The clamp keeps a sample within the ceiling even where the gain alone would not.
        for (std::size_t i = 0; i < chunkSize; ++i)
            output[c][i] = std::clamp (delayed[i] * gains[i], -ceiling, ceiling);
    }

    return output;
}
} // namespace brv
