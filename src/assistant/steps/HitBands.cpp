/*
 * Finds resonances that jump out on hits and gives those worth it a dynamic bell. The accepted
 * bells are collected first, then measured together in one listening render, and from its levels
 * each gets its own threshold and joins the proposal. The work relies on the thin regions that
 * noteThinRegions stored earlier and on the input gain already in the proposal.
 */
#include "assistant/Measurements.h"
#include "assistant/ResonanceFinder.h"
#include "assistant/Wording.h"
#include "assistant/steps/DynamicBell.h"
#include "assistant/steps/StaticBand.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
namespace
{
constexpr double smallestJumpDb = 6.0, lowestHz = 80.0, highestHz = 12000.0, lowestQ = 2.0;
// A thin region is stretched by this factor at both ends: one from 1000 to 2000 Hz keeps bells
// away from about 870 to 2300 Hz.
constexpr double thinRegionReach = 1.15;

/** The first takes the band that starts out in the pre-EQ zone. */
constexpr int dynamicBandIndex (int hit)
{
    // Hit 0 gets band 4, hit 1 gets firstSpareBand, hit 2 the one after it.
    return hit == 0 ? 4 : firstSpareBand + hit - 1;
}

/** Says in the report why not, where the user might wonder. */
bool deservesBand (RunState& run, const Resonance& resonance)
{
    const auto hz = resonance.freqHz;

    // Small jumps and frequencies outside 80 Hz to 12 kHz are passed over without a line in the
    // report.
    if (resonance.jumpDb < smallestJumpDb || hz < lowestHz || hz > highestHz)
        return false;

    const auto subject = "PRE-EQ DYN: " + formatRounded (hz) + " Hz ";

    if (hz < lowEndBelowHz || resonance.q < lowestQ)
    {
        run.report (subject + "(Q " + formatDb1 (resonance.q) + ") moves on hits -- left alone ("
                    + (hz < lowEndBelowHz ? "below 300 Hz" : "too wide")
                    + ": it would pump the low end and flatten the big hits).");
        return false;
    }

    if (std::ranges::any_of (run.thinRegions, [&] (const CorridorRegion& thin)
                             { return hz >= thin.loHz / thinRegionReach && hz <= thin.hiHz * thinRegionReach; }))
    {
        run.report (subject + "moves on hits, but that range is already thin -- left alone.");
        return false;
    }

    return true;
}

/** Just under the loudest moments, and then raised until the band works gently enough. */
float chooseThreshold (const RunState& run, const DynamicBell& bell, const std::vector<double>& levelsDb)
{
    constexpr double underTheHitsDb = 0.2, stepDb = 0.1;
    const auto isAnalog = run.settings.style == AssistStyle::analog;
    // The analog style starts from a lower threshold, so it catches more, and it may cut up to 4
    // dB instead of 3 dB.
    const auto hitPercentile = isAnalog ? 90.0 : 95.0, deepestCutDb = isAnalog ? 4.0 : 3.0;

    auto thresholdDb = bell.legalThreshold (run, percentile (levelsDb, hitPercentile) - underTheHitsDb);

    // A higher threshold means a smaller cut, so the loop climbs in steps of 0.1 dB until the
    // deepest cut is allowed. It also ends within half a step of 0 dB, so that it cannot climb
    // without end.
    while (dynamicStats (levelsDb, thresholdDb).maxDb > deepestCutDb && thresholdDb < -stepDb / 2.0)
        thresholdDb = bell.legalThreshold (run, thresholdDb + stepDb);

    return thresholdDb;
}
} // namespace

void noteThinRegions (RunState& run)
{
    run.thinRegions = findRegions (run.corridor.deviationLoose (run.spectrumWith ({})), Side::under);
}

void addHitBands (RunState& run)
{
    // The capture is held without the input gain, so the finder has to be told it.
    const auto inputGainDb = paramOr (run.params, ids::input_gain, 0.0f);
    std::vector<DynamicBell> bells;
    ParamValues allListening;

    for (const auto& resonance : findResonances (run.capture, run.renderer.sampleRate, inputGainDb, run.cancel))
    {
        if (! deservesBand (run, resonance))
            continue;

        // Counted from the bells accepted so far, so a resonance that was turned down uses up no
        // band.
        const auto band = dynamicBandIndex (static_cast<int> (bells.size()));
        bells.push_back ({ band, static_cast<float> (resonance.freqHz),
                           run.legalValue (bandQId (band), static_cast<float> (resonance.q)) });
        allListening.merge (bells.back().listening());
    }

    if (bells.empty())
        return;

    // One render serves all the bells, so their levels are taken before any of their cuts is in
    // the proposal.
    const auto measurement = run.render (allListening);

    for (const auto& bell : bells)
    {
        const auto levelsDb = bell.levelsIn (measurement);
        const auto thresholdDb = chooseThreshold (run, bell, levelsDb);
        const auto stats = dynamicStats (levelsDb, thresholdDb);

        proposeBand (run, bell.band, bell.cuttingAbove (thresholdDb));
        run.hitFreqs.push_back (bell.freqHz);
        run.report ("PRE-EQ DYN: " + formatHzAndQ (wholeHz (bell.freqHz), bell.q) + " jumps out on hits -- catches "
                    + formatRounded (100.0 * stats.activeFraction) + "% of the time, " + formatDb1 (stats.typicalDb)
                    + " dB typical, " + formatDb1 (stats.maxDb) + " dB max.");
    }
}
} // namespace brv::Assistant
