/*
 * Measures audio with libebur128, as a yardstick independent of the code under test. One function
 * gives loudness and true peak together; the other pads the audio and keeps only the peak.
 */
#include "support/runner/ReferenceMeter.h"

#include <ebur128.h>

namespace brv::test
{
ReferenceReading referenceReading (const Buffer& audio, double sampleRate)
{
    std::vector<float> interleaved;

    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            interleaved.push_back (audio.getSample (channel, i));

    const auto numChannels = static_cast<unsigned> (audio.getNumChannels());
    auto* state = ebur128_init (numChannels, static_cast<unsigned long> (sampleRate),
                                EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_TRUE_PEAK);
    // The library counts frames, not samples: 960 interleaved stereo values are 480 frames.
    ebur128_add_frames_float (state, interleaved.data(), interleaved.size() / numChannels);

    ReferenceReading reading {};
    ebur128_loudness_momentary (state, &reading.momentaryLufs);
    ebur128_loudness_shortterm (state, &reading.shortTermLufs);
    ebur128_loudness_global (state, &reading.integratedLufs);

    double left = 0.0, right = 0.0;
    ebur128_true_peak (state, 0, &left);
    // For mono this is channel 0 again, so the maximum below holds for one channel or two.
    ebur128_true_peak (state, numChannels - 1, &right);
    reading.truePeakDb = toDb (std::max (left, right));

    ebur128_destroy (&state);
    return reading;
}

double referenceTruePeakDb (const Buffer& audio, double sampleRate)
{
    // Longer than the reference's interpolation filter reaches at any rate.
    constexpr int silenceAfter = 64;

    // The interpolation filter lags its input, so a peak between the last samples shows only once
    // more samples have followed.
    Buffer followed (audio.getNumChannels(), audio.getNumSamples() + silenceAfter);
    followed.clear();

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        followed.copyFrom (channel, 0, audio, channel, 0, audio.getNumSamples());

    return referenceReading (followed, sampleRate).truePeakDb;
}
} // namespace brv::test
