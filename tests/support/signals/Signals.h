#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <complex>

/** Test signals and measurements. They share no code with the plug-in, so that they can judge it. */
namespace brv::test
{
using Buffer = juce::AudioBuffer<float>;

/** A buffer whose samples are `sampleAt (channel, index)`. */
template <typename Function>
Buffer generate (int numSamples, int numChannels, Function&& sampleAt)
{
    Buffer buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, static_cast<float> (sampleAt (channel, i)));

    return buffer;
}

Buffer silence (int numSamples, int numChannels = 2);
Buffer impulse (int numSamples, float amplitude = 1.0f, int numChannels = 2);
Buffer sine (double hz, double amplitude, double sampleRate, int numSamples, int numChannels = 2);

/** Uniform white noise, different in each channel and the same for the same seed. */
Buffer noise (double amplitude, int numSamples, int numChannels = 2, int seed = 1);

/** Adds a tone at a quarter of the rate to every channel, for `numSamples` samples from `start`. Its crests lie midway
    between the samples, which reach only 0.7071 of `amplitude`. */
void addQuarterRateBurst (Buffer& audio, int start, int numSamples, double amplitude);

Buffer slice (const Buffer& source, int start, int numSamples);
Buffer tail (const Buffer& source, int numSamples);

/** Cuts `audio` into blocks, lets `process` change each in place, and returns the whole. */
template <typename Process>
Buffer inBlocks (Buffer audio, int blockSize, Process&& process)
{
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        Buffer block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start,
                      std::min (blockSize, audio.getNumSamples() - start));
        process (block);
    }

    return audio;
}

/** Floored at -300 dB. */
double toDb (double amplitude);
double rmsDb (const Buffer& audio, int channel = 0);
double peakDb (const Buffer& audio);
int peakIndex (const Buffer& audio, int channel = 0);
bool isFinite (const Buffer& audio);

/** The largest difference between `a`, delayed by `delay` samples, and `b`. Infinite if either holds a NaN. */
double differenceDb (const Buffer& a, const Buffer& b, int delay = 0);

/** The Fourier transform of a channel at one frequency: for an impulse response, the frequency response. */
std::complex<double> responseAt (const Buffer& impulseResponse, double hz, double sampleRate, int channel = 0);

/** The peak level of the steady tone at `hz`, measured through a Hann window. */
double toneDb (const Buffer& audio, double hz, double sampleRate, int channel = 0);
} // namespace brv::test
