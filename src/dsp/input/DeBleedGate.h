#pragma once

#include "dsp/input/GateHistory.h"
#include "dsp/input/GateSettings.h"
#include "dsp/input/HitCapture.h"
#include "dsp/input/HitClassifier.h"

namespace brv
{
/** A gate for a close-miked drum, which opens on that drum's strokes alone.
    It delays the audio by one period of the drum's note plus 2 ms, so as to open before the stroke. A weak stroke
    passes with the bleed shelved off. While a drum is learned, the delayed audio passes ungated. Audio thread only. */
class DeBleedGate
{
public:
    DeBleedGate (GateHistory&, HitCapture&);

    void prepare (double newSampleRate);

    /** Starts again as `prepare` leaves it, at the current note, without allocating. */
    void restart();

    /** Closes the gate and forgets what it has heard. */
    void reset();

    void setParameters (const GateSettings&);
    void setDrumTrigger (float newNoteHz, bool newLearnActive, float learnedLevel, float triggerThresholdDb);

    /** Returns the lowest gain of the block. For mono, `right` is `left`. */
    float process (float* left, float* right, int numSamples);

    int latencySamples() const { return latency; }
    float currentGain() const { return static_cast<float> (gain); }

private:
    struct Frame
    {
        float left = 0.0f;
        float right = 0.0f;
        float noteLevel = 0.0f;
    };

    int triggerHoldSamples() const;
    Frame listen (float left, float right);
    Frame delay (Frame);
    void openOrClose (float delayedNoteLevel);
    void moveGainAndMix();
    StereoPair gated (StereoPair delayed);

    GateHistory& history;
    HitCapture& capture;

    double sampleRate = 44100.0;
    float noteHz = 120.0f;
    bool learnActive = false;
    int latency = 0;
    int minOpenSamples = 0;
    double openCoeff = 0.0;
    double closeCoeff = 0.0;
    double closeMixCoeff = 0.0;

    DrumEnvelope noteEnvelope;
    OnsetDetector onsets;
    HitClassifier classifier;
    SmoothedBiquadCascade deBleedShelf;

    std::vector<Frame> delayLine;
    int delayWritePos = 0;

    bool open = false;
    bool weakHit = false;
    std::int64_t samplesSinceOpen = 0;
    float holdPeak = 0.0f;
    double gain = 1.0;
    double shelfMix = 1.0;
};
} // namespace brv
