#pragma once

#include "dsp/Published.h"
#include "dsp/metering/ToneProfileMeter.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** The second measurement of a calibration: the tone profile of the output.
    The audio thread feeds it and skips a block rather than wait; any other thread may prepare, start, stop and read it.
 */
class ToneMeasurement
{
public:
    void prepare (double sampleRate);

    void start();
    void stop() { active = false; }
    bool isRunning() const { return active; }

    void feed (const juce::AudioBuffer<float>&);

    /** How much audio has counted since the start. */
    float measuredSeconds() const { return seconds.load(); }

    /** Nothing until a second of audio has counted. */
    std::optional<ToneProfile> profile() const;

private:
    std::atomic<bool> active { false };
    Published<float> seconds;

    juce::SpinLock tonalAnalyserLock;
    ToneProfileMeter tonalAnalyser;
};
} // namespace brv
