/*
 * Lowers the regions that lie over the corridor. cutExcesses sends those in the presence zone to
 * cutDynamically, which cuts only while the range is loud, and the rest to cutStatically. A static
 * cut of a section trait is limited, and cutRestDynamically gives what remains to a second,
 * dynamic band. Static cuts are noted in run.cutFreqs, which the boosts read later to keep away
 * from them.
 */
#include "assistant/Wording.h"
#include "assistant/steps/DynamicBell.h"
#include "assistant/steps/StaticBand.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
namespace
{
constexpr float shallowestDynamicCutDb = 0.3f;

/** Ends before the period that the share of active time refers to. */
juce::String describeWork (const DynamicStats& stats, const char* whenLoud)
{
    return formatDb1 (stats.loudDb) + " dB " + whenLoud + ", " + formatDb1 (stats.maxDb) + " dB max, active "
           + formatRounded (100.0 * stats.activeFraction) + "% of ";
}

/** Hands what the limited cut of a section trait leaves to a dynamic band. Returns a sentence on that. */
juce::String cutRestDynamically (RunState& run, float freqHz, float q, float restDb)
{
    constexpr float deepestDb = 3.0f, releaseMs = 150.0f;
    const auto band = run.bands.pickNextBand();

    // A rest under 0.3 dB is not worth a band.
    if (restDb < shallowestDynamicCutDb || ! band)
        return " The rest is left (no free band for a dynamic cut).";

    const DynamicBell bell { *band, freqHz, q, releaseMs };
    // The static cut is already part of the proposal, so this render contains it.
    const auto levelsDb = bell.levelsIn (run.render (bell.listening()));
    // At most 3 dB are asked of the dynamic band, however much is left.
    const auto thresholdDb = bell.thresholdFor (run, levelsDb, std::min (restDb, deepestDb));
    proposeBand (run, bell.band, bell.cuttingAbove (thresholdDb));

    return " The rest goes to a PRE-EQ dynamic cut at " + formatWholeHz (wholeHz (freqHz))
           + " that only works on the loud parts -- "
           + describeWork (dynamicStats (levelsDb, thresholdDb), "on the loudest") + "this section.";
}

void cutStatically (RunState& run, const CorridorRegion& region, const BandPlace& place)
{
    constexpr float lowMidsFromHz = 150.0f, deepestInLowMidsDb = -2.0f;

    const auto q = qFor (place, region);
    const auto bandAt = [&] (float gainDb) { return staticBand (place, q, gainDb); };
    auto cut = findEdgeGain (run, region, bandAt);

    // Limits cuts in the low mids to 2 dB and clears capped, since this limit, not the search, now
    // decides the gain.
    if (region.centreHz >= lowMidsFromHz && region.centreHz < lowEndBelowHz && cut.gainDb < deepestInLowMidsDb)
        cut = { deepestInLowMidsDb, false };

    // Cuts are negative, so the larger value is the gentler one.
    if (isSectionTrait (region))
        cut.gainDb = std::max (cut.gainDb, -sectionTraitLimitDb);

    // Made legal before use, so that the proposal, the report and the rest for the dynamic band
    // share one number.
    const auto gainDb = run.legalValue (bandGainId (place.band), cut.gainDb);
    proposeBand (run, place.band, bandAt (gainDb));
    run.cutFreqs.push_back (wholeHz (place.freqHz));

    const auto subject = "EQ CUT: " + formatRange (region);
    const auto setting = formatDb1 (gainDb) + " dB at " + formatHzAndQ (wholeHz (place.freqHz), q);

    if (isSectionTrait (region))
    {
        // The gain is negative, so the sum is what the static cut leaves: 7 dB over with a cut of
        // -3 dB leaves 4 dB.
        const auto rest = cutRestDynamically (run, place.freqHz, q, region.peakExcessDb + gainDb);
        reportSectionTrait (run, region,
                            subject + " is " + formatExcess (region)
                                + " in this section -- too much to be the song's tone (a loud part: screams, a guitar "
                                  "stack?). Static cut only "
                                + setting + "." + rest);
    }
    else
    {
        reportCorrection (run, region, subject + " was " + formatExcess (region) + " -- cut " + setting, cut.capped);
    }
}

void cutDynamically (RunState& run, const CorridorRegion& region, int band)
{
    constexpr float q = 3.0f, deepestDb = 6.0f;

    const DynamicBell bell { band, region.peakHz, q };
    // One listening render is enough for the whole search, because each depth tried is turned into
    // a threshold from these same levels.
    const auto levelsDb = bell.levelsIn (run.render (bell.listening()));
    const auto probe = [&] (float gainDb)
    { return run.envelopeWith (bell.cuttingAbove (bell.thresholdFor (run, levelsDb, -gainDb))); };
    // The search counts depths as negative gains while thresholdFor wants them positive, which is
    // why the sign flips in the probe and again below.
    const auto cut = gentlestDynamicCut (probe, region.loHz, region.hiHz);

    // The search returns a small depth, not 0, even when hardly any cut is needed; such a cut is
    // dropped here.
    if (-cut.gainDb < shallowestDynamicCutDb)
    {
        run.report (formatRange (region) + " is " + formatExcess (region)
                    + " the Brimvale line but inside the zone -- left alone (no static EQ in 1.25-2.5 kHz).");
        return;
    }

    // The search may go down to 9 dB, but no more than 6 dB are proposed.
    const auto thresholdDb = bell.thresholdFor (run, levelsDb, std::min (-cut.gainDb, deepestDb));
    proposeBand (run, band, bell.cuttingAbove (thresholdDb));

    run.report ("DYN CUT (pre-EQ): " + formatRange (region) + " was " + formatExcess (region) + " -- dynamic bell at "
                + formatWholeHz (wholeHz (bell.freqHz)) + " (Q " + formatDb1 (q) + ", ratio 2, thresh "
                + formatDb1 (thresholdDb) + "), no static cut in 1.25-2.5 kHz: "
                + describeWork (dynamicStats (levelsDb, thresholdDb), "when it pokes out") + "the time.");
    run.issues.emplace_back (issueOf (region, cut.capped ? Severity::moderate : Severity::fixed)).dynamic = true;
}
} // namespace

void cutExcesses (RunState& run)
{
    for (const auto& region : run.regionsOn (Side::over))
    {
        if (run.hasStopped())
            return;

        // A presence-zone region without a free band falls through to reportNoFreeBand, because
        // the second branch excludes that zone; it never gets a static cut.
        if (const auto band = run.bands.pickNextBand(); band && isInPresenceZone (region))
            cutDynamically (run, region, *band);
        else if (const auto place = run.bands.pickBandSlot (region); place && ! isInPresenceZone (region))
            cutStatically (run, region, *place);
        else
            reportNoFreeBand (run, region);
    }
}
} // namespace brv::Assistant
