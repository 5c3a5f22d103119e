/*
 * Computes one gain per sample from the input's level and applies it to both channels of a delayed
 * copy of that input. The Dual model takes its gain from its own dynamics; the other models share
 * a path through the detector, with make-up gain, optional saturation and a dry mix. The
 * statistics are taken on either side of this core, whichever model runs. Because the audio is
 * delayed and the level is not, the gain can start to move 64 samples before a peak comes out.
 */
#include "dsp/master/MasterCompressor.h"

#include "dsp/master/CompressorLevels.h"

namespace brv
{
namespace
{
constexpr double fetColourPerDriveDb = 0.012;

/** Bends the two half-waves differently, which adds even harmonics. */
double fetSaturation (double sample)
{
    // The denominator is at least 1 for either sign, so it cannot reach zero: 1 becomes about
    // 0.741 and -1 about -0.877.
    return sample / (1.0 + (sample >= 0.0 ? 0.35 : -0.14) * sample);
}

double meanOf (StereoPair pair)
{
    return 0.5 * (pair.left() + pair.right());
}
} // namespace

void MasterCompressor::prepare (double newSampleRate)
{
    sampleRate.store (newSampleRate > 0.0 ? newSampleRate : 44100.0);
    // Applies the stored settings again because the detector and both filters derive their
    // coefficients from the rate, which must therefore be stored first.
    setParameters (settings);

    dual.prepare (sampleRate.load());
    detector.clearLevels();
    sidechainFilter.reset();
    feedbackFilter.reset();
    delayLine = {};
    gainReductionDb.store (0.0f);
    liftDb.store (0.0f);
}

void MasterCompressor::setParameters (const Settings& newSettings)
{
    settings = newSettings;
    dual.setParameters (settings.lowDb, settings.highDb);
    detector.setParameters (settings, sampleRate.load());

    outputGain = compressor::gainFor (settings.outputDb);
    makeupGain = compressor::gainFor (settings.makeupDb);
    mix = std::clamp (settings.mixPercent / 100.0, 0.0, 1.0);

    const auto driveDb =
        settings.model == CompressorModel::fet ? std::clamp (settings.thresholdDepthDb, -60.0f, 60.0f) : 0.0f;
    fetDrive = compressor::gainFor (driveDb);
    // The colour grows with the drive: 20 dB gives 1.24. At 0 dB or below it is 0, and
    // processModels skips the saturation.
    fetColour = driveDb > 0.0f ? 1.0 + fetColourPerDriveDb * driveDb : 0.0;

    sidechainFilter.section = feedbackFilter.section =
        settings.sidechainFilterHz > 0.0f
            ? BiquadSection::highPass (sampleRate.load(), settings.sidechainFilterHz, maximallyFlatQ)
            : BiquadSection();
}

void MasterCompressor::process (juce::AudioBuffer<float>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;
    const StereoBlock block (buffer);

    // Placed ahead of the check for an empty block, so learning requests are taken up even when
    // there is no audio.
    makeup.measureInput (block);

    if (block.isEmpty())
        return;

    // The level must be read before processCore, which overwrites the block with its output.
    levels.measure (block);
    const auto extremes = processCore (block);
    makeup.measureOutput (block);

    // A subtraction, because negating 0 would show as "-0".
    gainReductionDb.store (static_cast<float> (0.0 - extremes.reductionDb));
    liftDb.store (static_cast<float> (extremes.liftDb));
}

MasterCompressor::Extremes MasterCompressor::processCore (const StereoBlock& block)
{
    if (! settings.enabled)
    {
        // The line stays filled, so that switching on leaves no gap.
        for (int i = 0; i < block.numSamples; ++i)
            delay (StereoPair::load (block.left[i], block.right[i]));

        wasEnabled = false;
        return {};
    }

    // A level or reduction left from before a pause or from another model would set a wrong gain
    // at first, so the detector starts afresh.
    if (! wasEnabled || settings.model != lastModel)
    {
        detector.reset();
        fetFeedbackLevel = 0.0;
        wasEnabled = true;
        lastModel = settings.model;
    }

    return settings.model == CompressorModel::dual ? processDual (block) : processModels (block);
}

MasterCompressor::Extremes MasterCompressor::processDual (const StereoBlock& block)
{
    Extremes extremes;

    for (int i = 0; i < block.numSamples; ++i)
    {
        const auto input = StereoPair::load (block.left[i], block.right[i]);
        const auto gain = outputGain * compressor::gainFor (dual.process (std::abs (meanOf (input))));
        (delay (input) * gain).store (block.left[i], block.right[i]);

        extremes.reductionDb = std::max (extremes.reductionDb, dual.reductionDb());
        extremes.liftDb = std::max (extremes.liftDb, dual.liftDb());
    }

    return extremes;
}

MasterCompressor::Extremes MasterCompressor::processModels (const StereoBlock& block)
{
    const auto feedsBack = settings.model == CompressorModel::fet;
    Extremes extremes;

    for (int i = 0; i < block.numSamples; ++i)
    {
        const auto input = StereoPair::load (block.left[i], block.right[i]);
        const auto key = sidechainFilter.process (meanOf (input));
        // The feedback level comes from the previous sample's output, as this sample's output
        // depends on the reduction being worked out here.
        const auto reductionDb = detector.process (feedsBack ? fetFeedbackLevel : std::abs (key));
        extremes.reductionDb = std::max (extremes.reductionDb, reductionDb);

        const auto dry = delay (input);
        const auto compressed = dry * (fetDrive * compressor::gainFor (-reductionDb));
        // Tapped before the make-up gain, saturation and mix, so those controls do not alter how
        // far the FET model compresses.
        const auto feedback = feedbackFilter.process (compressed);
        // Averages the magnitudes rather than the samples, so channels of opposite phase do not
        // cancel.
        fetFeedbackLevel = 0.5 * (std::abs (feedback.left()) + std::abs (feedback.right()));

        auto wet = compressed * makeupGain;

        if (fetColour > 0.0)
            wet = { fetSaturation (fetColour * wet.left()), fetSaturation (fetColour * wet.right()) };

        ((1.0 - mix) * dry + mix * wet).store (block.left[i], block.right[i]);
    }

    return extremes;
}

StereoPair MasterCompressor::delay (StereoPair input)
{
    delayPosition = (delayPosition + 1) % delayLine.size();
    // Each slot comes round again after 64 calls, so swapping in the new sample returns the one
    // from exactly 64 calls ago. It must be called once per sample on every path, or the delay
    // would slip.
    return std::exchange (delayLine[delayPosition], input);
}
} // namespace brv
