/*
 * Filters a stereo block in place and, while the dynamics are on, moves the filter's gain with
 * every sample. A detector filter picks out the region to listen to, the compressor turns its
 * louder channel into a gain change, and the band filter applies that change to the delayed audio.
 * Parameters, gain offset and oversampling factor all meet in `applyParameters`, which derives
 * every filter target, time constant and delay from them. `prepare` has to come first, since it
 * sizes the delay lines and sets the latency limit.
 */
#include "dsp/bands/DynamicBandProcessor.h"

namespace brv
{
namespace
{
// At 0 dB a bell changes nothing. It only gives the companion filter a valid target while the
// shape has none, and `process` skips the filter then.
constexpr FilterSettings neutralCompanion { FilterType::bell, 1000.0f, 0.0f, 0.7f };

/** A flat-gain band is a full-band compressor; any other listens to its own region. */
FilterSettings detectorFor (const FilterSettings& band)
{
    constexpr float widestQ = 2.0f;

    if (band.type == FilterType::flatGain)
        return { FilterType::flatGain, 1000.0f, 0.0f, 1.0f };

    // The Q has a floor: a band with a Q of 0.7 is heard through a Q of 2, while one with a Q of 5
    // keeps its 5.
    return { FilterType::bandPass, band.freqHz, 0.0f, std::max (widestQ, band.q) };
}
} // namespace

int DynamicBandProcessor::maxLookaheadSamples (double hostRate)
{
    constexpr double maxLookaheadMs = 20.0;
    return static_cast<int> (hostRate * maxLookaheadMs / 1000.0);
}

void DynamicBandProcessor::prepare (double newHostRate)
{
    hostRate = newHostRate;
    maxLatencySamples = maxLookaheadSamples (hostRate);

    // Room for the highest factor at once, so that a later change of factor need not allocate: 960
    // samples at 48 kHz become 7680.
    for (auto& line : delayLines)
        line.prepare (maxLatencySamples * maxOversamplingFactor);

    setOversamplingFactor (1);
}

void DynamicBandProcessor::setOversamplingFactor (int factor)
{
    oversamplingFactor = std::clamp (factor, 1, maxOversamplingFactor);
    // The compressor's time constants and the delay in samples depend on the factor, so they are
    // derived again. The filters get their targets before they are prepared, to start at the set
    // filter instead of gliding there.
    applyParameters();
    bandFilter.setTargetDynamicGain (0.0f);

    for (auto* filter : { &bandFilter, &companionFilter, &detectorFilter })
        filter->prepare (hostRate * oversamplingFactor);

    reset();
}

void DynamicBandProcessor::reset()
{
    for (auto* filter : { &bandFilter, &companionFilter, &detectorFilter })
        filter->reset();

    for (auto& line : delayLines)
        line.reset();

    compressor.reset();
    gainReductionDb.store (0.0f);
}

void DynamicBandProcessor::setParameters (const DynamicBandParams& newParams)
{
    if (newParams == params)
        return;

    params = newParams;
    applyParameters();
}

void DynamicBandProcessor::setGainOffset (float decibels)
{
    // The comparison is with the last accepted offset, so a slow drift still gets through: in
    // steps of 0.0004 dB, the third one is taken.
    if (std::abs (decibels - gainOffsetDb) <= 0.001f)
        return;

    gainOffsetDb = decibels;
    applyParameters();
}

void DynamicBandProcessor::applyParameters()
{
    auto band = params.shape.main;
    const auto gainIsSlope = band.type == FilterType::lowPass || band.type == FilterType::highPass;

    // For a pass filter the gain field holds the slope, so 18 means three stages. It must not
    // reach the filter as a gain as well, which is why only the offset remains below.
    bandFilter.setNumStages (gainIsSlope ? juce::roundToInt (std::abs (band.gainDb) / 6.0f) : 1);
    band.gainDb = (gainIsSlope ? 0.0f : band.gainDb) + gainOffsetDb;
    bandFilter.setTarget (band);
    detectorFilter.setTarget (detectorFor (band));
    companionFilter.setTarget (params.shape.companion.value_or (neutralCompanion));
    compressor.setParameters (params.dynamics, hostRate * oversamplingFactor);

    const auto lookaheadMs = params.dynamicsOn ? params.lookaheadMs : 0.0f;
    // Rounding happens at the host rate, before the factor is applied, to keep the latency a whole
    // number of host samples: 1.5 ms at 44.1 kHz is 66 samples, or 264 at a factor of 4.
    latencySamples = std::clamp (juce::roundToInt (lookaheadMs * 0.001 * hostRate), 0, maxLatencySamples);

    for (auto& line : delayLines)
        line.setDelay (lookaheadSamples());
}

void DynamicBandProcessor::process (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* sideChain)
{
    const auto numSamples = buffer.getNumSamples();

    if (numSamples == 0)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    if (params.dynamicsOn)
    {
        gainReductionDb.store (processDynamic (left, right, numSamples, sideChain != nullptr ? *sideChain : buffer));
    }
    else
    {
        // Keeps the envelopes at rest, so that switching the dynamics on does not resume from an
        // old level.
        compressor.reset();
        bandFilter.setTargetDynamicGain (0.0f);
        bandFilter.process (left, right, numSamples);
        gainReductionDb.store (gainOffsetDb);
    }

    if (params.shape.companion)
        companionFilter.process (left, right, numSamples);
}

float DynamicBandProcessor::processDynamic (float* left, float* right, int numSamples,
                                            const juce::AudioBuffer<float>& detectorInput)
{
    const auto* detectorLeft = detectorInput.getReadPointer (0);
    const auto* detectorRight = detectorInput.getReadPointer (1);
    // A side-chain at the host rate has fewer samples, so each one is held: 512 samples against
    // 128 give a hold of 4. The detector input must not be empty, and its length must divide the
    // block's.
    const auto hold = numSamples / detectorInput.getNumSamples();
    jassert (hold * detectorInput.getNumSamples() == numSamples);
    double sumDb = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto held = i / hold;
        // Without a side-chain the detector reads the very buffer that is being overwritten, so it
        // has to take sample i before the filtered one is stored there.
        const auto heard = detectorFilter.processSample (StereoPair::load (detectorLeft[held], detectorRight[held]));
        const auto gainDb = compressor.nextGainDb (std::max (std::abs (heard.left()), std::abs (heard.right())));

        sumDb += gainDb;
        bandFilter.setTargetDynamicGain (gainDb);

        // The detector has already heard the undelayed sample, so with lookahead the gain starts
        // to move before the audio that caused it arrives.
        const auto delayed = StereoPair::load (delayLines[0].process (left[i]), delayLines[1].process (right[i]));
        bandFilter.processSample (delayed).store (left[i], right[i]);
    }

    return static_cast<float> (sumDb / numSamples);
}
} // namespace brv
