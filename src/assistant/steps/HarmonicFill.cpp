/*
 * Fills regions that are still under the corridor with input-harmonics stages. For one region
 * after another, chooseFill runs a StageTrial on the free stages whose range holds the region's
 * centre, and keeps the fill that raises the region's lowest point most. A trial first settles the
 * frequency at a fixed small drive and then the drive at that frequency, judging both by the
 * spectrum that the run gives for the trial values. The winner joins the proposal and its stage is
 * then used up.
 */
#include "assistant/Searches.h"
#include "assistant/Wording.h"
#include "assistant/steps/HarmonicStages.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
namespace
{
constexpr float trialDrive = 0.08f, leastDrive = 0.01f, fullDrive = 1.0f;
// The first stage has to close more than this to be chosen at all; after that a stage must beat
// the one already chosen.
constexpr float worthAStageDb = 0.3f;

struct Fill
{
    HarmonicStage row;
    float freqHz, drive, closesDb;
};

ParamValues stageAt (int stage, float freqHz, float drive)
{
    return { { ids::ih_on, 1.0f }, { ihFreqId (stage), freqHz }, { ihDriveId (stage), drive } };
}

/** Tries one stage on one region. */
class StageTrial
{
public:
    StageTrial (RunState& state, const HarmonicStage& stage, const CorridorRegion& shortRegion)
        : run (state), row (stage), region (shortRegion)
    {
    }

    /** The smallest drive that closes the region, or else the largest that keeps the tone inside the corridor. */
    std::optional<Fill> bestFill() const
    {
        constexpr int steps = 5;

        const auto hz = bestFrequency();
        const auto legal = [&] (float amount) { return run.legalValue (ihDriveId (row.stage), amount); };
        const auto closes = [&] (float amount) { return fillDb (hz, amount) >= -edgeToleranceDb; };

        // Made legal before the comparison below, so that the value tested is the one that would
        // be proposed.
        auto drive = legal (largestPassing (fullDrive, steps, [&] (float amount) { return staysInside (hz, amount); }));

        if (drive < leastDrive)
            return {};

        // If the largest drive that fits does not close the region, it is kept as a partial fill.
        if (closes (drive))
            drive = legal (bisect (drive, 0.0f, steps, closes));

        // The rise of the lowest point: a region that was at -3.0 dB and ends at -1.2 dB gives
        // -1.2 - (-3.0) = 1.8 dB.
        return Fill { row, run.legalValue (ihFreqId (row.stage), hz), drive, fillDb (hz, drive) - region.peakExcessDb };
    }

private:
    float bestFrequency() const
    {
        constexpr int numCandidates = 4;
        constexpr float highestOverCentre = 1.8f;

        const auto loHz = std::max (row.lowestHz, region.loHz);
        const auto hiHz = std::min (row.highestHz, highestOverCentre * region.centreHz);
        // If no candidate stays inside the corridor at the trial drive, the low end of the range
        // is returned, and bestFill drops it later if its drive comes out too small.
        auto bestHz = loHz, bestDb = std::numeric_limits<float>::lowest();

        for (int k = 0; k < numCandidates; ++k)
        {
            // Evenly spaced by ratio: from 100 to 800 Hz the candidates are 100, 200, 400 and 800
            // Hz.
            const auto hz = std::round (loHz * std::pow (hiHz / loHz, static_cast<float> (k) / (numCandidates - 1)));

            if (const auto db = fillDb (hz, trialDrive); db > bestDb && staysInside (hz, trialDrive))
            {
                bestHz = hz;
                bestDb = db;
            }
        }

        return bestHz;
    }

    bool staysInside (float hz, float drive) const
    {
        return std::ranges::all_of (run.envelopeWith (stageAt (row.stage, hz, drive)).excessDb,
                                    [] (float excessDb) { return excessDb <= edgeToleranceDb; });
    }

    /** Where the region's lowest point ends up. */
    float fillDb (float hz, float drive) const
    {
        const auto& spectrum = run.spectrumWith (stageAt (row.stage, hz, drive));
        return lowestExcessIn (run.corridor.deviationLine (spectrum), region.loHz, region.hiHz);
    }

    // The trial holds references, so the run, the stage row and the region must outlive it. A Fill
    // copies its row and can be kept.
    RunState& run;
    const HarmonicStage& row;
    const CorridorRegion& region;
};

std::optional<Fill> chooseFill (RunState& run, const CorridorRegion& region)
{
    std::optional<Fill> chosen;

    for (const auto& row : harmonicStages)
    {
        if (run.usedStages.contains (row.stage) || region.centreHz < row.lowestHz || region.centreHz > row.highestHz)
            continue;

        if (const auto fill = StageTrial (run, row, region).bestFill();
            fill && fill->closesDb > (chosen ? chosen->closesDb : worthAStageDb))
            chosen = fill;
    }

    return chosen;
}
} // namespace

void fillWithHarmonics (RunState& run)
{
    for (const auto& region : run.regionsOn (Side::under))
    {
        const auto fill = chooseFill (run, region);

        // The search may have been stopped halfway, so its result is dropped before it can reach
        // the proposal.
        if (run.hasStopped())
            return;

        if (! fill)
            continue;

        // One stage has one frequency and drive, so a later region must not set it again.
        run.usedStages.insert (fill->row.stage);
        run.propose (stageAt (fill->row.stage, fill->freqHz, fill->drive));
        run.report ("HARMONICS (fill): " + formatRange (region) + " still " + formatExcess (region) + " after EQ -- "
                    + fill->row.name + " at " + formatWholeHz (fill->freqHz) + ", drive "
                    + juce::String (fill->drive, 3) + ", closes " + formatDb1 (fill->closesDb) + " dB.");
    }
}
} // namespace brv::Assistant
