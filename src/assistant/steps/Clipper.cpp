/*
 * Sets the clipper's ceiling from the peaks of run.preMaster, which must be filled beforehand. The
 * first ceiling lets a number of hits that depends on the section's length stick out. It then
 * sinks in steps of 0.1 dB until the clipper does four times the work of that start, or until the
 * next step would cut into the body of the music.
 */
#include "assistant/Measurements.h"
#include "assistant/Wording.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
namespace
{
constexpr double hitDistanceSeconds = 0.1, hitsToCatchPerSecond = 3.0 / 20.0, mostOffTheLoudestDb = 4.0;

/** The share of the samples that make up the body of the music, into which the clipper never cuts. */
constexpr double bodyShare = 0.999;
constexpr double workFactor = 4.0, stepDb = 0.1;
constexpr float softnessPercent = 50.0f;

double peakDb (double left, double right)
{
    // The tiny offset keeps the logarithm finite: digital silence reads -240 dB.
    return 20.0 * std::log10 (std::max (std::abs (left), std::abs (right)) + 1.0e-12);
}

/** Loudest first. */
std::vector<double> findHits (const std::vector<double>& peaksDb, double sampleRate)
{
    std::vector<double> hitsDb;

    for (const auto index : findPeaks (peaksDb, static_cast<int> (sampleRate * hitDistanceSeconds)))
        hitsDb.push_back (peaksDb[static_cast<std::size_t> (index)]);

    std::ranges::sort (hitsDb, std::greater {});
    return hitsDb;
}

/** The work that a ceiling at `level` does on these samples. */
double sumAbove (const std::vector<double>& values, double level)
{
    double sum = 0.0;

    for (const auto value : values)
        sum += std::max (value - level, 0.0);

    return sum;
}
} // namespace

void setClipper (RunState& run)
{
    // The hits must be found while the peaks are still in time order, which nth_element destroys
    // below.
    auto peaksDb = combineChannels (run.preMaster, peakDb);
    const auto hitsDb = findHits (peaksDb, run.renderer.sampleRate);
    const auto seconds = run.preMaster.getNumSamples() / run.renderer.sampleRate;
    // A section of 20 s gives 3 hits, and a very short one still gives 1.
    const auto hitsToCatch = static_cast<std::size_t> (std::max (1, juce::roundToInt (seconds * hitsToCatchPerSecond)));

    // hitsDb[hitsToCatch] is read below, so one hit more than are to be caught must exist.
    // Otherwise the clipper's settings stay as they are.
    if (hitsDb.size() <= hitsToCatch)
        return;

    // Only the samples above the body matter from here on.
    const auto body =
        peaksDb.begin() + static_cast<std::ptrdiff_t> (static_cast<double> (peaksDb.size() - 1) * bodyShare);
    std::ranges::nth_element (peaksDb, body);
    // Copied, since erase_if invalidates the iterator.
    const auto bodyDb = *body;
    // The loop never steps below bodyDb, so the dropped samples would add nothing to its sums,
    // which now run over far fewer values.
    std::erase_if (peaksDb, [&] (double db) { return db <= bodyDb - 2.0 * stepDb; });

    // With hits at -1, -2, -3 and -6 dB and 3 to catch, the fourth would give -6, but the 4 dB
    // limit holds the ceiling at -5.
    auto ceilingDb = std::max (hitsDb[hitsToCatch], hitsDb.front() - mostOffTheLoudestDb);
    const auto firstWork = sumAbove (peaksDb, ceilingDb);

    // If the first work is 0, the loop ends at once, as 0 is not less than 0.
    while (ceilingDb - stepDb >= bodyDb && sumAbove (peaksDb, ceilingDb) < workFactor * firstWork)
        ceilingDb -= stepDb;

    const auto legalCeilingDb = run.legalValue (ids::mclip_ceiling, static_cast<float> (ceilingDb));
    run.propose (
        { { ids::mclip_on, 1.0f }, { ids::mclip_ceiling, legalCeilingDb }, { ids::mclip_soft, softnessPercent } });

    const auto workRatio = firstWork > 0.0 ? sumAbove (peaksDb, ceilingDb) / firstWork : 0.0;
    const auto hitsCaught = std::ranges::count_if (hitsDb, [&] (double db) { return db > legalCeilingDb; });

    run.report ("CLIPPER: ceiling " + formatDb1 (legalCeilingDb) + " dBFS -- " + formatDb1 (workRatio)
                + "x the old rule's work, catches " + juce::String (hitsCaught) + " hits, "
                + formatDb1 (hitsDb.front() - legalCeilingDb) + " dB off the loudest, body line " + formatDb1 (bodyDb)
                + " dBFS.");
}
} // namespace brv::Assistant
