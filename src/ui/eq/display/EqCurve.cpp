/*
 * Works out the drawn level for each pixel column. `designFor` gathers the filters that shape the
 * sound, and `recomputeCurve` evaluates them only when they differ from the last design. The bands
 * count either as biquad sections or, when a phase is set, as one FIR filter, and the cut filters
 * are multiplied in on top either way.
 */
#include "ui/eq/display/EqCurve.h"

#include "core/path/BandSync.h"
#include "core/path/PhaseFilter.h"

namespace brv
{
void EqCurve::recomputeCurve (const EqScene& scene, double sampleRate)
{
    auto next = designFor (scene, sampleRate);

    // The design holds the width but not the dB range, as the columns are kept in dB and do not
    // depend on it.
    if (next == design)
        return;

    design = std::move (next);

    if (design.phase)
        firBuilder.build (*design.phase, design.records, design.hostRate, taps);

    std::vector<double> frequencies;

    for (int x = 0; x < design.width; ++x)
        frequencies.push_back (scene.axes.xToFreq (static_cast<float> (x)));

    // The product starts from the FIR filter's response, or from 1.0, which is 0 dB.
    auto power = design.phase ? firPowerGains (taps, frequencies, design.hostRate)
                              : std::vector<double> (frequencies.size(), 1.0);
    columnsDb.clear();

    for (std::size_t x = 0; x < frequencies.size(); ++x)
    {
        // Oversampled bands run at a higher rate than the cut filters, so each frequency needs a
        // point for both.
        const ResponsePoint atBandRate (frequencies[x], design.bandRate), atHostRate (frequencies[x], design.hostRate);

        for (const auto& section : design.bandSections)
            power[x] *= section.powerGainAt (atBandRate);

        for (const auto& section : design.filterSections)
            power[x] *= section.powerGainAt (atHostRate);

        columnsDb.push_back (drawnDb (power[x]));
    }
}

float EqCurve::drawnDb (double powerGain)
{
    // A power gain of 0 has a logarithm of minus infinity, which the clamp turns into -60 dB. A
    // gain of 100 gives 20 dB.
    return static_cast<float> (std::clamp (10.0 * std::log10 (powerGain), lowestDb, highestDb));
}

void EqCurve::addSectionsOf (const BandShape& shape, double sampleRate, std::vector<BiquadSection>& sections)
{
    sections.push_back (designBiquad (shape.main, sampleRate));

    if (shape.companion)
        sections.push_back (designBiquad (*shape.companion, sampleRate));
}

EqCurve::Design EqCurve::designFor (const EqScene& scene, double sampleRate)
{
    const auto block = BlockSettings::read (scene.parameters);
    Design next { .width = scene.axes.width,
                  .hostRate = sampleRate,
                  .bandRate = sampleRate * block.oversamplingFactor };

    if (! block.bandsRun())
        next.phase = firPhaseOf (block.mode);

    for (const auto& shown : scene.bands)
    {
        const auto& band = block.bands[static_cast<std::size_t> (shown.index)];

        // With a phase set, a band adds a record for the FIR filter and no sections, so it is not
        // counted twice.
        if (next.phase)
        {
            next.records.push_back (phaseModeRecord (band));
            continue;
        }

        addSectionsOf (zeroLatencyShape (band), next.bandRate, next.bandSections);
    }

    for (const auto& [type, filter] :
         { std::pair { FilterType::highPass, block.highPass }, std::pair { FilterType::lowPass, block.lowPass } })
    {
        if (! scene.sumsCutFilters || ! filter.enabled)
            continue;

        const auto shape = cutFilterShape (type, filter.freqHz, filter.slope, filter.q, sampleRate);
        next.filterSections.push_back (shape.first);

        if (shape.second)
            next.filterSections.push_back (*shape.second);
    }

    return next;
}
} // namespace brv
