#include "ui/eq/display/BandActivity.h"

#include "core/path/BandSync.h"
#include "ui/eq/display/EqCurve.h"

namespace brv
{
namespace
{
std::vector<BiquadSection> sectionsOf (const BandShape& shape, double sampleRate)
{
    std::vector<BiquadSection> sections;
    EqCurve::addSectionsOf (shape, sampleRate, sections);
    return sections;
}

float levelDb (const std::vector<BiquadSection>& sections, ResponsePoint point)
{
    auto power = 1.0;

    for (const auto& section : sections)
        power *= section.powerGainAt (point);

    return EqCurve::drawnDb (power);
}
} // namespace

BandActivity::BandActivity (const BandSettings& band, float changeDb, std::span<const float> hz, double bandRate)
{
    // The dynamics move the gain of the main section only, as the band's filter is designed again from its setting.
    auto shape = zeroLatencyShape (band);
    const auto resting = sectionsOf (shape, bandRate);
    shape.main.gainDb += changeDb;
    const auto moved = sectionsOf (shape, bandRate);

    for (const auto each : hz)
    {
        const ResponsePoint point (each, bandRate);
        restingDb.push_back (levelDb (resting, point));
        movedDb.push_back (levelDb (moved, point));
    }
}
} // namespace brv
