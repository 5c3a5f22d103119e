/*
 * Sorts the power of each block into bins 1 dB wide and averages the bins from the loudest down to
 * 20 dB below it. start() only raises flags; the next feed() clears the bins, so they are touched
 * by the feeding thread alone.
 */
#include "core/learning/LevelMeasurement.h"

#include "dsp/PowerDb.h"
#include "dsp/metering/MeterStatistics.h"

#include <span>

namespace brv
{
namespace
{
constexpr double quietestCountedDb = -50.0;
constexpr double lowestBinDb = -120.0;
constexpr int binsBelowTop = 20;
} // namespace

void LevelMeasurement::start()
{
    // Set before listening, or a block could be added to the old bins.
    resetPending = true;
    listening = true;
}

std::optional<float> LevelMeasurement::levelDb() const
{
    return sampleCount() > 0 ? std::optional (loudestRangeDb.load()) : std::nullopt;
}

void LevelMeasurement::feed (const juce::AudioBuffer<float>& block)
{
    if (! listening)
        return;

    if (resetPending)
    {
        bins = {};
        topBin = 0;
        countedSamples = 0;
        resetPending = false;
    }

    const auto levels = meterStatistics (block);
    const auto power = juce::square (0.5 * levels.rmsLeft + 0.5 * levels.rmsRight);

    if (powerToDb (power) > quietestCountedDb)
    {
        add (power);
        countedSamples += block.getNumSamples();
    }
}

void LevelMeasurement::add (double power)
{
    // -18.4 dB lands in bin 101, and 0 dB or more in bin 120. feed() passes on only powers above
    // -50 dB, so topBin is at least 70 here and the range below it stays inside the array.
    const auto index = static_cast<int> (std::min (powerToDb (power), 0.0) - lowestBinDb);
    auto& bin = bins[static_cast<std::size_t> (index)];

    bin.powerSum += power;
    ++bin.count;
    topBin = std::max (topBin, index);

    Bin loudest;

    for (const auto& each :
         std::span (bins).subspan (static_cast<std::size_t> (topBin - binsBelowTop), binsBelowTop + 1))
    {
        loudest.powerSum += each.powerSum;
        loudest.count += each.count;
    }

    loudestRangeDb = static_cast<float> (powerToDb (loudest.powerSum / loudest.count));
}
} // namespace brv
