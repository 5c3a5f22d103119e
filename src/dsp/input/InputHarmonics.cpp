/*
 * Adds the output of up to four harmonic voices to one or two channels in place. setParameters()
 * clamps the settings and has design() recompute a stage when its frequency or drive has moved;
 * process() gathers the stages that can be heard and runs them over the block. Each voice hears
 * the dry input rather than another stage's output, so the order of the stages does not shape the
 * sound. The largest addition in the block ends up in `activity`.
 */
#include "dsp/input/InputHarmonics.h"

#include <span>

namespace brv
{
namespace
{
using Character = HarmonicVoice::Character;
using Emphasis = HarmonicVoice::Emphasis;

constexpr float smallestFrequencyChangeHz = 0.01f;
constexpr float smallestDriveChange = 1.0e-6f;

HarmonicVoice::Band bandOf (std::size_t stage, double hz)
{
    // The lowest stage takes in everything below its frequency, as a high-pass corner of 0 Hz is
    // skipped by the voice.
    if (stage == 0)
        return { 0.0, hz };

    if (stage == InputHarmonics::numStages - 1)
        return { hz, HarmonicVoice::openTopHz };

    // One octave to each side: 800 Hz gives a band from 400 to 1600 Hz.
    return { hz / 2.0, hz * 2.0 };
}

struct ActiveStage
{
    // Not owned. It points into the `voices` array and is used only during one process() call.
    HarmonicVoice* voice;
    double mix;
};

/** Like `processStereo`, it returns the largest output of any stage. */
double processMono (std::span<const ActiveStage> stages, float* samples, int numSamples)
{
    double peak = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        double output = samples[i];

        for (const auto& [voice, mix] : stages)
        {
            // `samples[i]` still holds the dry input, because the sum is written back only after
            // the last stage.
            const auto added = voice->processMono (samples[i]);
            output += mix * added;
            // Measured before the mix is applied, so a stage that is mixed in quietly still shows
            // its full output.
            peak = std::max (peak, std::abs (added));
        }

        samples[i] = static_cast<float> (output);
    }

    return peak;
}

double processStereo (std::span<const ActiveStage> stages, float* left, float* right, int numSamples)
{
    double peak = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto input = StereoPair::load (left[i], right[i]);
        auto output = input;

        for (const auto& [voice, mix] : stages)
        {
            const auto added = voice->process (input);
            output = output + mix * added;
            peak = std::max (peak, HarmonicVoice::peakOf (added));
        }

        output.store (left[i], right[i]);
    }

    return peak;
}
} // namespace

InputHarmonics::InputHarmonics()
    : voices { { { Character::warmth, Emphasis::lowShelf },
                 { Character::warmth, Emphasis::bell },
                 { Character::edge, Emphasis::bell },
                 { Character::edge, Emphasis::highShelf } } }
{
    // Designs the voices for the default settings. setParameters() relies on this, as it redesigns
    // only the stages that differ from what is stored.
    prepare (sampleRate);
}

void InputHarmonics::prepare (double newSampleRate)
{
    // The comparison also sends a NaN to the fallback rate.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;

    for (std::size_t stage = 0; stage < numStages; ++stage)
    {
        design (stage);
        voices[stage].reset();
    }

    activity.store (0.0f);
}

void InputHarmonics::setParameters (const Settings& newSettings)
{
    settings.enabled = newSettings.enabled;

    for (std::size_t stage = 0; stage < numStages; ++stage)
    {
        const auto& wanted = newSettings.stages[stage];
        auto& current = settings.stages[stage];
        const auto drive = std::clamp (wanted.drive, 0.0f, 1.0f);
        // Compared with the value last designed for, not the one last asked for. A slow sweep in
        // steps of 0.004 Hz therefore still causes a redesign once the steps add up to more than
        // 0.01 Hz.
        const auto frequencyMoved = std::abs (wanted.frequencyHz - current.frequencyHz) > smallestFrequencyChangeHz;
        const auto driveMoved = std::abs (drive - current.drive) > smallestDriveChange;

        // Mix and route play no part in the filter design, so they take effect without a redesign.
        current.mix = std::clamp (wanted.mix, 0.0f, 1.0f);
        voices[stage].setRoute (wanted.route);

        if (frequencyMoved)
            current.frequencyHz = wanted.frequencyHz;

        if (driveMoved)
            current.drive = drive;

        if (frequencyMoved || driveMoved)
            design (stage);
    }
}

void InputHarmonics::design (std::size_t stage)
{
    const auto& current = settings.stages[stage];
    voices[stage].setBand (bandOf (stage, current.frequencyHz), sampleRate);
    voices[stage].setDrive (current.drive, current.frequencyHz, sampleRate);
}

void InputHarmonics::process (juce::AudioBuffer<float>& buffer)
{
    std::array<ActiveStage, numStages> storage {};
    std::size_t numActive = 0;

    for (std::size_t stage = 0; stage < numStages; ++stage)
        if (const auto& current = settings.stages[stage];
            settings.enabled && current.drive > HarmonicVoice::inaudible && current.mix > HarmonicVoice::inaudible)
            storage[numActive++] = { &voices[stage], current.mix };

    // Entries past `numActive` hold null voices, so the loops must see only this part of the
    // array.
    const std::span active (storage.data(), numActive);
    const auto numSamples = buffer.getNumSamples();
    double peak = 0.0;

    // Without a channel there would be no `channels[0]` to read.
    if (numActive > 0 && numSamples > 0 && buffer.getNumChannels() > 0)
    {
        auto* const* channels = buffer.getArrayOfWritePointers();
        peak = buffer.getNumChannels() == 1 ? processMono (active, channels[0], numSamples)
                                            : processStereo (active, channels[0], channels[1], numSamples);
    }

    // Stored even if no stage ran, so the reading falls back to 0 when the exciter is switched
    // off.
    activity.store (static_cast<float> (std::min (peak, 1.0)));
}
} // namespace brv
