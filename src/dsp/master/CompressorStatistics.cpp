/*
 * Gathers level and energy figures from each block and publishes them for other threads to read.
 * One meter holds the peak of the channels' mean and averages the loudest blocks of a histogram;
 * the other sums energy on both sides of the compression and gives the ratio in decibels. Requests
 * to start or stop are flags, taken up when the next block is measured, so only the measuring
 * thread touches the running totals.
 */
#include "dsp/master/CompressorStatistics.h"

#include "dsp/PowerDb.h"
#include "dsp/master/CompressorLevels.h"

namespace brv
{
namespace
{
constexpr float quietPeak = 0.0031623f;
constexpr double peakHoldRetainPerBlock = 0.9995;
constexpr double lowestBinDb = -120.0;
constexpr std::size_t programRangeBins = 20;

double energyOf (const StereoBlock& block)
{
    double energy = 0.0;

    for (std::size_t c = 0; c < block.numChannels; ++c)
        for (int i = 0; i < block.numSamples; ++i)
            energy += juce::square<double> (block.channel (c)[i]);

    return energy;
}

float peakOf (const StereoBlock& block)
{
    float peak = 0.0f;

    for (int i = 0; i < block.numSamples; ++i)
        peak = std::max ({ peak, std::abs (block.left[i]), std::abs (block.right[i]) });

    return peak;
}
} // namespace

void ProgramLevelMeter::measure (const StereoBlock& block)
{
    float peak = 0.0f;

    for (int i = 0; i < block.numSamples; ++i)
        peak = std::max (peak, 0.5f * std::abs (block.left[i] + block.right[i]));

    peakHold = std::max<double> (peakHold * peakHoldRetainPerBlock, peak);
    peakDb.store (static_cast<float> (compressor::levelDb (peakHold)));

    if (levelHistogramResetRequest.exchange (false))
    {
        histogram = {};
        histogramTopBin = 0;
        levelHistogramActive = true;
        levelHistogramSamples.store (0);
    }

    if (levelHistogramActive && peak > quietPeak)
    {
        levelHistogramSamples.store (levelHistogramSamples.load() + block.numSamples);
        addToHistogram (peak);
    }
}

void ProgramLevelMeter::addToHistogram (double peak)
{
    // The cap at 0 dB keeps the index inside the 121 bins: a peak of 0.5 is -6.02 dB and lands in
    // bin 113, and full scale or above in bin 120.
    const auto index = static_cast<std::size_t> (std::min (compressor::levelDb (peak), 0.0) - lowestBinDb);
    histogram[index].sumOfPeaks += peak;
    histogram[index].count += 1.0;
    histogramTopBin = std::max (histogramTopBin, index);

    Bin program;

    // With the top at bin 113 this sums bins 93 to 113. The top bin holds at least one block, so
    // the count divided by below is never 0.
    for (auto i = histogramTopBin - std::min (histogramTopBin, programRangeBins); i <= histogramTopBin; ++i)
    {
        program.sumOfPeaks += histogram[i].sumOfPeaks;
        program.count += histogram[i].count;
    }

    programLevelDb.store (static_cast<float> (compressor::levelDb (program.sumOfPeaks / program.count)));
}

void MakeupMeter::measureInput (const StereoBlock& block)
{
    if (makeupLearnStartRequest.exchange (false))
    {
        inputEnergy = outputEnergy = 0.0;
        makeupLearnSamples.store (0);
        makeupLearnDb.store (0.0f);
        makeupLearning = true;
    }

    // Taken after the start request, so when both are pending the totals are cleared and learning
    // ends up off.
    if (makeupLearnStopRequest.exchange (false))
        makeupLearning = false;

    // Decided on the input alone and reused by measureOutput, so both energies cover the same
    // blocks.
    blockCounts = makeupLearning && peakOf (block) > quietPeak;

    if (blockCounts)
        inputEnergy += energyOf (block);
}

void MakeupMeter::measureOutput (const StereoBlock& block)
{
    if (! blockCounts)
        return;

    outputEnergy += energyOf (block);
    makeupLearnSamples.store (makeupLearnSamples.load() + block.numSamples);

    if (outputEnergy > 0.0)
        makeupLearnDb.store (static_cast<float> (powerToDb (inputEnergy / outputEnergy)));
}
} // namespace brv
