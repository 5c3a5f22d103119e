#pragma once

#include "dsp/input/DrumHit.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace brv
{
class HitCapture;
class Parameters;
class PluginState;

/** Tunes the de-bleed gate to a drum from a looped stroke. The loudest stroke that the gate records gives the note,
    the level and the threshold; learning ends by itself when a stroke comes round again.
    Message thread, except for drumLearnActive(). Times are readings of the millisecond counter. */
class DrumLearning
{
public:
    DrumLearning (PluginState&, Parameters&, HitCapture&);

    /** Stopping keeps what has been learned. */
    void setActive (bool shouldBeActive, juce::uint32 nowMs);

    /** Takes in a recorded stroke, if one waits, or clears a final status that has been shown long enough. */
    void update (juce::uint32 nowMs);

    bool drumLearnActive() const { return active; }

    /** Empty when there is nothing to report. */
    const juce::String& drumLearnStatus() const { return status; }

private:
    void start();
    void stop (juce::uint32 nowMs);
    bool hasHeard (const std::vector<float>& fingerprint, double sampleRate) const;
    void learnFrom (const DrumHit&);

    PluginState& state;
    Parameters& parameters;
    HitCapture& hits;

    std::atomic<bool> active { false };
    std::vector<std::vector<float>> fingerprints;
    float bestPeakDb = noDrumDb;

    juce::String status;
    juce::uint32 stoppedAtMs = 0;
};
} // namespace brv
