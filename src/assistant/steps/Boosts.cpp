/*
 * Raises the regions that lie under the corridor, or reports why one is left alone.
 * boostShortfalls turns away regions in the presence zone and those close to a cut listed in
 * run.cutFreqs, so the cuts must have been made before it runs. For the others placeFor picks a
 * band, and applyBoost finds the gain that reaches the corridor's edge, limits it, and makes it
 * part of the proposal. Below the low-end limit, holdBack first lowers that gain until
 * pushesLowEnd no longer objects. listShortfalls only announces the regions and changes no
 * parameter.
 */
#include "assistant/Wording.h"
#include "assistant/steps/StaticBand.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
namespace
{
/** Such a region gets a narrow bell in its middle, never a shelf. */
bool isLow (const CorridorRegion& region)
{
    return region.hiHz < 120.0f;
}

/** The band that boosts one region. */
struct Boost
{
    CorridorRegion region;
    BandPlace place;

    float qAt (float gainDb) const
    {
        // Above 6 dB a low bell narrows with its gain, so that it spills less into its neighbours:
        // 8 dB gives a Q of at least 1.4 + 0.2 * 2 = 1.8.
        constexpr float widestLowQ = 1.4f, narrowsAboveDb = 6.0f, qPerDb = 0.2f;
        const auto q = qFor (place, region);
        return isLow (region) ? std::max (q, widestLowQ + qPerDb * std::max (gainDb - narrowsAboveDb, 0.0f)) : q;
    }

    ParamValues operator() (float gainDb) const { return staticBand (place, qAt (gainDb), gainDb); }
};

std::optional<BandPlace> placeFor (const BandSlots& bands, const CorridorRegion& region)
{
    // The geometric mean is the middle on a logarithmic scale and acts as a lower limit: a 40-100
    // Hz region gets its bell at 63 Hz or higher.
    return isLow (region) ? bands.pickBell (std::max (region.centreHz, std::sqrt (region.loHz * region.hiHz)))
                          : bands.pickBandSlot (region);
}

/** The latest cut that lies in the region or within an octave of it. */
std::optional<float> cutNextTo (const std::vector<float>& cutFreqs, const CorridorRegion& region)
{
    // Searched from the back to find the latest cut. For a region of 200-400 Hz, cuts between 100
    // and 800 Hz count.
    const auto cut = std::find_if (cutFreqs.rbegin(), cutFreqs.rend(),
                                   [&] (float hz) { return hz > region.loHz / 2.0f && hz < region.hiHz * 2.0f; });
    return cut != cutFreqs.rend() ? std::optional (*cut) : std::nullopt;
}

bool pushesLowEnd (RunState& run, const Boost& boost, float gainDb)
{
    constexpr float watchedAtLeastToHz = 120.0f, watchedBelowHz = 250.0f;
    constexpr float toleranceDb = 0.1f, skirtFromRatio = 1.5f, skirtTolerancePerDb = 0.1f;

    // The comparison is with the same band at 0 dB, so an excess that was there before is not
    // blamed on the boost.
    const auto base = run.envelopeWith (boost (0.0f)), boosted = run.envelopeWith (boost (gainDb));
    const auto limitHz = std::max (2.0f * boost.region.hiHz, watchedAtLeastToHz);

    for (std::size_t i = 0; i < std::min (base.freqHz.size(), boosted.freqHz.size()); ++i)
    {
        const auto hz = base.freqHz[i];
        const auto isOnSkirt = hz > skirtFromRatio * boost.region.hiHz;
        // The bell's upper skirt may rise by a tenth of the gain. A 6 dB boost of a region that
        // ends at 80 Hz may add 0.6 dB above 120 Hz, but only 0.1 dB below.
        const auto allowedDb = isOnSkirt ? std::max (skirtTolerancePerDb * gainDb, toleranceDb) : toleranceDb;

        // A rise counts only where it also ends beyond the corridor's tolerance; lifting a part
        // that has room to spare is allowed.
        if (hz <= limitHz && hz < watchedBelowHz
            && boosted.excessDb[i] > std::max (base.excessDb[i] + allowedDb, edgeToleranceDb))
            return true;
    }

    return false;
}

/** As much of `wantedDb` as does not push the low end over the corridor. */
float holdBack (RunState& run, const Boost& boost, float wantedDb)
{
    constexpr int steps = 5;

    if (! pushesLowEnd (run, boost, wantedDb))
        return wantedDb;

    // No boost at all counts as harmless, so the result is 0 when every gain tried pushes too far.
    auto safeDb = 0.0f, tooMuchDb = wantedDb;

    for (int step = 0; step < steps; ++step)
    {
        const auto middleDb = run.legalValue (bandGainId (boost.place.band), (safeDb + tooMuchDb) / 2.0f);

        // Rounding to a legal value can land on an end of the interval, and then no finer gain
        // exists between the two.
        if (middleDb <= safeDb || middleDb >= tooMuchDb)
            break;

        (pushesLowEnd (run, boost, middleDb) ? tooMuchDb : safeDb) = middleDb;
    }

    return safeDb;
}

void applyBoost (RunState& run, const Boost& boost)
{
    constexpr float notWorthABandDb = 0.45f;

    const auto& region = boost.region;
    auto [gainDb, capped] = findEdgeGain (run, region, boost);

    if (isSectionTrait (region))
        gainDb = std::min (gainDb, sectionTraitLimitDb);

    // Comes after the section trait limit, so that holdBack tries the gain that would really be
    // proposed.
    if (region.centreHz < lowEndBelowHz)
    {
        gainDb = holdBack (run, boost, gainDb);

        if (gainDb <= notWorthABandDb)
        {
            run.report ("EQ: " + formatRange (region)
                        + " is short, but any boost there pushes the low end over your curve -- left alone.");
            // Leaves before proposeBand, so a boost of 0.45 dB or less does not become part of the
            // proposal.
            return;
        }
    }

    proposeBand (run, boost.place.band, boost (gainDb));

    const auto subject = "EQ BOOST: " + formatRange (region);
    const auto setting = "+" + formatDb1 (run.legalValue (bandGainId (boost.place.band), gainDb)) + " dB at "
                         + formatHzAndQ (wholeHz (boost.place.freqHz), boost.qAt (gainDb));

    if (isSectionTrait (region))
        reportSectionTrait (run, region,
                            subject + " is " + formatExcess (region)
                                + " in this section -- too much to be the song's tone; boost only " + setting + ".");
    else
        reportCorrection (run, region, subject + " was " + formatExcess (region) + " -- boost " + setting, capped);
}

juce::String describeShortfall (const CorridorRegion& region)
{
    return formatRange (region) + " is " + formatExcess (region);
}
} // namespace

void listShortfalls (RunState& run)
{
    for (const auto& region : run.regionsOn (Side::under))
        run.report (describeShortfall (region) + " -- EQ will try.");
}

void boostShortfalls (RunState& run)
{
    // The regions are listed once, before the first boost; what a boost does to its neighbours
    // does not change the list.
    for (const auto& region : run.regionsOn (Side::under))
    {
        // Asked again for each region, because a cancel or a failure can come while the one before
        // is being worked on.
        if (run.hasStopped())
            return;

        if (isInPresenceZone (region))
            run.report ("EQ: " + describeShortfall (region) + " -- left alone (no static EQ in 1.25-2.5 kHz).");
        else if (const auto cutHz = cutNextTo (run.cutFreqs, region))
            run.report ("EQ: " + describeShortfall (region) + ", but it sits next to the cut at "
                        + formatWholeHz (*cutHz) + " -- left alone (no cut-and-repair).");
        else if (const auto place = placeFor (run.bands, region))
            applyBoost (run, { region, *place });
        else
            reportNoFreeBand (run, region);
    }
}
} // namespace brv::Assistant
