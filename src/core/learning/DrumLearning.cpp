/*
 * Compares each recorded stroke with the earlier ones of the run and writes what it learns into
 * the state tree. Control comes from repeated update() calls, which take at most one stroke each
 * from HitCapture. A stroke that matches an earlier one ends the run; a new one is remembered and,
 * if it is clearly the loudest so far, passed to learnFrom(). Calls must go on after the end,
 * since they also clear the final status.
 */
#include "core/learning/DrumLearning.h"

#include "core/parameters/Parameters.h"
#include "core/state/PluginState.h"
#include "core/state/StateTree.h"
#include "dsp/SampleCount.h"
#include "dsp/input/DrumHitAnalysis.h"
#include "dsp/input/HitCapture.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
namespace
{
constexpr juce::uint32 finalStatusMs = 3000;
// About 85 ms, given in seconds so that it covers the same part of a stroke at any rate: 4096
// samples at 48 kHz, about 3763 at 44.1 kHz.
constexpr double fingerprintSeconds = 4096.0 / 48000.0;
constexpr std::size_t maxFingerprints = 32;
constexpr float sameHitSimilarity = 0.95f;
constexpr float louderByDb = 0.5f;
constexpr float thresholdBelowPeakDb = 8.0f;

std::vector<float> fingerprintOf (const DrumHit& hit)
{
    const auto length = static_cast<std::size_t> (samplesIn (fingerprintSeconds, hit.sampleRate));
    std::vector<float> mono (std::min (length, hit.left.size()));

    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (hit.left[i] + hit.right[i]);

    return mono;
}
} // namespace

DrumLearning::DrumLearning (PluginState& stateToUse, Parameters& parametersToUse, HitCapture& hitsToTake)
    : state (stateToUse), parameters (parametersToUse), hits (hitsToTake)
{
}

void DrumLearning::setActive (bool shouldBeActive, juce::uint32 nowMs)
{
    if (shouldBeActive == active)
        return;

    if (shouldBeActive)
        start();
    else
        stop (nowMs);
}

void DrumLearning::start()
{
    fingerprints.clear();
    bestPeakDb = noDrumDb;
    hits.take(); // Left over from an earlier run.

    status = juce::String::fromUTF8 ("Loop one hit of this drum · hunting...");
    active = true;
}

void DrumLearning::stop (juce::uint32 nowMs)
{
    status = fingerprints.empty() ? "No drum found." : "Found drum.";
    stoppedAtMs = nowMs;
    active = false;
}

void DrumLearning::update (juce::uint32 nowMs)
{
    if (! active)
    {
        // Unsigned subtraction stays right when the counter wraps: from 4294967000 to 1000 it
        // gives 1296 ms.
        if (nowMs - stoppedAtMs > finalStatusMs)
            status.clear();

        return;
    }

    const auto hit = hits.take();

    if (! hit)
        return;

    auto fingerprint = fingerprintOf (*hit);

    // Compared before it is stored, or each stroke would match itself.
    if (hasHeard (fingerprint, hit->sampleRate))
    {
        stop (nowMs);
        return;
    }

    // Beyond 32 strokes, new ones are still compared and may still be learned from, but they are
    // not remembered.
    if (fingerprints.size() < maxFingerprints)
        fingerprints.push_back (std::move (fingerprint));

    if (hit->peakDb > bestPeakDb + louderByDb)
        learnFrom (*hit);
}

bool DrumLearning::hasHeard (const std::vector<float>& fingerprint, double sampleRate) const
{
    return std::ranges::any_of (fingerprints, [&] (const auto& earlier)
                                { return drumHitSimilarity (fingerprint, earlier, sampleRate) > sameHitSimilarity; });
}

void DrumLearning::learnFrom (const DrumHit& hit)
{
    const auto noteHz = findDrumNote (hit);
    const auto level = measureNoteLevel (hit, noteHz);
    bestPeakDb = hit.peakDb;

    // One replacement, so that a project saved from another thread gets all of these values or none.
    auto tree = state.copyLiveState();
    tree.setProperty (keys::drumsPeakDb, hit.peakDb, nullptr);
    setStateTreeParamValue (tree, ids::mgate_db_thresh, hit.peakDb - thresholdBelowPeakDb);
    setStateTreeParamValue (tree, ids::mgate_db_atk, parameters.defaultValue (ids::mgate_db_atk));
    tree.setProperty (keys::drumsNoteHz, noteHz, nullptr);

    // A level of 0 has no finite value in dB, so the previous drumsLearnDb then stays.
    if (level > 0.0f)
        tree.setProperty (keys::drumsLearnDb, juce::Decibels::gainToDecibels (level, noDrumDb), nullptr);

    state.replaceLiveState (tree);
}
} // namespace brv
