/*
 * Checks the proposal against the tonal corridor and brings the run's issue list up to date.
 * settleTone measures again what was too low and marks it as fixed or still open. verify legalises
 * the parameters, measures the render, and either refuses a clipping result or records regions
 * that remain far outside.
 */
#include "assistant/Measurements.h"
#include "assistant/steps/FullScale.h"
#include "assistant/steps/StaticBand.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
namespace
{
void noteIfFarOutside (RunState& run, const CorridorRegion& region)
{
    constexpr float worthNotingDb = 3.0f;

    // Ranges that merely touch count as overlapping: 100-200 Hz and 200-400 Hz meet at 200.
    const auto explainsIt = [&] (const IssueRecord& issue)
    { return issue.sectionOnly && std::min (issue.hiHz, region.hiHz) >= std::max (issue.loHz, region.loHz); };

    if (std::abs (region.peakExcessDb) <= worthNotingDb || std::ranges::any_of (run.issues, explainsIt))
        return;

    // 100 to 200 Hz is exactly an octave and stays moderate; 100 to 201 Hz is farOutside.
    const auto isWiderThanAnOctave = region.hiHz > 2.0f * region.loHz;
    run.issues.push_back (issueOf (region, isWiderThanAnOctave ? Severity::farOutside : Severity::moderate));
}
} // namespace

void settleTone (RunState& run)
{
    const auto line = run.corridor.deviationLine (run.spectrumWith ({}));

    for (auto& issue : run.issues)
    {
        if (issue.excessDb >= 0.0f || issue.severity == Severity::fixed || issue.sectionOnly)
            continue;

        // The deepest point within the issue's range decides, so one remaining dip keeps the whole
        // issue open, with its new depth.
        if (const auto leftDb = lowestExcessIn (line, issue.loHz, issue.hiHz); leftDb <= -edgeToleranceDb)
        {
            issue.excessDb = leftDb;
            issue.severity = severityOf (leftDb);
        }
        else
        {
            issue.severity = Severity::fixed;
        }
    }

    run.params[ids::active_bands] = static_cast<float> (run.bands.activeBands());
    run.report ("POST-EQ: spectral hunter left off -- switch it on by ear for resonances.");
}

void verify (RunState& run)
{
    // Comes before the render, so that the figures below describe the legalised values.
    run.renderer.legaliseAll (run.params);

    const auto& render = run.renderOfProposal();
    run.outcome.finalLufs = measureBufferLoudness (render.audio, run.renderer.sampleRate);
    run.outcome.finalTruePeak = measureBufferTruePeak (render.audio);

    // This is what the plug-in plays: the proposal without the master chain, which runs only in the assistant.
    if (run.outcome.finalTruePeak > fullScaleDb)
    {
        // Loudness and peak are already stored here; the tonal check is skipped.
        refuseClipping (run, run.outcome.finalTruePeak);
        return;
    }

    const auto envelope = run.corridor.deviationEnvelope (render.spectrum);
    auto outside = findRegions (envelope, Side::under);
    std::ranges::copy (findRegions (envelope, Side::over), std::back_inserter (outside));

    if (! outside.empty())
        run.report ("NOTE: after the master chain some of the tone sits outside the zone -- check the tonal line.");

    for (const auto& region : outside)
        noteIfFarOutside (run, region);
}
} // namespace brv::Assistant
