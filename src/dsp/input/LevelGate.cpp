/*
 * Smooths the squared level of each channel, feeds the louder RMS value to a state machine and
 * glides the gain towards 1 or the range gain, depending on the state. nextGain() does this once
 * per sample and calls advanceState() before it moves the gain. updateCoefficients() depends on
 * both the settings and the sample rate, so prepare() and setParameters() each call it. New
 * settings leave the state and the gain as they are.
 */
#include "dsp/input/LevelGate.h"

#include "dsp/OnePole.h"
#include "dsp/SampleCount.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <utility>

namespace brv
{
namespace
{
constexpr double detectorSeconds = 0.01;
constexpr double fullyOpenGain = 0.9999;
constexpr double fullyClosedMargin = 0.001;

double levelFromDb (float db)
{
    // The lowest result is 0.0001, so even a fully closed gate lets a trace of the signal through.
    return juce::Decibels::decibelsToGain (std::clamp<double> (db, -80.0, 0.0));
}

double secondsWithin (float ms, double shortestMs, double longestMs)
{
    return 0.001 * std::clamp<double> (ms, shortestMs, longestMs);
}
} // namespace

void LevelGate::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    updateCoefficients();
    reset();
}

void LevelGate::reset()
{
    state = State::open;
    envelopeLeft = envelopeRight = 0.0;
    gain = 1.0;
    holdCounter = 0;
}

void LevelGate::setParameters (const GateSettings& newSettings)
{
    // The exchange stores the new settings and returns the old ones, so unchanged settings cost
    // only a comparison.
    if (std::exchange (settings, newSettings) != newSettings)
        updateCoefficients();
}

void LevelGate::updateCoefficients()
{
    openLevel = levelFromDb (settings.thresholdDb);
    // A threshold of -40 dB with 6 dB of hysteresis opens at 0.01 and closes below about 0.005.
    // Between the two, an open gate stays open and a closed one stays closed.
    closeLevel = levelFromDb (settings.thresholdDb - std::clamp (settings.hysteresisDb, 0.0f, 20.0f));
    rangeGain = levelFromDb (settings.rangeDb);

    const auto ratioFactor = 1.0 - 1.0 / std::max (settings.ratio, 1.0f);
    const auto releaseStep = onePoleStep (secondsWithin (settings.releaseMs, 10.0, 2000.0), sampleRate);

    detectorCoeff = onePoleStep (detectorSeconds, sampleRate);
    attackCoeff = onePoleStep (secondsWithin (settings.attackMs, 0.1, 50.0), sampleRate);
    // A ratio of 1 leaves the release as set; 8 gives a factor of 0.875 and a step 6.25 times as
    // large. The cap keeps the step below 1, so the gain cannot overshoot its target.
    releaseCoeff = std::min (0.999, (1.0 + 6.0 * ratioFactor) * releaseStep);
    holdSamples = std::max (1, samplesIn (secondsWithin (settings.holdMs, 0.0, 500.0), sampleRate));
}

float LevelGate::nextGain (float left, float right)
{
    envelopeLeft += (juce::square<double> (left) - envelopeLeft) * detectorCoeff;
    envelopeRight += (juce::square<double> (right) - envelopeRight) * detectorCoeff;
    advanceState (std::sqrt (std::max (envelopeLeft, envelopeRight)));

    // Holding does not count as closing, so a gain still below 1 goes on rising during the hold.
    const auto closing = state == State::closed || state == State::releasing;
    gain += closing ? (rangeGain - gain) * releaseCoeff : (1.0 - gain) * attackCoeff;
    // Also pulls in a gain from continueFrom() that lies below the range gain.
    gain = std::clamp (gain, rangeGain, 1.0);

    // The glide slows as it nears its target, so coming within 0.001 counts as closed.
    if (state == State::releasing && gain - rangeGain < fullyClosedMargin)
        state = State::closed;

    return static_cast<float> (gain);
}

void LevelGate::advanceState (double level)
{
    switch (state)
    {
        case State::closed:
        case State::releasing:
            if (level >= openLevel)
                state = State::attacking;
            break;

        case State::attacking:
            if (gain >= fullyOpenGain)
            {
                gain = 1.0;
                state = State::open;
            }
            // A signal that dies away during the attack starts the hold at once, without waiting
            // for full gain.
            [[fallthrough]];

        case State::open:
            if (level < closeLevel)
            {
                holdCounter = holdSamples;
                state = State::holding;
            }
            break;

        case State::holding:
            // A level between the two thresholds does not stop the countdown; only reaching the
            // opening level does.
            if (level >= openLevel)
                state = State::open;
            else if (holdCounter < 1)
                state = State::releasing;
            else
                --holdCounter;
            break;
    }
}
} // namespace brv
