/*
 * Decides from the live signal when the gate opens and applies that to a delayed copy, so the gain
 * can rise before the stroke comes out. For each sample, `listen` feeds the detectors and the
 * capture, `delay` swaps the new frame for an old one, `openOrClose` acts on the verdicts that
 * have come due, and `moveGainAndMix` and `gated` shape the old frame. `prepare` must come first,
 * as it sizes the delay line for the lowest note.
 */
#include "dsp/input/DeBleedGate.h"

#include "dsp/OnePole.h"
#include "dsp/SampleCount.h"

namespace brv
{
namespace
{
constexpr double lookaheadMarginSeconds = 0.002;
constexpr double longestLookaheadSeconds = 1.0 / lowestDrumNoteHz + lookaheadMarginSeconds;
constexpr double openingSeconds = 0.0005;
constexpr double minOpenSeconds = 0.04;

/** The closing gate falls by 40 dB within the de-bleed window. */
constexpr double timeConstantsPerWindow = 4.6;

constexpr float shelfSmoothingMs = 5.0f;

const double closedGain = juce::Decibels::decibelsToGain (-80.0);
const float hitEndShare = juce::Decibels::decibelsToGain (-9.0f);
} // namespace

DeBleedGate::DeBleedGate (GateHistory& historyToFeed, HitCapture& captureToFeed)
    : history (historyToFeed), capture (captureToFeed)
{
}

void DeBleedGate::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    minOpenSamples = samplesIn (minOpenSeconds, sampleRate);
    openCoeff = onePoleStep (openingSeconds, sampleRate);

    onsets.prepare (sampleRate);
    classifier.prepare (sampleRate);
    deBleedShelf.setSmoothingTime (shelfSmoothingMs);

    // At the lowest note, 50 Hz, the lookahead is 20 + 2 ms, about 1056 samples at 48 kHz. The
    // line must be longer than the latency: if they were equal, the read position would wrap onto
    // the frame just written and nothing would be delayed.
    delayLine.resize (static_cast<size_t> (samplesIn (longestLookaheadSeconds, sampleRate) + 1));
    restart();
}

void DeBleedGate::restart()
{
    // The note's filters stand at the note at once, where a new one glides.
    noteEnvelope.prepareForNote (sampleRate, noteHz);
    latency = triggerHoldSamples();
    reset();
}

void DeBleedGate::reset()
{
    noteEnvelope.reset();
    onsets.reset();
    classifier.reset();
    // Besides clearing its memory, this makes the shelf jump to its target, so no glide is left
    // over.
    deBleedShelf.prepare (sampleRate);

    std::ranges::fill (delayLine, Frame {});
    delayWritePos = 0;

    open = false;
    weakHit = false;
    samplesSinceOpen = 0;
    holdPeak = 0.0f;
    gain = closedGain;
    shelfMix = 1.0;
}

void DeBleedGate::setParameters (const GateSettings& settings)
{
    const auto windowSamples = std::trunc (std::clamp (settings.deBleedWindowMs, 1.0f, 2000.0f) * sampleRate * 0.001);
    // A window of 100 ms at 48 kHz is 4800 samples, which gives a time constant of about 1043
    // samples. After 4.6 of these, about 0.01 of the distance is left, which is -40 dB.
    const auto timeConstantSamples = std::max (1.0, windowSamples / timeConstantsPerWindow);

    closeCoeff = onePoleStep (timeConstantSamples, 1.0);
    // Half the gain's time constant, so the shelf is in before the tail has faded.
    closeMixCoeff = onePoleStep (timeConstantSamples / 2.0, 1.0);

    deBleedShelf.setTarget ({ .type = FilterType::highShelf,
                              .freqHz = std::clamp (settings.deBleedFreqHz, 1000.0f, 16000.0f),
                              .gainDb = -std::clamp (settings.deBleedAmountDb, 0.0f, 24.0f),
                              .q = roundedFlatQ });
}

void DeBleedGate::setDrumTrigger (float newNoteHz, bool newLearnActive, float learnedLevel, float triggerThresholdDb)
{
    // The clamp also bounds the latency, which has to fit the delay line.
    noteHz = std::clamp (newNoteHz, lowestDrumNoteHz, highestDrumNoteHz);
    noteEnvelope.glideToNote (noteHz);
    classifier.setDrum (noteHz, learnedLevel, triggerThresholdDb);

    if (newLearnActive && ! learnActive)
        capture.cancel();

    learnActive = newLearnActive;

    // Learning may try several notes, and each new latency makes the host interrupt its playback.
    if (! learnActive)
        latency = triggerHoldSamples();
}

int DeBleedGate::triggerHoldSamples() const
{
    return samplesIn (1.0 / noteHz + lookaheadMarginSeconds, sampleRate);
}

float DeBleedGate::process (float* left, float* right, int numSamples)
{
    auto lowestGain = 1.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto delayed = delay (listen (left[i], right[i]));

        openOrClose (delayed.noteLevel);
        moveGainAndMix();
        gated (StereoPair::load (delayed.left, delayed.right)).store (left[i], right[i]);

        // The history takes the delayed input, so that it lines up with the output.
        history.add (0.5f * (delayed.left + delayed.right), 0.5f * (left[i] + right[i]), currentGain());
        lowestGain = std::min (lowestGain, currentGain());
    }

    return lowestGain;
}

DeBleedGate::Frame DeBleedGate::listen (float left, float right)
{
    const auto noteLevel = noteEnvelope.next (left, right);
    const auto onset = onsets.next (left, right);

    // The capture starts before the push below, so the push of the onset's own sample already
    // follows the start.
    if (learnActive && onset.isStrong)
        capture.start();

    capture.push (left, right);
    classifier.advance (onset, noteLevel);
    return { left, right, noteLevel };
}

DeBleedGate::Frame DeBleedGate::delay (Frame frame)
{
    const auto length = static_cast<int> (delayLine.size());
    const auto readPos = delayWritePos - latency + (delayWritePos < latency ? length : 0);

    delayLine[static_cast<size_t> (delayWritePos)] = frame;

    if (++delayWritePos == length)
        delayWritePos = 0;

    return delayLine[static_cast<size_t> (readPos)];
}

void DeBleedGate::openOrClose (float delayedNoteLevel)
{
    while (const auto verdict = classifier.takeDueVerdict (latency))
    {
        // Another drum's stroke cannot open the gate, but it brings the shelf in while the gate is open.
        weakHit = verdict != HitClass::full;

        if (verdict != HitClass::otherDrum)
        {
            open = true;
            samplesSinceOpen = 0;
            holdPeak = delayedNoteLevel;
        }
    }

    holdPeak = std::max (holdPeak, delayedNoteLevel);

    // The hold peak restarts with each stroke that opens the gate. Once 40 ms have passed, the
    // gate closes when the note is 9 dB below that peak: after a peak of 0.5, below about 0.18.
    if (++samplesSinceOpen > minOpenSamples && delayedNoteLevel < holdPeak * hitEndShare)
        open = false;
}

void DeBleedGate::moveGainAndMix()
{
    if (open)
    {
        gain += (1.0 - gain) * openCoeff;
        shelfMix += ((weakHit ? 1.0 : 0.0) - shelfMix) * openCoeff;
    }
    else
    {
        gain += (closedGain - gain) * closeCoeff;
        shelfMix += (1.0 - shelfMix) * closeMixCoeff;
    }
}

StereoPair DeBleedGate::gated (StereoPair delayed)
{
    // The shelf runs even while learning, when its output is dropped, so that its memory matches
    // the audio when gating resumes.
    const auto shelved = deBleedShelf.processSample (delayed);
    return learnActive ? delayed : ((shelved - delayed) * shelfMix + delayed) * gain;
}
} // namespace brv
