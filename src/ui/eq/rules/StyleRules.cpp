/*
 * Works out a band's type and Q from its style and writes them back, along with two flags that
 * mark a type or a Q as the user's own. proposedType and computedQ hold the rules, and both the
 * functions that write and those that answer what to show draw on them. Applying a style clears
 * the Q flag, while claimPickedType and takeOverQ raise the flags again.
 */
#include "ui/eq/rules/StyleRules.h"

#include "core/parameters/Parameters.h"
#include "dsp/filters/EqStyles.h"

namespace brv
{
namespace
{
/** Only the first bands may stay shelves when the global style is picked. */
constexpr int numShelfCandidates = 4;

/** Where the two default shelves stand, and where the American style wants them. */
struct ShelfHome
{
    BandType type;
    float usualHz, americanHz;
};

constexpr std::array shelfHomes { ShelfHome { BandType::lowShelf, 100.0f, 40.0f },
                                  ShelfHome { BandType::highShelf, 10000.0f, 15000.0f } };

// A style never changes a Full band. Other bands keep their type where the style proposes none.
BandType proposedType (const BandState& band, EqStyle style)
{
    return band.type == BandType::full ? band.type : defaultTypeForEqStyle (style, band.freqHz).value_or (band.type);
}

/** The lowest of the low shelves or the highest of the high shelves that a style proposes; -1 if there is none. */
int outermostShelf (const Parameters& parameters, EqStyle style, BandType shelf)
{
    std::optional<BandState> outermost;

    for (int index = 0; index < numShelfCandidates; ++index)
    {
        const auto band = BandState::read (parameters, index);

        if (proposedType (band, style) != shelf)
            continue;

        // The comparisons are strict, so of two bands at one frequency the lower index wins.
        if (! outermost
            || (shelf == BandType::lowShelf ? band.freqHz < outermost->freqHz : band.freqHz > outermost->freqHz))
            outermost = band;
    }

    return outermost ? outermost->index : -1;
}

void moveShelfHome (Parameters& parameters, const BandState& band, EqStyle style)
{
    // Only a shelf within 1 Hz of its home moves; one that stands elsewhere stays. Going to
    // American takes a low shelf from 100 to 40 Hz, and any other style takes one at 40 back to
    // 100.
    for (const auto& home : shelfHomes)
    {
        const auto [fromHz, toHz] = style == EqStyle::american ? std::pair (home.usualHz, home.americanHz)
                                                               : std::pair (home.americanHz, home.usualHz);

        if (band.type == home.type && std::abs (band.freqHz - fromHz) < 1.0f)
            parameters.set (bandFreqId (band.index), toHz);
    }
}

std::vector<int> otherBandsOfType (const Parameters& parameters, int band, BandType type)
{
    std::vector<int> others;

    for (int other = 0; other < maxBands; ++other)
        if (other != band && parameters.getChoice<BandType> (bandTypeId (other)) == type)
            others.push_back (other);

    return others;
}

bool isTubeLowShelf (const BandState& band)
{
    return band.style == EqStyle::tube && band.type == BandType::lowShelf;
}

/** What the knob shows in place of the stored Q until it is turned. Empty for a band that has no such value.
    Shelves other than the Tube low shelf show their stored Q, although the filter plays the style's shelf Q. */
std::optional<float> computedQ (const BandState& band)
{
    // This is the depth of a dip, not a Q, so handBackQ must not store it.
    if (isTubeLowShelf (band))
        return tubeDipShare * band.gainDb;

    if (band.type == BandType::autoQ)
        return autoQForGain (band.gainDb);

    if (band.type == BandType::bell && band.style != EqStyle::clean)
        return eqStyleBellQ (band.style, band.gainDb, band.q);

    return std::nullopt;
}

bool takesStyleQ (const BandState& band)
{
    return band.style != EqStyle::clean && (band.type == BandType::bell || isShelf (band.type));
}
} // namespace

std::optional<BandType> defaultTypeForEqStyle (EqStyle style, float freqHz)
{
    constexpr float lowShelfBelowHz = 1000.0f, hybridAutoQFromHz = 200.0f;

    if (style == EqStyle::tube)
        return freqHz < lowShelfBelowHz ? BandType::lowShelf : BandType::bell;

    if (style == EqStyle::british)
        return freqHz < lowShelfBelowHz ? BandType::lowShelf : BandType::highShelf;

    // Hybrid leaves bands below 200 Hz as they are. A band exactly at hybridTubeFromHz already
    // gets the bell.
    if (style == EqStyle::hybrid && freqHz >= hybridAutoQFromHz)
        return freqHz < hybridTubeFromHz ? BandType::autoQ : BandType::bell;

    return std::nullopt;
}

void applyGlobalStyle (Parameters& parameters, EqStyle style)
{
    // Both are picked before the loop, which rewrites the types and frequencies that the picks
    // depend on.
    const auto lowShelfBand = outermostShelf (parameters, style, BandType::lowShelf);
    const auto highShelfBand = outermostShelf (parameters, style, BandType::highShelf);

    for (int index = 0; index < maxBands; ++index)
    {
        parameters.set (bandEqStyleId (index), followsGlobalStyle);
        parameters.set (bandQOverrideId (index), false);

        auto band = BandState::read (parameters, index);

        if (band.type == BandType::full)
            continue;

        band.type = proposedType (band, style);

        // With British and the first four bands at 100, 500, 3000 and 8000 Hz, the first becomes a
        // low shelf, the last a high shelf and the two between become bells. So does a shelf
        // beyond those four, which is no candidate.
        if (isShelf (band.type) && index != lowShelfBand && index != highShelfBand)
            band.type = BandType::bell;

        parameters.set (bandTypeId (index), band.type);
        parameters.set (bandTypeOverrideId (index), false);
        moveShelfHome (parameters, band, style);
    }
}

void applyBandStyle (Parameters& parameters, int index, EqStyle style)
{
    parameters.set (bandEqStyleId (index), ownStyleChoice (style));
    parameters.set (bandQOverrideId (index), false);
    parameters.set (bandTypeOverrideId (index), false);

    const auto type = proposedType (BandState::read (parameters, index), style);

    if (type == BandType::full)
        return;

    // The band that already has this kind of shelf keeps it, and this one gets a bell.
    // claimPickedType settles the same clash the other way round.
    const auto shelfIsTaken = isShelf (type) && ! otherBandsOfType (parameters, index, type).empty();
    parameters.set (bandTypeId (index), shelfIsTaken ? BandType::bell : type);

    // Read again, since the law depends on the type just written. The result goes into the stored
    // Q, which is what shownQ falls back on for most shelves.
    if (const auto band = BandState::read (parameters, index); takesStyleQ (band))
    {
        const auto law = isShelf (band.type) ? eqStyleShelfQ : eqStyleBellQ;
        parameters.set (bandQId (index), law (band.style, band.gainDb, band.q));
    }
}

void claimPickedType (Parameters& parameters, int band)
{
    // Raised for the picked band alone; those turned into bells below keep their flags as they
    // were.
    parameters.set (bandTypeOverrideId (band), true);

    if (const auto type = parameters.getChoice<BandType> (bandTypeId (band)); isShelf (type))
        for (const auto other : otherBandsOfType (parameters, band, type))
            parameters.set (bandTypeId (other), BandType::bell);
}

void takeOverQ (Parameters& parameters, int index)
{
    // Only raises the flag, as the new Q itself arrives through the knob's parameter. Further
    // turns find it raised and write nothing here.
    if (const auto band = BandState::read (parameters, index); computedQ (band) && ! band.qOverride)
        parameters.set (bandQOverrideId (index), true);
}

bool handBackQ (Parameters& parameters, int index)
{
    const auto band = BandState::read (parameters, index);
    const auto q = computedQ (band);

    if (! q || ! band.qOverride)
        return false;

    parameters.set (bandQOverrideId (index), false);

    if (! isTubeLowShelf (band))
        parameters.set (bandQId (index), *q);

    return true;
}

float shownQ (const BandState& band)
{
    if (band.type == BandType::notch)
        return notchQ (band.q);

    // A Tube low shelf at 0 dB computes 0 and so reads 0.1. A Q that the user has taken over is
    // shown without the limits.
    return band.qOverride ? band.q : std::clamp (computedQ (band).value_or (band.q), 0.1f, 10.0f);
}

EqStyle shownStyle (const BandState& band)
{
    return band.pickedStyle == EqStyle::hybrid && band.type == BandType::autoQ ? EqStyle::autoQ : band.style;
}

bool styleDecidesQ (const BandState& band)
{
    return ! band.qOverride && (takesStyleQ (band) || band.type == BandType::autoQ);
}

bool styleDecidesType (const BandState& band)
{
    // Asks only whether the style has a type for this frequency, so a band whose shelf was turned
    // into a bell still counts.
    return ! band.typeOverride && defaultTypeForEqStyle (band.style, band.freqHz);
}
} // namespace brv
