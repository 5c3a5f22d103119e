/*
 * Takes a stereo and a mid/side copy of the incoming block, clears the block, then adds the result
 * of each enabled soloed band to it. Every band starts from these copies, so soloed bands run side
 * by side, not in series as in `BandZones`. A band without spectral processing is narrowed to its
 * region by `isolate` before its processor runs. The scratch rooms get their size in `prepare`,
 * which has to come before `process`.
 */
#include "core/path/BandSolo.h"

#include "dsp/MidSide.h"

namespace brv
{
void BandSolo::prepare (double newHostRate, int maxSamples)
{
    hostRate = newHostRate;
    reset();

    for (auto* room : { &stereoRoom, &midSideRoom, &inputRoom, &outputRoom })
        room->prepare (maxSamples);
}

void BandSolo::process (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* sideChain,
                        const BlockSettings& block)
{
    // Both copies must exist before the clear, because the buffer is first the source and then the
    // sum.
    const auto stereo = stereoRoom.copyOf (buffer);
    auto midSide = midSideRoom.copyOf (buffer);
    encodeMidSide (midSide);
    buffer.clear();

    for (const auto& band : block.activeBands())
    {
        if (! band.enabled || ! band.solo)
            continue;

        const auto half = midSideChannel (band.channelMode);
        const auto input = band.channelMode == ChannelMode::stereo ? inputRoom.copyOf (stereo)
                                                                   : inputRoom.copyOf (midSide, half, half);
        auto output = outputRoom.copyOf (input);

        if (band.spectral.enabled)
        {
            bands.engines[band.index].process (output);
            keepWhatWasRemoved (output, input);
        }
        else
        {
            // The detector hears what it would hear without the solo.
            isolate (band, output, hostRate * block.oversamplingFactor);
            bands.processors[band.index].process (output,
                                                  band.usesSideChain && sideChain != nullptr ? sideChain : &input);
        }

        mixInto (buffer, output);
    }
}

void BandSolo::isolate (const BandSettings& band, juce::AudioBuffer<float>& buffer, double sampleRate)
{
    // The edge filters take 1.414 for the root of 2, a Q a hair above the maximally flat one.
    constexpr double widestQ = 0.5, edgeQ = 1.0 / 1.414, lowestHz = 20.0;
    constexpr float restartAfterHz = 1.0f;

    auto& filter = filters[band.index];
    const auto freqHz = band.controls.freqHz;

    // `lastFreqHz` changes only on a restart, so slow moves add up: from 1000 Hz, 1000.6 keeps the
    // filter states and 1001.2 clears them.
    if (std::abs (freqHz - filter.lastFreqHz) > restartAfterHz)
        filter = { .lastFreqHz = freqHz };

    // The edges lie where a band-pass of the band's Q is 3 dB down.
    const auto halfWidth = 0.5 / std::max<double> (typeQ (band.controls), widestQ);
    // The two edge factors multiply to 1, which puts the edges at equal ratios around the band. A
    // Q of 1 gives a half width of 0.5 and a centre of 1.118, so a 1 kHz band keeps 618 to 1618
    // Hz.
    const auto centre = std::sqrt (1.0 + halfWidth * halfWidth);
    const auto edgeHz = [&] (double factor)
    { return std::min (std::max (factor * freqHz, lowestHz), highestPassCyclesPerSample * sampleRate); };

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    filterStereo (BiquadSection::lowPass (sampleRate, edgeHz (centre + halfWidth), edgeQ), filter.lowPass, left, right,
                  buffer.getNumSamples());
    filterStereo (BiquadSection::highPass (sampleRate, edgeHz (centre - halfWidth), edgeQ), filter.highPass, left,
                  right, buffer.getNumSamples());
}
} // namespace brv
