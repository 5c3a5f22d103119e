/*
 * Matches the output's loudness to the input's by measuring both for a while and then holding the
 * gain it found. For each block, measureInput must see the signal before the processing and
 * process must get it afterwards. A change of the settings hash starts a new measurement, and a
 * restored gain skips it.
 */
#include "core/path/AutoGain.h"

#include "dsp/OnePole.h"
#include "dsp/PowerDb.h"
#include "dsp/metering/MeterStatistics.h"

namespace brv
{
namespace
{
constexpr double measureSeconds = 0.5, smoothingSeconds = 0.3;
constexpr double quietestInputRms = 1.0e-3, quietestOutputRms = 1.0e-6;
constexpr float glidePerBlock = 0.25f, arrivalDb = 0.001f;
} // namespace

void AutoGain::measureInput (const juce::AudioBuffer<float>& buffer, bool on, std::uint32_t settingsHash)
{
    if (memory.autoGainRestorePending.exchange (false))
    {
        restoredDb = memory.autoGainRestoreDb.load();
        startFromRestored = true;
    }

    if (std::exchange (startFromRestored, false) && restoredDb)
    {
        // Sets both values, so a restored gain applies without a glide. Taking over the current
        // hash keeps the check below from starting a measurement.
        appliedDb = targetDb = *restoredDb;
        startHash = settingsHash;
        lock();
    }

    if (! on)
    {
        state = State::off;
        inPower = outPower = 0.0;
        // The applied gain is left alone, so process glides it back to 0 dB.
        targetDb = 0.0f;
        memory.autoGainValid = false;
        restoredDb.reset();
    }
    else if (state == State::off || settingsHash != startHash)
    {
        state = State::measuring;
        startHash = settingsHash;
        sampleCount = 0;
        restoredDb.reset();
    }

    if (state == State::measuring)
        inputRms = blockRms (buffer);
}

void AutoGain::reset()
{
    state = State::off;
    inPower = outPower = 0.0;
    sampleCount = 0;
    appliedDb = targetDb = 0.0f;
    // A restored gain that is still held is applied again on the next block.
    startFromRestored = restoredDb.has_value();
}

void AutoGain::process (juce::AudioBuffer<float>& buffer)
{
    if (state == State::measuring)
        measureOutput (buffer);

    const auto startGain = juce::Decibels::decibelsToGain (appliedDb);
    // Covers a quarter of the remaining way per block: from 0 towards 4 dB it goes 1, 1.75, 2.31.
    appliedDb += (targetDb - appliedDb) * glidePerBlock;

    if (std::abs (appliedDb - targetDb) < arrivalDb)
        appliedDb = targetDb;

    buffer.applyGainRamp (0, buffer.getNumSamples(), startGain, juce::Decibels::decibelsToGain (appliedDb));
}

void AutoGain::measureOutput (const juce::AudioBuffer<float>& buffer)
{
    const double outputRms = blockRms (buffer);

    if (inputRms > quietestInputRms && outputRms > quietestOutputRms)
    {
        // While there is no average yet, a step of 1 takes the block's power as it is.
        const auto step = outPower > 0.0 ? onePoleStep (smoothingSeconds, sampleRate / buffer.getNumSamples()) : 1.0;
        inPower += (inputRms * inputRms - inPower) * step;
        outPower += (outputRms * outputRms - outPower) * step;
        targetDb = AutoGainMemory::limited (static_cast<float> (powerToDb (inPower / outPower)));
    }

    sampleCount += buffer.getNumSamples();

    // Quiet blocks count towards the time, but without any measured output power there is nothing
    // to lock.
    if (sampleCount >= static_cast<std::int64_t> (measureSeconds * sampleRate) && outPower > 0.0)
        lock();
}

void AutoGain::lock()
{
    state = State::locked;
    memory.autoGainSavedDb = targetDb;
    memory.autoGainValid = true;
}
} // namespace brv
