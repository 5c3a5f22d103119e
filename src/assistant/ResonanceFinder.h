#pragma once

#include "assistant/Cancel.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Finds narrow resonances that leap up on loud hits, as opposed to tones that sit in the mix all the time. */
namespace brv::Assistant
{
struct Resonance
{
    double freqHz, jumpDb, q;
};

/** The bands lie a sixth of an octave apart, from 60 Hz up. */
double resonanceBandHz (int band);

/** For each band, how much further it stands above its neighbourhood at its loudest moments than it usually does,
    in dB. There are 46 bands, less those that reach the Nyquist frequency. */
std::vector<double> measureJumpScores (const std::vector<double>& mono, double sampleRate,
                                       const CancelFlag& = neverCancelled);

/** The clear, well separated peaks of the scores: at most four, in ascending frequency. */
std::vector<Resonance> pickResonances (std::vector<double> jumpScores);

std::vector<Resonance> findResonances (const juce::AudioBuffer<float>& capture, double sampleRate, double gainDb,
                                       const CancelFlag& = neverCancelled);
} // namespace brv::Assistant
