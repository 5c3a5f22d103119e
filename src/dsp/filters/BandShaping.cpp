/*
 * Translates a band's controls into the settings of the filters that play it. A band gets a main
 * filter with a Q suited to its type and style, and some styles add a companion filter to bend the
 * curve further. The full treatment is in liveShape, while phaseModeShape stops at the main filter
 * and leaves out companions and cut laws. High and low passes take their own path through
 * cutFilterShape, which returns finished sections.
 */
#include "dsp/filters/BandShaping.h"

#include "dsp/filters/EqStyles.h"

#include <algorithm>
#include <cmath>

namespace brv
{
namespace
{
/** An American shelf leaves room for its companion. */
constexpr float americanShelfShare = 0.91f;

/** The section that plays a band of this type before its style reshapes it. */
FilterType filterTypeOf (BandType type)
{
    switch (type)
    {
        case BandType::bell:
        case BandType::autoQ:
            return FilterType::bell;
        case BandType::highShelf:
            return FilterType::highShelf;
        case BandType::lowShelf:
            return FilterType::lowShelf;
        case BandType::notch:
            return FilterType::notch;
        case BandType::full:
            return FilterType::flatGain;
    }

    return FilterType::bell;
}

bool is (const BandControls& band, EqStyle style, BandType type)
{
    return band.style == style && band.type == type;
}

FilterSettings withStyleQ (const BandControls& band)
{
    // The type's Q is the starting point, and the style bends it only for bells and shelves whose
    // Q is not overridden. Other types, autoQ among them, keep it as it is.
    auto q = typeQ (band);

    if (! band.qOverride && band.type == BandType::bell)
        q = eqStyleBellQ (band.style, band.gainDb, q);
    else if (! band.qOverride && isShelf (band.type))
        q = eqStyleShelfQ (band.style, band.gainDb, q);

    return { filterTypeOf (band.type), band.freqHz, band.gainDb, q };
}

void applyShelfCuts (const BandControls& band, FilterSettings& filter)
{
    if (band.qOverride)
        return;

    eqStyleConsoleGShelfCut (band.style, band.type, filter.freqHz, filter.gainDb, filter.q);
    eqStyleAmericanShelfCut (band.style, band.type, filter.freqHz, filter.gainDb, filter.q);
}

/** The Tube low shelf never gives up its Q: overridden, the Q control sets the depth of the dip above it. */
void shapeTubeLowShelf (const BandControls& band, BandShape& shape)
{
    // Replaces the Q from withStyleQ, which would be the bare control value when overridden.
    shape.main.q = eqStyleShelfQ (EqStyle::tube, band.gainDb, band.q);
    // Overridden, a Q of 3 reads as a 3 dB dip; otherwise the dip is a share of the boost. Both
    // stop at 10 dB.
    const auto dipDb = std::min (band.qOverride ? band.q : tubeDipShare * band.gainDb, 10.0f);

    // Cuts and nearly flat bands get no dip. For a shelf at 100 Hz it sits at 1330 Hz.
    if (band.gainDb > flatBandDb && dipDb > flatBandDb)
        shape.companion = { FilterType::bell, 13.3f * band.freqHz, -dipDb, 0.62f };
}

/** The style's Q, with the companions of the Tube low shelf and the American shelves. */
BandShape withCompanions (const BandControls& band)
{
    BandShape shape { withStyleQ (band) };
    const auto boosts = band.gainDb >= flatBandDb;

    if (is (band, EqStyle::tube, BandType::lowShelf))
        shapeTubeLowShelf (band, shape);
    else if (boosts && is (band, EqStyle::american, BandType::highShelf))
        shape.companion = { FilterType::bell, 0.55f * band.freqHz, 0.825f * band.gainDb, 0.5f };
    else if (boosts && is (band, EqStyle::american, BandType::lowShelf))
        shape.companion = { FilterType::bell, 2.0f * band.freqHz, 0.725f * band.gainDb, 0.45f };

    return shape;
}

/** Moves a cut and makes it deeper or shallower the further the gain control is turned down. */
struct CutLaw
{
    float freqFactor, gainFactor, gainFactorPerDb, q;

    void applyTo (FilterSettings& filter) const
    {
        filter.freqHz *= freqFactor;
        // The factor uses the gain from before the multiplication. At -10 dB, the Console E bell
        // has 0.476 + 0.35 = 0.826 and ends at -8.26 dB.
        filter.gainDb *= gainFactor + gainFactorPerDb * std::abs (filter.gainDb);
        filter.q = q;
    }
};

CutLaw britishCut (const BandControls& band)
{
    // Q widens from 0.145 to 0.282 as the cut deepens to 6.2 dB, then stays; at -3.1 dB it is
    // about 0.217. The gain must be negative here, or the power would get a negative base.
    if (band.type == BandType::bell)
        return { 0.912f, 1.0f, 0.0f, 0.145f + 0.137f * std::pow (std::min (1.0f, -band.gainDb / 6.2f), 0.93f) };

    // The caller admits only bells and shelves, so what is left here is the low shelf.
    return band.type == BandType::highShelf ? CutLaw { 1.125f, 2.037f, 0.049f, 0.138f }
                                            : CutLaw { 1.935f, 1.788f, 0.0f, 0.54f };
}

CutLaw consoleECut (const BandControls& band)
{
    if (band.type == BandType::bell)
        return { 0.812f, 0.476f, 0.035f, 1.506f };

    return band.type == BandType::highShelf ? CutLaw { 1.554f, 1.329f, 0.06f, 0.187f }
                                            : CutLaw { 0.743f, 1.359f, 0.048f, 0.287f };
}
} // namespace

float typeQ (const BandControls& band) noexcept
{
    if (band.type == BandType::notch)
        return notchQ (band.q);

    return band.type == BandType::autoQ && ! band.qOverride ? autoQForGain (band.gainDb) : band.q;
}

BandShape liveShape (const BandControls& band) noexcept
{
    auto shape = withCompanions (band);
    applyShelfCuts (band, shape.main);

    // Scales only the main filter. The companion's gain was taken from the band's own: a 10 dB
    // high shelf keeps a companion of 8.25 dB.
    if (band.style == EqStyle::american && shape.companion)
        shape.main.gainDb *= americanShelfShare;

    // No companion is overwritten, since withCompanions adds them for other styles only. A 6 dB
    // shelf at 10 kHz gets a bell of 4.74 dB at 4.6 kHz.
    if (band.gainDb >= flatBandDb && is (band, EqStyle::british, BandType::highShelf))
        shape.companion = { FilterType::bell, 0.46f * band.freqHz, 0.79f * band.gainDb, 0.28f };

    // An overridden Q exempts a bell from the cut laws but not a shelf, whose Q is then replaced
    // by the law's.
    if (band.gainDb < -flatBandDb && (isShelf (band.type) || (band.type == BandType::bell && ! band.qOverride)))
    {
        if (band.style == EqStyle::british)
            britishCut (band).applyTo (shape.main);
        else if (band.style == EqStyle::consoleE)
            consoleECut (band).applyTo (shape.main);

        // Works from the band's controls, not from the main filter that the law has just changed:
        // at -6 dB the second shelf cuts 8.04 dB.
        if (is (band, EqStyle::british, BandType::lowShelf))
            shape.companion = { FilterType::lowShelf, 0.13f * band.freqHz, 1.34f * band.gainDb, 1.901f };
    }

    return shape;
}

FilterSettings phaseModeShape (const BandControls& band) noexcept
{
    auto filter = withStyleQ (band);
    applyShelfCuts (band, filter);
    return filter;
}

CutFilterShape cutFilterShape (FilterType type, float freqHz, FilterSlope slope, float q, double sampleRate) noexcept
{
    // Holds the corner below a fixed share of the sample rate, whatever the control asks for.
    const auto hz = std::min<double> (freqHz, highestPassCyclesPerSample * sampleRate);
    const auto high = type == FilterType::highPass;

    const auto gentle = (high ? BiquadSection::firstOrderHighPass : BiquadSection::firstOrderLowPass) (sampleRate, hz);
    const auto steep = (high ? BiquadSection::highPass : BiquadSection::lowPass) (sampleRate, hz, q);

    // Slopes add up along the chain: a second-order section gives 12 dB per octave and a
    // first-order one 6, so 18 takes one of each. The q shapes only the second-order sections, and
    // has no effect at 6 dB.
    switch (slope)
    {
        case FilterSlope::dB6:
            return { gentle };
        case FilterSlope::dB12:
            return { steep };
        case FilterSlope::dB18:
            return { steep, gentle };
        // Two equal sections in series, each with the full q, so a resonance at the corner counts
        // twice in dB.
        default:
            return { steep, steep };
    }
}
} // namespace brv
