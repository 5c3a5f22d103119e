/*
 * Fades the output in place towards what the listener has asked to hear. `process` hands a target
 * to the space stage and then to the tape stage, and each moves its gains through `approach`. The
 * gains outlive the block, so a ramp cut off at its end goes on in the next.
 */
#include "core/path/ListenMonitors.h"

namespace brv
{
void ListenMonitors::prepare (double sampleRate)
{
    constexpr double rampSeconds = 0.01;
    // At 48000 Hz the ramp lasts 480 samples, a step of 1/480. The floor of one sample keeps the
    // step at 1 or less, even for a rate of zero.
    stepPerSample = static_cast<float> (1.0 / std::max (1.0, rampSeconds * sampleRate));
}

void ListenMonitors::reset()
{
    spaceListenGains = { 1.0f, 0.0f, 0.0f };
    tapeListenMix = 0.0f;
}

void ListenMonitors::process (juce::AudioBuffer<float>& buffer, bool allowed)
{
    applySpaceListen (buffer, allowed && spaceListenEnabled ? spaceListenMode.load() : SpaceListenMode::normal);
    applyTapeListen (buffer, allowed && tapePageActive && tapeListen);
}

void ListenMonitors::applySpaceListen (juce::AudioBuffer<float>& buffer, SpaceListenMode mode)
{
    // `delta` matches none of the three, so every target is 0 and the output fades to silence.
    const auto gainFor = [mode] (SpaceListenMode heard) { return mode == heard ? 1.0f : 0.0f; };
    const SpaceGains target { gainFor (SpaceListenMode::normal), gainFor (SpaceListenMode::mid),
                              gainFor (SpaceListenMode::side) };

    // Skipping must wait until the ramp back has ended. Exact comparison works because `approach`
    // lands on the target itself.
    if (mode == SpaceListenMode::normal && spaceListenGains == target)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // Each call moves its gain, so it is made once per sample and the result serves both
        // channels.
        const auto direct = approach (spaceListenGains.direct, target.direct);
        const auto mid = approach (spaceListenGains.mid, target.mid) * 0.5f * (left[i] + right[i]);
        const auto side = approach (spaceListenGains.side, target.side) * 0.5f * (left[i] - right[i]);

        left[i] = direct * left[i] + mid + side;
        right[i] = direct * right[i] + mid + side;
    }
}

void ListenMonitors::applyTapeListen (juce::AudioBuffer<float>& buffer, bool listening)
{
    if (! listening && tapeListenMix == 0.0f)
        return;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.applyGain (i, 1, 1.0f - approach (tapeListenMix, listening ? 1.0f : 0.0f));
}

float ListenMonitors::approach (float& value, float target) const
{
    value = std::clamp (target, value - stepPerSample, value + stepPerSample);
    return value;
}
} // namespace brv
