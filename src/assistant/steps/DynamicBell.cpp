/*
 * Uses one bell first as a level meter and then as a 2:1 cut. A render with listening() yields
 * gain reductions, levelsIn turns them back into levels, thresholdFor derives from these the
 * threshold for a wanted depth, and cuttingAbove gives the final parameters. dynamicStats works
 * out from the same levels how hard the band will cut, without another render.
 */
#include "assistant/steps/DynamicBell.h"

#include "assistant/Measurements.h"
#include "assistant/steps/StaticBand.h"

namespace brv::Assistant
{
namespace
{
constexpr float cuttingRatio = 2.0f, listeningRatio = 1.1f, listeningThresholdDb = -40.0f, attackMs = 10.0f;
constexpr double loudPercentile = 90.0, maxPercentile = 99.5, activeAboveDb = 0.1;

/** The cut for each dB above the threshold. */
constexpr double slopeOf (double ratio)
{
    // 2:1 gives 0.5 dB of cut per dB above the threshold, and 1.1:1 about 0.09.
    return 1.0 - 1.0 / ratio;
}

ParamValues withDynamics (const DynamicBell& bell, float ratio, float thresholdDb)
{
    // The static gain is 0 dB, so the band acts through its dynamics alone.
    return overlaid (staticBand ({ bell.band, BandType::bell, bell.freqHz }, bell.q, 0.0f),
                     { { bandRoutingId (bell.band), static_cast<float> (Zone::preEq) },
                       { bandDynOnId (bell.band), 1.0f },
                       { bandRatioId (bell.band), ratio },
                       { bandThreshId (bell.band), thresholdDb },
                       { bandAttackId (bell.band), attackMs },
                       { bandReleaseId (bell.band), bell.releaseMs } });
}
} // namespace

ParamValues DynamicBell::cuttingAbove (float thresholdDb) const
{
    return withDynamics (*this, cuttingRatio, thresholdDb);
}

ParamValues DynamicBell::listening() const
{
    return withDynamics (*this, listeningRatio, listeningThresholdDb);
}

std::vector<double> DynamicBell::levelsIn (const Render& render) const
{
    std::vector<double> levelsDb;

    for (const auto& frame : render.bandGr)
        levelsDb.push_back (listeningThresholdDb - frame[static_cast<std::size_t> (band)] / slopeOf (listeningRatio));

    return levelsDb;
}

float DynamicBell::legalThreshold (const RunState& run, double thresholdDb) const
{
    return run.legalValue (bandThreshId (band), static_cast<float> (thresholdDb));
}

float DynamicBell::thresholdFor (const RunState& run, const std::vector<double>& levelsDb, float depthDb) const
{
    // At 2:1 a 3 dB cut needs the level 6 dB above the threshold, so loud parts at -12 dB give -18
    // dB before it is made legal.
    return legalThreshold (run, percentile (levelsDb, loudPercentile) - depthDb / slopeOf (cuttingRatio));
}

DynamicStats dynamicStats (std::vector<double> levelsDb, float thresholdDb)
{
    auto cutsDb = std::move (levelsDb);
    double activeBlocks = 0.0, activeSumDb = 0.0;

    for (auto& db : cutsDb)
    {
        // A level of -10 dB over a threshold of -18 dB is cut by 8 * 0.5 = 4 dB.
        db = std::max (db - thresholdDb, 0.0) * slopeOf (cuttingRatio);

        if (db > activeAboveDb)
        {
            ++activeBlocks;
            activeSumDb += db;
        }
    }

    // The lower limit of 1 avoids a division by zero when there are no blocks or none is active.
    return { .activeFraction = activeBlocks / std::max (1.0, static_cast<double> (cutsDb.size())),
             .typicalDb = activeSumDb / std::max (1.0, activeBlocks),
             .loudDb = percentile (cutsDb, loudPercentile),
             .maxDb = percentile (cutsDb, maxPercentile) };
}
} // namespace brv::Assistant
