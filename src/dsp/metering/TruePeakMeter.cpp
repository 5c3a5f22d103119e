/*
 * Cuts each buffer into chunks, runs them through the detector and keeps the largest result in
 * `peak`. The detector carries state from chunk to chunk, so buffers must arrive in signal order
 * after `prepare`, with `flush` at the end.
 */
#include "dsp/metering/TruePeakMeter.h"

namespace brv
{
void TruePeakMeter::prepare()
{
    detector.reset();
    peak.store (0.0f);
}

void TruePeakMeter::process (const juce::AudioBuffer<float>& buffer)
{
    // Channels past the second are ignored, as the detector has only two upsamplers.
    const auto numChannels = static_cast<std::size_t> (std::min (buffer.getNumChannels(), 2));
    const auto* const* samples = buffer.getArrayOfReadPointers();
    auto largest = peak.load();

    forEachChunk (buffer.getNumSamples(),
                  [&] (std::size_t start, std::size_t count)
                  {
                      std::array<Chunk, 2> chunks {};

                      for (std::size_t channel = 0; channel < numChannels; ++channel)
                          chunks[channel] = readChunk (samples[channel] + start, count);

                      const auto peaks = detector.process ({ chunks.data(), numChannels }, count);

                      for (std::size_t i = 0; i < count; ++i)
                          largest = std::max (largest, peaks[i]);
                  });

    peak.store (largest);
}

void TruePeakMeter::flush()
{
    constexpr std::array<Chunk, 2> silence {};
    // Feeding exactly the latency pushes out the samples still held, so only that many results are
    // compared.
    const auto peaks = detector.process (silence, Upsampler4x::latency);
    peak.store (std::max (peak.load(), *std::max_element (peaks.begin(), peaks.begin() + Upsampler4x::latency)));
}
} // namespace brv
