/*
 * Splits left and right into mid and side, builds a new side from filtered parts, and turns the
 * pair back into left and right. Settings move ramps that advance sample by sample, while filters
 * and delays are redesigned only when their values really change. prepare() forgets those designs,
 * so setParameters() has to follow it before audio is processed. After switching off, the full
 * path runs until the fade has ended, and then only the filters are fed.
 */
#include "dsp/master/StereoSpace.h"

#include "dsp/OnePole.h"

namespace brv
{
namespace
{
constexpr double rampSeconds = 0.02;
constexpr double highestShareOfRate = 0.45;
constexpr float lowestMonoBassHz = 20.0f, lowestDiffusedHz = 150.0f;
constexpr float lowestWidthHz = 100.0f, unlimitedWidthHz = 19999.0f;
constexpr float smallestSizeMs = 5.0f, largestSizeMs = 30.0f;
constexpr float smallestChangeHz = 0.01f, smallestChangeMs = 0.05f;
// The longest delay is the largest size times a share of 1.0, which is 30 ms, so this leaves half
// a millisecond to spare.
constexpr double diffuserCapacitySeconds = 0.0305;
constexpr double fullStereoizeGain = 0.7;

/** The diffusers' delays as shares of the size, in no simple ratio so that their echoes do not pile up. */
constexpr std::array<double, 4> delayShares { 1.0, 0.713, 0.479, 0.317 };
} // namespace

void StereoSpace::SteepHighPass::setFrequency (float hz, double rate)
{
    if (std::abs (hz - designedHz) > smallestChangeHz)
    {
        designedHz = hz;
        sections[0].section = sections[1].section =
            BiquadSection::highPass (rate, std::min<double> (hz, highestShareOfRate * rate), maximallyFlatQ);
    }
}

void StereoSpace::prepare (double newSampleRate)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;

    for (auto& diffuser : diffusers)
        diffuser.prepare (diffuserCapacitySeconds * sampleRate);

    for (auto* ramp : { &widthRamp, &stereoizeRamp, &fadeRamp })
    {
        ramp->reset (std::max (static_cast<int> (rampSeconds * sampleRate), 1));
        ramp->setCurrentAndTargetValue (ramp == &widthRamp ? 1.0 : 0.0);
    }

    monoBassFilter = diffuseFilter = {};
    // No real size is within smallestChangeMs of -1, so the next setParameters() is sure to set
    // the delays for the new rate.
    sizeMs = -1.0f;
    sideLowState = 0.0;
}

void StereoSpace::setParameters (const Settings& settings)
{
    enabled = settings.enabled;
    widthRamp.setTargetValue (std::clamp (settings.widthPercent / 100.0, 0.0, 2.0));
    stereoizeRamp.setTargetValue (std::clamp (settings.stereoizePercent / 100.0, 0.0, 1.0));

    monoBassOn = settings.monoBassHz >= lowestMonoBassHz;

    if (monoBassOn)
        monoBassFilter.setFrequency (settings.monoBassHz, sampleRate);

    // The diffused mid goes into the side, so it must also stay out of the range that mono bass
    // has cleared.
    diffuseFilter.setFrequency (std::max (lowestDiffusedHz, settings.monoBassHz), sampleRate);

    widthLimitOn = settings.widthHz < unlimitedWidthHz;

    if (widthLimitOn)
    {
        const auto hz = std::min<double> (std::max (settings.widthHz, lowestWidthHz), highestShareOfRate * sampleRate);
        widthLimitCoefficient = 1.0 - onePoleRetainAt (hz, sampleRate);
    }

    if (const auto size = std::clamp (settings.sizeMs, smallestSizeMs, largestSizeMs);
        std::abs (size - sizeMs) > smallestChangeMs)
    {
        sizeMs = size;

        // A size of 12 ms gives delays of 12, 8.556, 5.748 and 3.804 ms.
        for (std::size_t i = 0; i < diffusers.size(); ++i)
            diffusers[i].setDelay (sizeMs * delayShares[i] * 0.001 * sampleRate);
    }
}

void StereoSpace::processBuffer (juce::AudioBuffer<float>& buffer)
{
    const StereoBlock block (buffer);

    if (block.isEmpty() || block.isMono())
        return;

    const juce::ScopedNoDenormals noDenormals;
    fadeRamp.setTargetValue (enabled ? 1.0 : 0.0);

    if (enabled || fadeRamp.isSmoothing())
        process (block);
    else
        processBypassed (block);
}

StereoSpace::Ingredients StereoSpace::filter (double mid, double side)
{
    if (monoBassOn)
        side = monoBassFilter.process (side);

    // This runs even while the width limit is off, so that its state is current when the limit
    // comes on.
    sideLowState += (side - sideLowState) * widthLimitCoefficient;
    auto diffused = static_cast<float> (mid);

    for (auto& diffuser : diffusers)
        diffused = diffuser.process (diffused);

    return { side, widthLimitOn ? sideLowState : side, diffuseFilter.process (diffused) };
}

void StereoSpace::process (const StereoBlock& block)
{
    for (int i = 0; i < block.numSamples; ++i)
    {
        const double left = block.left[i], right = block.right[i];
        const auto mid = 0.5 * (left + right), side = 0.5 * (left - right);
        const auto parts = filter (mid, side);

        // Only the width's distance from 1 is applied, so 100 % adds nothing. With the other
        // effects off, left 0.8 and right 0.4 have mid 0.6 and side 0.2; a width of 150 % makes
        // the side 0.3, and the output 0.9 and 0.3.
        const auto shaped = parts.side + (widthRamp.getNextValue() - 1.0) * parts.widenedPart
                            + fullStereoizeGain * stereoizeRamp.getNextValue() * parts.diffusedMid;
        const auto newSide = side + fadeRamp.getNextValue() * (shaped - side);

        StereoPair (mid + newSide, mid - newSide).store (block.left[i], block.right[i]);
    }
}

void StereoSpace::processBypassed (const StereoBlock& block)
{
    for (int i = 0; i < block.numSamples; ++i)
    {
        const double left = block.left[i], right = block.right[i];
        filter (0.5 * (left + right), 0.5 * (left - right));
    }

    // No samples advance these ramps here, so they jump to their targets, and a later fade in
    // starts with the current settings.
    for (auto* ramp : { &widthRamp, &stereoizeRamp })
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());
}
} // namespace brv
