#include "ui/eq/display/EqCurve.h"

#include "core/parameters/Parameters.h"

namespace brv
{
namespace
{
constexpr double lowestDb = -60.0, highestDb = 24.0;

std::vector<BiquadSection> designSections (const EqScene& scene, double sampleRate)
{
    std::vector<BiquadSection> sections;

    for (auto band : scene.bands)
    {
        // A full-band compressor has no static curve.
        if (band.dynamic && band.type == BandType::full)
            continue;

        band.gainDb = band.restingGainDb();
        const auto shape = displayShape (band);
        sections.push_back (designBiquad (shape.main, sampleRate));

        if (shape.companion)
            sections.push_back (designBiquad (*shape.companion, sampleRate));
    }

    for (const auto& filter : cutFilters)
    {
        const auto& parameters = scene.parameters;

        if (! scene.sumsCutFilters || ! parameters.isOn (filter.enabledId))
            continue;

        const auto shape = cutFilterShape (filter.type, parameters.get (filter.freqId),
                                           parameters.getChoice<FilterSlope> (filter.slopeId),
                                           parameters.get (filter.qId), sampleRate);
        sections.push_back (shape.first);

        if (shape.second)
            sections.push_back (*shape.second);
    }

    return sections;
}
} // namespace

void EqCurve::recomputeCurve (const EqScene& scene, double sampleRate)
{
    auto newSections = designSections (scene, sampleRate);

    if (newSections == sections && sampleRate == designRate && std::ssize (columnsDb) == scene.axes.width)
        return;

    sections = std::move (newSections);
    designRate = sampleRate;
    columnsDb.clear();

    for (int x = 0; x < scene.axes.width; ++x)
    {
        const ResponsePoint point (scene.axes.xToFreq (static_cast<float> (x)), sampleRate);
        auto power = 1.0;

        for (const auto& section : sections)
            power *= section.powerGainAt (point);

        columnsDb.push_back (static_cast<float> (std::clamp (10.0 * std::log10 (power), lowestDb, highestDb)));
    }
}
} // namespace brv
