#pragma once

#include "assistant/RunState.h"

namespace brv::Assistant
{
/** A pre-EQ bell that does nothing until its range gets loud. */
struct DynamicBell
{
    int band;
    float freqHz, q;
    float releaseMs = 100.0f;

    /** Its parameters as it is proposed: 2:1 above the threshold. */
    ParamValues cuttingAbove (float thresholdDb) const;

    /** Its parameters as a meter: so gentle, and with so low a threshold, that its cut tells the level it hears. */
    ParamValues listening() const;

    /** That level in dB, block by block, from a render with `listening`. */
    std::vector<double> levelsIn (const Render&) const;

    float legalThreshold (const RunState&, double thresholdDb) const;

    /** The legal threshold at which the loud parts of these levels are cut by about `depthDb`. */
    float thresholdFor (const RunState&, const std::vector<double>& levelsDb, float depthDb) const;
};

/** How hard a 2:1 band works. */
struct DynamicStats
{
    /** The share of the blocks in which it cuts, and its mean cut in those. */
    double activeFraction, typicalDb;

    /** Its cut on the loud parts, and on all but the very loudest. */
    double loudDb, maxDb;
};

DynamicStats dynamicStats (std::vector<double> levelsDb, float thresholdDb);
} // namespace brv::Assistant
