#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
enum class SpaceListenMode
{
    normal = 0,
    mid = 1,
    side = 2,
    delta = 3
};

/** Lets the space and tape pages audition the output. Neither module runs live, so the delta of each is silence.
    Every change takes 10 ms. The editor sets the public members; the rest is for the audio thread. */
class ListenMonitors
{
public:
    void prepare (double sampleRate);

    /** Returns the output to normal at once. */
    void reset();

    /** Unless `allowed`, the output returns to normal whatever the editor has asked for. */
    void process (juce::AudioBuffer<float>&, bool allowed);

    std::atomic<bool> spaceListenEnabled { false };
    std::atomic<SpaceListenMode> spaceListenMode { SpaceListenMode::normal };
    std::atomic<bool> tapePageActive { false }, tapeListen { false };

private:
    struct SpaceGains
    {
        float direct, mid, side;

        bool operator== (const SpaceGains&) const = default;
    };

    void applySpaceListen (juce::AudioBuffer<float>&, SpaceListenMode);
    void applyTapeListen (juce::AudioBuffer<float>&, bool listening);
    float approach (float& value, float target) const;

    float stepPerSample = 1.0f;
    SpaceGains spaceListenGains { 1.0f, 0.0f, 0.0f };
    float tapeListenMix = 0.0f;
};
} // namespace brv
