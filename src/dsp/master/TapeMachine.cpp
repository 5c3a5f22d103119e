/*
 * Each chunk is recorded and then played back: the signal is pre-emphasised and saturated, then
 * de-emphasised, equalised, levelled and mixed with the dry signal. Drive and mix glide per sample
 * and depth per block, towards targets that setParameters() stores; a new speed redesigns its
 * filters at once. The same drive values serve recording and playback within a chunk. Switching
 * off clears the audio state once, and switching on starts from the current settings without a
 * glide. The readouts are published after the last chunk.
 */
#include "dsp/master/TapeMachine.h"

namespace brv
{
namespace
{
constexpr double glideSeconds = 0.03, depthGlideSeconds = 0.05, levelSeconds = 0.065;
constexpr double emphasisSeconds15 = 50.0e-6, emphasisSeconds30 = 17.5e-6;

/** The treble gain of the pre-emphasis, 10 dB. */
constexpr double emphasisGain = 3.1623;
constexpr double bandLimitHz = 3000.0;
// The Qs of the two second-order sections that make a fourth-order Butterworth low-pass in series.
constexpr std::array<double, 2> butterworthQs { 0.5412, 1.3066 };

/** A sine's RMS level over its rectified mean. */
constexpr double sineFormFactor = 1.1107;
constexpr double zeroVuDb = -18.0;
} // namespace

void TapeMachine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    glideStep = onePoleStep (glideSeconds, sampleRate);
    levelStep = onePoleStep (levelSeconds, sampleRate);

    for (std::size_t i = 0; i < bandLimit.size(); ++i)
        bandLimit[i].section = BiquadSection::lowPass (sampleRate, bandLimitHz, butterworthQs[i]);

    updateEmphasisFilters();
    jumpToSettings();
    reset();
}

void TapeMachine::setParameters (const Settings& settings)
{
    enabled = settings.enabled;
    autoGain = settings.autoGain;
    drive = juce::Decibels::decibelsToGain (std::clamp<double> (settings.driveDb, -24.0, 24.0));
    mix = std::clamp (settings.mixPercent / 100.0, 0.0, 1.0);
    depth = std::clamp (settings.depthPercent / 100.0, 0.0, 2.0);

    if (const auto wanted = std::clamp (settings.speed, Speed::ips15, Speed::ips30); wanted != speed)
    {
        speed = wanted;
        updateEmphasisFilters();
        updateDepthFilters();
    }
}

void TapeMachine::reset()
{
    preEmphasis.reset();
    deEmphasis.reset();

    for (auto& filter : bandLimit)
        filter.reset();

    for (auto& filter : depthFilters)
        filter.reset();

    for (auto& saturator : saturators)
        saturator.prepare (sampleRate);

    dryDelays = {};
    loudnessMatch.prepare (sampleRate);
    levelFast = levelSlow = 0.0;
    autoGainReadoutDb.store (0.0f);
}

void TapeMachine::jumpToSettings()
{
    driveCurrent = drive;
    mixCurrent = mix;
    depthCurrent = depth;
    updateDepthFilters();
}

void TapeMachine::updateEmphasisFilters()
{
    // These are first-order shelves by the bilinear transform. At 44100 Hz and 15 ips, zero is
    // 4.41 and pole about 1.395, so the gain is 1 at 0 Hz and rises to zero / pole = 3.1623 at
    // half the sample rate. De-emphasis swaps numerator and denominator, so it exactly undoes
    // pre-emphasis when nothing happens in between; change both together.
    const auto zero = 2.0 * sampleRate * (speed == Speed::ips30 ? emphasisSeconds30 : emphasisSeconds15);
    const auto pole = zero / emphasisGain;

    preEmphasis.section = BiquadSection::normalised (1.0 + zero, 1.0 - zero, 0.0, 1.0 + pole, 1.0 - pole, 0.0);
    deEmphasis.section = BiquadSection::normalised (1.0 + pole, 1.0 - pole, 0.0, 1.0 + zero, 1.0 - zero, 0.0);
}

void TapeMachine::updateDepthFilters()
{
    // Depth 2 at 30 ips makes the amount 1, the same as depth 1 at 15 ips. The sub shelf stops
    // growing at depth 1, so there it gets 4.5 instead of 9, while the rumble filter has moved
    // from 12 up to 20 Hz.
    const auto speedShare = speed == Speed::ips30 ? 0.5 : 1.0;
    const auto amount = speedShare * depthCurrent;
    const auto rumbleHz = 12.0 + 8.0 * std::max (depthCurrent - 1.0, 0.0);
    auto& [headBump, subShelf, trebleLoss, rumble] = depthFilters;

    headBump.section = BiquadSection::lowShelf (sampleRate, 60.49, 7.38 * amount, 0.521);
    subShelf.section = BiquadSection::lowShelf (sampleRate, 26.43, 9.0 * std::min (amount, speedShare), 0.843);
    trebleLoss.section = BiquadSection::highShelf (sampleRate, 12713.0, -4.015 * amount, 0.522);
    rumble.section = BiquadSection::highPass (sampleRate, rumbleHz, 0.5);
    depthDesigned = depthCurrent;
}

void TapeMachine::glideDepth (int numSamples)
{
    constexpr double snapDistance = 0.001, redesignDistance = 0.002;

    if (depthCurrent == depth)
        return;

    // One step is taken per block, so the block rate is used to make the glide last equally long
    // at any block size. The caller has already turned away empty blocks, which would divide by 0.
    depthCurrent += (depth - depthCurrent) * onePoleStep (depthGlideSeconds, sampleRate / numSamples);

    if (std::abs (depth - depthCurrent) < snapDistance)
        depthCurrent = depth;

    // Small moves do not pay for new coefficients, but the final value is always designed so that
    // the filters end exactly on the setting.
    if (depthCurrent == depth || std::abs (depthCurrent - depthDesigned) > redesignDistance)
        updateDepthFilters();
}

void TapeMachine::process (juce::AudioBuffer<float>& buffer)
{
    if (! enabled)
    {
        if (std::exchange (active, false))
            reset();

        levelDb.store (levelDbWhileOff);
        return;
    }

    if (! std::exchange (active, true))
        jumpToSettings();

    const StereoBlock block (buffer);

    if (block.isEmpty())
        return;

    const juce::ScopedNoDenormals noDenormals;
    glideDepth (block.numSamples);
    peakWidening = 1.0f;

    forEachChunk (block.numSamples, [&] (std::size_t start, std::size_t count) { processChunk (block, start, count); });
    publishReadouts();
}

void TapeMachine::processChunk (const StereoBlock& block, std::size_t start, std::size_t count)
{
    Chunks audio { readChunk (block.left + start, count), readChunk (block.right + start, count) };
    Chunk drives {};

    for (std::size_t i = 0; i < count; ++i)
        drives[i] = static_cast<float> (driveCurrent += (drive - driveCurrent) * glideStep);

    const auto recorded = record (audio, drives, block.numChannels, count);

    // The recorded signal comes out of the saturators late by their latency, so the dry signal has
    // to wait as long or the mix would comb. This must follow record(), which needs the undelayed
    // input.
    for (std::size_t c = 0; c < audio.size(); ++c)
        audio[c] = dryDelays[c].delay (audio[c], count);

    playBack (recorded, drives, audio, block.isMono(), count);

    for (std::size_t c = 0; c < block.numChannels; ++c)
        std::copy_n (audio[c].begin(), count, block.channel (c) + start);
}

TapeMachine::Chunks TapeMachine::record (const Chunks& input, const Chunk& drives, std::size_t numChannels,
                                         std::size_t count)
{
    Chunks signal {}, bandLimited {};

    for (std::size_t i = 0; i < count; ++i)
    {
        const auto emphasised = preEmphasis.process (StereoPair::load (input[0][i], input[1][i]));
        emphasised.store (signal[0][i], signal[1][i]);
        bandLimit[1].process (bandLimit[0].process (emphasised)).store (bandLimited[0][i], bandLimited[1][i]);

        const auto level = StereoPair::load (std::abs (input[0][i]), std::abs (input[1][i])) * drives[i];
        levelFast = levelFast + (level - levelFast) * levelStep;
        levelSlow = levelSlow + (levelFast - levelSlow) * levelStep;
    }

    // In mono the second channel stays unsaturated, which does no harm: playBack() then ignores it
    // for the loudness, and it is never copied out.
    for (std::size_t c = 0; c < numChannels; ++c)
        signal[c] = saturators[c].process (signal[c], bandLimited[c], drives, count, peakWidening);

    return signal;
}

void TapeMachine::playBack (const Chunks& recorded, const Chunk& drives, Chunks& dryToOutput, bool mono,
                            std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto dry = StereoPair::load (dryToOutput[0][i], dryToOutput[1][i]);
        auto wet = deEmphasis.process (StereoPair::load (recorded[0][i], recorded[1][i]));

        for (auto& filter : depthFilters)
            wet = filter.process (wet);

        // The match measures the wet signal before this gain, so its factor does not feed back
        // into itself. It learns only while automatic gain is on.
        const auto gain = autoGain ? loudnessMatch.process (dry, wet, mono) : drives[i];
        mixCurrent += (mix - mixCurrent) * glideStep;
        (dry + mixCurrent * (gain * wet - dry)).store (dryToOutput[0][i], dryToOutput[1][i]);
    }
}

void TapeMachine::publishReadouts()
{
    constexpr double lowestLevelDb = -140.0;
    // The level is a rectified mean, and the form factor makes it RMS for a sine. A sine of peak
    // 0.178 has a mean of 0.1133 and so 0.1259 RMS, or -18 dB, which reads 0.
    const auto level = sineFormFactor * std::max (levelSlow.left(), levelSlow.right());
    const auto autoGainDb = autoGain ? juce::Decibels::gainToDecibels (loudnessMatch.currentFactor()) : 0.0;

    levelDb.store (static_cast<float> (juce::Decibels::gainToDecibels (level, lowestLevelDb) - zeroVuDb));
    autoGainReadoutDb.store (static_cast<float> (autoGainDb));

    const auto blockPeakDb = juce::Decibels::gainToDecibels (peakWidening);
    auto heldDb = peakDriveDb.load();

    // Holds the highest peak since the reader last took it. A failed exchange reloads heldDb, so
    // if the reader has just put 0 there, the comparison is made again with that 0.
    while (blockPeakDb > heldDb && ! peakDriveDb.compare_exchange_weak (heldDb, blockPeakDb))
    {
    }
}
} // namespace brv
