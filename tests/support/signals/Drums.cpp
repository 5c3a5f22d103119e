/*
 * Builds drum strokes from two decaying parts, a ringing sine and brightened noise, and mixes them
 * by adding one buffer into another. The longer part serves as the track that the shorter one is
 * placed on.
 */
#include "support/signals/Drums.h"

namespace brv::test
{
namespace
{
// The envelope falls to 1/e after decaySeconds.
Buffer decaying (const Buffer& source, double decaySeconds, double sampleRate)
{
    return generate (source.getNumSamples(), 2,
                     [&] (int channel, int i)
                     { return source.getSample (channel, i) * std::exp (-i / (decaySeconds * sampleRate)); });
}

Buffer ring (double hz, double amplitude, double decaySeconds, double sampleRate)
{
    // Eight time constants bring the envelope to about -69 dB, so the cut at the end is tiny. A
    // decay of 0.05 s gives 0.4 s.
    const auto length = juce::roundToInt (8.0 * decaySeconds * sampleRate);
    return decaying (sine (hz, amplitude, sampleRate, length), decaySeconds, sampleRate);
}

/** Noise that rises by 6 dB an octave. */
Buffer hiss (double amplitude, double decaySeconds, double sampleRate)
{
    const auto length = juce::roundToInt (8.0 * decaySeconds * sampleRate);
    // The difference of two samples within half the amplitude stays within the whole of it. The
    // extra sample feeds the last difference.
    const auto white = noise (0.5 * amplitude, length + 1);
    const auto bright =
        generate (length, 2,
                  [&] (int channel, int i) { return white.getSample (channel, i + 1) - white.getSample (channel, i); });
    return decaying (bright, decaySeconds, sampleRate);
}
} // namespace

Buffer tom (double noteHz, double amplitude, double sampleRate)
{
    auto stroke = ring (noteHz, amplitude, 0.05, sampleRate);
    place (stroke, hiss (0.6 * amplitude, 0.003, sampleRate), 0.0, sampleRate);
    return stroke;
}

Buffer hiHat (double amplitude, double sampleRate)
{
    return hiss (amplitude, 0.01, sampleRate);
}

Buffer snare (double amplitude, double sampleRate)
{
    auto stroke = hiss (amplitude, 0.02, sampleRate);
    place (stroke, ring (190.0, 0.4 * amplitude, 0.02, sampleRate), 0.0, sampleRate);
    return stroke;
}

int place (Buffer& track, const Buffer& stroke, double seconds, double sampleRate)
{
    const auto start = juce::roundToInt (seconds * sampleRate);
    // A stroke that overruns the track is cut at its end. The start must lie within the track, and
    // the stroke needs at least as many channels.
    const auto length = std::min (stroke.getNumSamples(), track.getNumSamples() - start);

    for (int channel = 0; channel < track.getNumChannels(); ++channel)
        track.addFrom (channel, start, stroke, channel, 0, length);

    return start;
}
} // namespace brv::test
