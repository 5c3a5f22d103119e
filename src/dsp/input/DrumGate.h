#pragma once

#include "dsp/input/DeBleedGate.h"
#include "dsp/input/LevelGate.h"

namespace brv
{
/** The first stage after the input gain: a plain level gate or, while de-bleed is on, a drum-triggered one.
    Runs on the audio thread; other threads use only the public members. */
class DrumGate
{
public:
    DrumGate();

    /** A rate of 0 or less counts as 44.1 kHz. */
    void prepare (double sampleRate);

    /** Starts again as `prepare` leaves it, without allocating. A hit that waits for drum learning stays. */
    void restart();

    void setParameters (const GateSettings&);

    /** `learnedLevel` is the linear level of the drum's note, 0 if none was learned.
        A stroke opens the gate if it comes within `triggerThresholdDb` of that level. */
    void setDrumTrigger (float noteHz, bool learnActive, float learnedLevel, float triggerThresholdDb);

    void process (juce::AudioBuffer<float>&);

    /** Only the de-bleed gate delays the audio. */
    int latencySamples() const { return deBleedOn ? deBleedGate.latencySamples() : 0; }

    /** The lowest gain of the last block. */
    Published<float> gainReductionDb;

    GateHistory history;

    /** Holds the strokes that the de-bleed gate records while a drum is learned. */
    HitCapture hits;

private:
    float runDeBleedGate (juce::AudioBuffer<float>&);
    float runLevelGate (juce::AudioBuffer<float>&);
    float passUngated (const juce::AudioBuffer<float>&);
    void clearReadouts();

    LevelGate levelGate;
    DeBleedGate deBleedGate { history, hits };

    bool on = false;
    bool deBleedOn = false;
};
} // namespace brv
