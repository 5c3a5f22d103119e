/*
 * Splits a block into runs that end at gain steps, and for each run measures the signal before
 * filtering it in place. Measuring and filtering are tied loosely: a completed hop sets new target
 * cuts, and the gain steps in between glide towards them, limit the result and hand it to the
 * filter bank. The step counter carries over from block to block, so block sizes do not shift the
 * steps. A workspace must be set through `prepare` before anything is processed, as the cut shapes
 * come from it.
 */
#include "dsp/bands/SpectralBandEngine.h"

#include "dsp/OnePole.h"
#include "dsp/RightChannel.h"

namespace brv
{
namespace
{
constexpr int hostSamplesPerGainStep = 16;
constexpr int hopsPerDisplayUpdate = 4;
constexpr float minAttackMs = 0.1f, minReleaseMs = 1.0f;
constexpr float negligibleCutDb = 1.0e-5f, strongCutDb = 0.1f;

/** A target describes a lasting balance, whereas a resonance comes and goes with a note. */
constexpr double targetSmoothingSeconds = 0.2, neighbourSmoothingSeconds = 0.02;
} // namespace

void SpectralBandEngine::prepare (SpectralWorkspace& workspaceToUse, int numChannels)
{
    workspace = &workspaceToUse;
    sampleRate = workspace->sampleRate();
    meter.prepare (workspaceToUse, numChannels);

    prepareFilters (1);
    applyParameters();
    reset();
}

void SpectralBandEngine::prepareFilters (int newFactor)
{
    if (workspace == nullptr)
        return;

    newFactor = std::max (newFactor, 1);
    // Keeps the place within the current gain step: 8 of 16 samples becomes 32 of 64 when the
    // factor goes from 1 to 4. This needs the old factor, so it comes before the assignment.
    gainStepCounter = gainStepCounter * newFactor / oversamplingFactor;
    oversamplingFactor = newFactor;
    shapes = &workspace->cutShapes (newFactor);
    filterBank.reset();
}

void SpectralBandEngine::setParameters (const SpectralBandParams& newParams)
{
    if (newParams == params)
        return;

    if (params.enabled && ! newParams.enabled)
        reset();

    params = newParams;

    // While the engine is off, new values are only stored. Switching it on is itself a change, so
    // they are applied then.
    if (params.enabled)
        applyParameters();
}

void SpectralBandEngine::applyParameters()
{
    // Gives the share of the distance to the target that is left after one gain step, not after
    // one sample. At 48 kHz there are 3000 such steps a second.
    const auto coefficient = [this] (float ms)
    { return static_cast<float> (1.0 - onePoleStep (ms * 0.001, sampleRate / hostSamplesPerGainStep)); };

    attackCoeff = coefficient (std::max (params.attackMs, minAttackMs));
    releaseCoeff = coefficient (std::max (params.releaseMs, minReleaseMs));
    excessFinder.setParameters (params);
}

void SpectralBandEngine::reset()
{
    meter.reset();
    filterBank.reset();
    targetCutDb = smoothedCutDb = appliedCutDb = {};
    gainStepCounter = displayCounter = 0;
    clearReadouts();
}

void SpectralBandEngine::requestReset()
{
    // Only a flag is set here, because the filters and meter belong to the audio thread, which
    // resets them in `process`.
    resetRequested = true;

    // The next block may be a long time coming.
    clearReadouts();
}

void SpectralBandEngine::process (juce::AudioBuffer<float>& buffer)
{
    // Reading and clearing in one atomic operation keeps a request that arrives in between from
    // being lost. It comes before the early return, so a disabled engine honours it too.
    if (resetRequested.exchange (false))
        reset();

    if (! params.enabled || workspace == nullptr || buffer.getNumChannels() == 0)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (rightChannelOf (buffer));
    const auto stepLength = hostSamplesPerGainStep * oversamplingFactor;

    for (int start = 0; start < buffer.getNumSamples();)
    {
        // Stops at the next gain step or the block's end, whichever is nearer: with a step of 64
        // and the counter at 40, at most 24 samples.
        const auto count = std::min (stepLength - gainStepCounter, buffer.getNumSamples() - start);

        if (gainStepCounter == 0)
            stepGains();

        // The filters overwrite the buffer, so measuring has to come first for the meter to hear
        // the signal without this engine's cuts.
        measure (left + start, right + start, count);
        filterBank.process (left + start, right + start, count);

        gainStepCounter = (gainStepCounter + count) % stepLength;
        start += count;
    }
}

void SpectralBandEngine::measure (const float* left, const float* right, int numSamples)
{
    // Finds the next sample that falls on the host rate's grid. With a factor of 4 and the counter
    // at 6, two samples are skipped; the outer modulo turns a full 4 into 0 when the run starts on
    // the grid.
    const auto firstHostSample = (oversamplingFactor - gainStepCounter % oversamplingFactor) % oversamplingFactor;

    for (int i = firstHostSample; i < numSamples; i += oversamplingFactor)
        if (meter.push (left[i], right[i]))
            analyseHop();
}

void SpectralBandEngine::analyseHop()
{
    const auto levelDb =
        meter.analyseHop (excessFinder.followsTarget() ? targetSmoothingSeconds : neighbourSmoothingSeconds);
    targetCutDb = shapes->cutsFor (excessFinder.excessDb (levelDb), maxCutDb());

    if (++displayCounter == hopsPerDisplayUpdate)
    {
        displayCounter = 0;
        publishCurve();
    }
}

void SpectralBandEngine::stepGains()
{
    for (size_t k = 0; k < numSubBands; ++k)
    {
        const auto target = targetCutDb[k], current = smoothedCutDb[k];
        // A growing cut uses the attack, a shrinking one the release. From 2 dB towards 6 dB, a
        // coefficient of 0.5 gives 6 + (2 - 6) * 0.5 = 4 dB.
        const auto next = target + (current - target) * (target > current ? attackCoeff : releaseCoeff);
        // An exponential release only creeps towards zero, so a tiny remainder is set to exactly
        // zero.
        smoothedCutDb[k] = next < negligibleCutDb ? 0.0f : next;
    }

    // The limited cuts are kept apart from the smoothed ones, so that the limit does not feed back
    // into attack and release.
    appliedCutDb = shapes->limited (smoothedCutDb, maxCutDb());
    filterBank.setCuts (*shapes, appliedCutDb);
    strongCutCount.store (
        static_cast<int> (std::ranges::count_if (appliedCutDb, [] (float db) { return db > strongCutDb; })));
}

void SpectralBandEngine::publishCurve()
{
    // Dividing by one less than the number of points puts the last one exactly at half the host
    // rate; at 48 kHz they lie about 47 Hz apart.
    const auto hzPerPoint = sampleRate / 2.0 / (numDisplayPoints - 1);

    // Cuts are stored as positive depths, so the sign is flipped to show them as a response.
    for (size_t i = 0; i < numDisplayPoints; ++i)
        displayCurve[i].store (-shapes->summedCutDbAt (appliedCutDb, static_cast<double> (i) * hzPerPoint));
}

void SpectralBandEngine::clearReadouts()
{
    strongCutCount.store (0);

    for (auto& point : displayCurve)
        point.store (0.0f);
}
} // namespace brv
