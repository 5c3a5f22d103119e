/*
 * Adds the output of two harmonic generators to the dry signal in place. Both are fed the same
 * input and neither hears the other; each has its own gain, derived from its settings and the
 * balance between them. Settings are turned into generator parameters ahead of time, so the sample
 * loops only test which voices run and sum them. The largest generated peak of the block is
 * published as the activity.
 */
#include "dsp/master/MasterHarmonics.h"

namespace brv
{
namespace
{
HarmonicVoice::Band bandOf (MasterHarmonics::Filter filter)
{
    static constexpr HarmonicVoice::Band bands[] = {
        { 0.0, HarmonicVoice::openTopHz }, { 0.0, 675.0 }, { 150.0, 4400.0 }, { 440.0, 4500.0 }, { 610.0, 5600.0 }
    };

    // The filter's numeric value picks the row, so the order of the table matters. A value past
    // its end falls back to the first, fully open band.
    const auto index = static_cast<std::size_t> (filter);
    return bands[index < std::size (bands) ? index : 0];
}
} // namespace

void MasterHarmonics::Voice::configure (const VoiceSettings& voiceSettings, float balanceGain, bool hardClip,
                                        double rate)
{
    const auto amount = std::clamp (voiceSettings.amount, 0.0f, 1.0f);

    generator.setBand (bandOf (voiceSettings.filter), rate);
    generator.setDrive (amount, emphasisHz, rate);
    generator.setRoute (voiceSettings.route);
    generator.setHardClip (hardClip);
    // The balance gain arrives as 0 to 2 and is cut at 1, so the middle leaves both voices at full
    // level. A balance of 0.75 gives warmth 0.5 and edge 1.5, which becomes 1.
    gain = std::clamp (balanceGain, 0.0f, 1.0f) * std::clamp (voiceSettings.thd, 0.0f, 1.0f);
    running = amount > HarmonicVoice::inaudible;
}

void MasterHarmonics::prepare (double newSampleRate)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    // The bands and the drive depend on the rate, so the stored settings are applied again once it
    // is known.
    setParameters (settings);
    warmth.generator.reset();
    edge.generator.reset();
    activity.store (0.0f);
}

void MasterHarmonics::setParameters (const Settings& newSettings)
{
    settings = newSettings;
    warmth.configure (settings.warmth, 2.0f * (1.0f - settings.balance), settings.hardClip, sampleRate);
    edge.configure (settings.edge, 2.0f * settings.balance, settings.hardClip, sampleRate);
}

void MasterHarmonics::process (juce::AudioBuffer<float>& buffer)
{
    const auto anyThd = std::max (settings.warmth.thd, settings.edge.thd) > HarmonicVoice::inaudible;
    double peak = 0.0;

    // When nothing audible would be added, the buffer is left untouched and the activity falls to
    // 0.
    if (settings.enabled && anyThd && (warmth.running || edge.running))
    {
        const juce::ScopedNoDenormals noDenormals;
        const StereoBlock block (buffer);
        peak = block.isMono() ? processMono (block) : processStereo (block);
    }

    activity.store (static_cast<float> (std::min (peak, 1.0)));
}

double MasterHarmonics::processMono (const StereoBlock& block)
{
    double peak = 0.0;

    for (int i = 0; i < block.numSamples; ++i)
    {
        const double input = block.left[i];
        const auto warm = warmth.running ? warmth.generator.processMono (input) : 0.0;
        const auto edgy = edge.running ? edge.generator.processMono (input) : 0.0;

        block.left[i] = static_cast<float> (input + warmth.gain * warm + edge.gain * edgy);
        // Measured before the voices' gains, so the activity shows what the generators produce and
        // not how much of it is mixed in.
        peak = std::max (peak, std::abs (warm) + std::abs (edgy));
    }

    return peak;
}

double MasterHarmonics::processStereo (const StereoBlock& block)
{
    double peak = 0.0;

    for (int i = 0; i < block.numSamples; ++i)
    {
        const auto input = StereoPair::load (block.left[i], block.right[i]);
        // A voice that is not running contributes 0 and its generator is not advanced, so its
        // state stays where it was.
        const auto warm = warmth.running ? warmth.generator.process (input) : 0.0;
        const auto edgy = edge.running ? edge.generator.process (input) : 0.0;

        (input + warmth.gain * warm + edge.gain * edgy).store (block.left[i], block.right[i]);
        peak = std::max ({ peak, HarmonicVoice::peakOf (warm), HarmonicVoice::peakOf (edgy) });
    }

    return peak;
}
} // namespace brv
