#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <optional>

namespace brv
{
/** The first measurement of a calibration: the mean power of the blocks within 20 dB of the loudest one.
    Blocks at -50 dB or below do not count. The audio thread feeds it; any thread may start, stop and read it. */
class LevelMeasurement
{
public:
    void start();
    void stop() { listening = false; }
    bool isRunning() const { return listening; }

    void feed (const juce::AudioBuffer<float>&);

    /** How much audio has counted since the start. */
    std::int64_t sampleCount() const { return resetPending ? 0 : countedSamples.load(); }

    /** Nothing until a block has counted. */
    std::optional<float> levelDb() const;

private:
    /** One for each dB from -120 to 0. */
    struct Bin
    {
        double powerSum = 0.0;
        int count = 0;
    };

    void add (double power);

    std::atomic<bool> listening { false };
    std::atomic<bool> resetPending { false };
    std::atomic<std::int64_t> countedSamples { 0 };
    std::atomic<float> loudestRangeDb { 0.0f };

    std::array<Bin, 121> bins {};
    int topBin = 0;
};
} // namespace brv
