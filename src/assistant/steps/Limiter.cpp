/*
 * Chooses the limiter threshold that brings the section to the working target, then checks the
 * finished proposal against it. The pre-master render goes through the master chain once, and the
 * search then limits that audio at trial thresholds. If the chain is too loud even so, the output
 * gain is trimmed, and the proposal is rendered once more from the start to measure where it
 * lands.
 */
#include "assistant/Measurements.h"
#include "assistant/Searches.h"
#include "assistant/Wording.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
void setLimiter (RunState& run)
{
    constexpr float lowestThresholdDb = -20.0f, highestThresholdDb = 0.0f;
    constexpr float lostToLimitingDb = 1.0f, secondTryLowerDb = 1.0f, worthATrimLu = 0.3f, closeEnoughLu = 1.0f;

    const auto ceilingDb = run.settings.ceilingDb, targetLufs = run.settings.workingTargetLufs();
    auto& outcome = run.outcome;
    outcome.audio = run.renderer.renderMasterChain (run.preMaster, run.params, run.cancel);

    const auto legalise = [&] (float db) { return run.legalValue (ids::mlim_thresh, db); };
    const auto loudnessAt = [&] (float db)
    { return run.renderer.limitedLoudness (outcome.audio, ceilingDb, db, run.cancel); };

    const auto missingDb = targetLufs - measureBufferLoudness (outcome.audio, run.renderer.sampleRate);
    // With a target of -9 LUFS, a chain at -14 LUFS and a ceiling of -1 dB, 5 dB are missing, so
    // the first try is -1 - 5 - 1 = -7 dB and the second -8 dB.
    const auto firstTryDb = legalise (ceilingDb - missingDb - lostToLimitingDb);
    outcome.limiterProbes = secantSearch (loudnessAt, legalise, firstTryDb, legalise (firstTryDb - secondTryLowerDb),
                                          targetLufs, lowestThresholdDb, highestThresholdDb);

    // The last probe of the search need not be the nearest, so the threshold is picked from all of
    // them by its distance from the target. There must be at least one probe.
    const auto [thresholdDb, loudness] = *std::ranges::min_element (
        outcome.limiterProbes, {}, [&] (const auto& probe) { return std::abs (probe.second - targetLufs); });

    run.propose ({ { ids::mlim_on, 1.0f }, { ids::mlim_ceiling, ceilingDb }, { ids::mlim_thresh, thresholdDb } });

    // Only a result that is too loud is trimmed: -8.0 LUFS against a target of -9.0 asks for -1.0
    // dB.
    if (loudness > targetLufs + worthATrimLu)
    {
        const auto trimDb = run.legalValue (ids::output_gain, targetLufs - loudness);
        run.params[ids::output_gain] = trimDb;
        run.report ("OUTPUT: " + formatDb1 (trimDb)
                    + " dB trim -- the chain came out above the target with the limiter at rest.");
    }

    // The trim acts ahead of the master chain, so only the finished proposal tells where the section lands.
    const auto finished = run.renderer.renderMasterChain (run.renderOfProposal().audio, run.params, run.cancel);
    const auto landedLufs = run.masteredLufs = measureBufferLoudness (finished, run.renderer.sampleRate);
    const auto songLufs = formatDb1 (landedLufs - Settings::sectionOverSongLu);

    run.report ("LIMITER: THRESH " + formatDb1 (thresholdDb) + ", ceiling " + formatDb1 (ceilingDb)
                + " dBTP -- the loudest part at " + formatDb1 (landedLufs) + " LUFS so the whole song lands near "
                + songLufs + ".");

    // More than 1 LU off on either side fails the run; smaller misses pass.
    if (landedLufs < targetLufs - closeEnoughLu)
        run.fail ("Too quiet: the song only reaches " + songLufs + " LUFS -- turn it up and try again");
    else if (landedLufs > targetLufs + closeEnoughLu)
        run.fail ("Too loud: the song stays at " + songLufs + " LUFS -- turn it down and try again");
}
} // namespace brv::Assistant
