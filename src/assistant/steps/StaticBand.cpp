/*
 * Shared rules for the steps that correct regions with static or dynamic bands: how a region is
 * classed, how wide its band is, how the gain to the corridor's edge is found, and how the result
 * is reported. The helpers that change the run either add a band to the proposal or write a report
 * line, some with an issue record for the summary.
 */
#include "assistant/steps/StaticBand.h"

#include "assistant/Wording.h"

namespace brv::Assistant
{
bool isInPresenceZone (const CorridorRegion& region)
{
    // Judged by the peak and not the centre, so a wide region that merely reaches into the zone
    // does not count.
    return region.peakHz >= 1250.0f && region.peakHz <= 2500.0f;
}

bool isSectionTrait (const CorridorRegion& region)
{
    constexpr float mostForASongDb = 2.0f;
    // The size of the excess counts, not its sign. Exactly 2.0 dB is not yet a trait, and the low
    // end is never one.
    return region.centreHz >= lowEndBelowHz && std::abs (region.peakExcessDb) > mostForASongDb;
}

float qFor (const BandPlace& place, const CorridorRegion& region)
{
    constexpr float widestQ = 0.7f, narrowestQ = 3.0f;

    if (place.type != BandType::bell)
        return widestQ;

    // A bell at 1000 Hz for a region of 800 to 1200 Hz gets 0.7 * 1000 / 400 = 1.75. A region 100
    // Hz wide would give 7 and is held at 3. The width counts as at least 1 Hz, so a region of a
    // single point does not divide by zero.
    return std::clamp (widestQ * place.freqHz / std::max (1.0f, region.hiHz - region.loHz), widestQ, narrowestQ);
}

float wholeHz (float hz)
{
    return std::round (hz);
}

ParamValues staticBand (const BandPlace& place, float q, float gainDb)
{
    return { { bandEnabledId (place.band), 1.0f },
             { bandRoutingId (place.band), static_cast<float> (Zone::mainEq) },
             { bandDynOnId (place.band), 0.0f },
             { bandTypeId (place.band), static_cast<float> (place.type) },
             { bandFreqId (place.band), wholeHz (place.freqHz) },
             { bandQId (place.band), q },
             { bandGainId (place.band), gainDb } };
}

void proposeBand (RunState& run, int band, const ParamValues& values)
{
    run.bands.take (band);
    run.propose (values);
}

EdgeGain findEdgeGain (RunState& run, const CorridorRegion& region, const std::function<ParamValues (float)>& bandAt)
{
    // The sign of the peak excess picks the side. Each trial gain is turned into a spectrum with
    // the band in place, and its envelope is judged between the region's ends.
    return corridorEdgeGain (
        region.peakExcessDb > 0.0f ? Side::over : Side::under,
        [&] (float gainDb) { return run.spectrumWith (bandAt (gainDb)); },
        [&] (const Spectrum& spectrum) { return run.corridor.deviationEnvelope (spectrum); }, region.loHz, region.hiHz);
}

IssueRecord issueOf (const CorridorRegion& region, Severity severity)
{
    return { region.loHz, region.hiHz, region.centreHz, region.peakExcessDb, severity };
}

Severity severityOf (float excessDb)
{
    constexpr float farOutsideDb = 6.0f;
    // Exactly 6.0 dB, over or under, is still moderate.
    return std::abs (excessDb) > farOutsideDb ? Severity::farOutside : Severity::moderate;
}

void reportCorrection (RunState& run, const CorridorRegion& region, const juce::String& line, bool capped)
{
    run.report (line + (capped ? " (cap; the rest is a mix issue)." : "."));
    // A capped correction is graded by the excess before the cut or boost, not by what is left of
    // it.
    run.issues.push_back (issueOf (region, capped ? severityOf (region.peakExcessDb) : Severity::fixed));
}

void reportSectionTrait (RunState& run, const CorridorRegion& region, const juce::String& line)
{
    run.report (line + " If the whole song sounds like this, fix it in the mix.");
    // The record is marked after it is added, because issueOf knows nothing of section traits.
    run.issues.emplace_back (issueOf (region, Severity::moderate)).sectionOnly = true;
}

void reportNoFreeBand (RunState& run, const CorridorRegion& region)
{
    // This writes the line but adds no issue record, unlike the two reports above.
    run.report ("EQ: no free band left for " + formatRange (region) + " -- left for you.");
}
} // namespace brv::Assistant
