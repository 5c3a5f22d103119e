/*
 * Measures the RMS, peak and correlation of a block and hands them to other threads.
 * meterStatistics computes a plain struct, and MeterSnapshot carries it across as five separate
 * values.
 */
#include "dsp/metering/MeterStatistics.h"

namespace brv
{
MeterStatistics meterStatistics (const juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();

    if (numSamples == 0 || buffer.getNumChannels() == 0)
        return {};

    const auto rightChannel = std::min (1, buffer.getNumChannels() - 1);
    const auto* left = buffer.getReadPointer (0);
    const auto* right = buffer.getReadPointer (rightChannel);
    double sumLeft = 0.0, sumRight = 0.0, sumProduct = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const double l = left[i], r = right[i];
        sumLeft += l * l;
        sumRight += r * r;
        sumProduct += l * r;
    }

    constexpr double silentPower = 1.0e-10;
    const auto rmsLeft = std::sqrt (sumLeft / numSamples), rmsRight = std::sqrt (sumRight / numSamples);
    const auto power = rmsLeft * rmsRight;
    // Opposite channels with an RMS of 0.5 give -0.25 / 0.25 = -1. The threshold avoids dividing
    // by almost nothing, and the clamp takes off rounding errors beyond the range.
    const auto correlation = power > silentPower ? std::clamp (sumProduct / numSamples / power, -1.0, 1.0) : 0.0;

    return { static_cast<float> (rmsLeft), static_cast<float> (rmsRight), buffer.getMagnitude (0, 0, numSamples),
             buffer.getMagnitude (rightChannel, 0, numSamples), static_cast<float> (correlation) };
}

float blockRms (const juce::AudioBuffer<float>& buffer)
{
    double meanPower = 0.0;

    // Averages powers, not RMS values: 0.6 and 0.8 give (0.36 + 0.64) / 2 = 0.5, so 0.707. Without
    // channels the loop and its division do not run.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        meanPower +=
            juce::square<double> (buffer.getRMSLevel (channel, 0, buffer.getNumSamples())) / buffer.getNumChannels();

    return static_cast<float> (std::sqrt (meanPower));
}

void MeterSnapshot::store (const MeterStatistics& statistics)
{
    rmsLeft.store (statistics.rmsLeft);
    rmsRight.store (statistics.rmsRight);
    peakLeft.store (statistics.peakLeft);
    peakRight.store (statistics.peakRight);
    correlation.store (statistics.correlation);
}

MeterStatistics MeterSnapshot::load() const
{
    // The values are matched by position, so their order must follow the members of
    // MeterStatistics.
    return { rmsLeft.load(), rmsRight.load(), peakLeft.load(), peakRight.load(), correlation.load() };
}
} // namespace brv
