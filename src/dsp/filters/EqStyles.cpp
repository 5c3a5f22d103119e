/*
 * Works out how an EQ style bends a band's Q and, for two kinds of cutting shelf, its frequency
 * and gain too. The band's stored choice is first resolved to a style, which the laws then take
 * together with the gain. Hybrid must be resolved before that: the Q laws have no case for it and
 * would return the control's Q.
 */
#include "dsp/filters/EqStyles.h"

#include "dsp/filters/FilterSettings.h"

#include <algorithm>
#include <cmath>

namespace brv
{
namespace
{
/** Rises from 0 for a flat band to 1 at `fullDb` of boost or cut. */
float depth (float gainDb, float fullDb, float exponent)
{
    // Boosts and cuts count alike, and the cap holds a law at its end value for gains beyond
    // `fullDb`.
    return std::pow (std::min (std::abs (gainDb) / fullDb, 1.0f), exponent);
}

bool isCuttingShelf (BandType type, float gainDb)
{
    return isShelf (type) && gainDb < -flatBandDb;
}
} // namespace

EqStyle chosenStyle (int bandStyleChoice, EqStyle globalStyle) noexcept
{
    // Undoes the + 1 of `ownStyleChoice`: choice 4 is style 3, American.
    return bandStyleChoice == followsGlobalStyle ? globalStyle : static_cast<EqStyle> (bandStyleChoice - 1);
}

EqStyle effectiveStyle (int bandStyleChoice, EqStyle globalStyle, BandType type, float freqHz) noexcept
{
    // Only Hybrid gets past this, whether it is the band's own choice or the global one.
    if (const auto style = chosenStyle (bandStyleChoice, globalStyle); style != EqStyle::hybrid)
        return style;

    if (type == BandType::lowShelf)
        return EqStyle::consoleG;

    if (type == BandType::highShelf || (type == BandType::bell && freqHz >= hybridTubeFromHz))
        return EqStyle::tube;

    return EqStyle::clean;
}

float eqStyleBellQ (EqStyle style, float gainDb, float q) noexcept
{
    switch (style)
    {
        case EqStyle::tube:
            return 0.3f;
        case EqStyle::british:
            // Falls from 1 for a flat band to 0.25 from 12 dB on; 6 dB gives about 0.51.
            return 1.0f - 0.75f * depth (gainDb, 12.0f, 0.61f);
        case EqStyle::american:
            return 0.35f + 0.33f * depth (gainDb, 13.0f, 0.7f);
        case EqStyle::consoleE:
            return 0.55f + 0.3f * depth (gainDb, 9.0f, 0.4f);
        case EqStyle::consoleG:
            return 0.56f;
        case EqStyle::autoQ:
            return autoQForGain (gainDb);
        default:
            return q;
    }
}

float eqStyleShelfQ (EqStyle style, float gainDb, float q) noexcept
{
    switch (style)
    {
        case EqStyle::tube:
        case EqStyle::british:
            return 0.3f;
        case EqStyle::american:
        case EqStyle::consoleG:
            return roundedFlatQ;
        case EqStyle::consoleE:
            return 0.6f;
        case EqStyle::autoQ:
            // Squaring the depth holds the Q back at small gains: a 9 dB boost has a depth of 0.25
            // and a Q of 0.65.
            return std::lerp (0.5f, gainDb >= 0.0f ? 1.1f : 1.3f, depth (gainDb, 18.0f, 2.0f));
        default:
            return q;
    }
}

float autoQForGain (float gainDb) noexcept
{
    // A 9 dB boost gives about 1.54, and 18 dB or more gives the full 5, or 8 for a cut.
    return std::lerp (0.8f, gainDb >= 0.0f ? 5.0f : 8.0f, depth (gainDb, 18.0f, 2.5f));
}

float notchQ (float q) noexcept
{
    // Linear: the control's midpoint of 5.05 gives 25.
    return (q - 0.1f) / 9.9f * 30.0f + 10.0f;
}

float controlQForNotch (float notchQ) noexcept
{
    return (notchQ - 10.0f) / 30.0f * 9.9f + 0.1f;
}

bool eqStyleAmericanShelfCut (EqStyle style, BandType type, float& freqHz, float& gainDb, float& q) noexcept
{
    if (style != EqStyle::american || ! isCuttingShelf (type, gainDb))
        return false;

    // A high shelf at 10 kHz moves to 2.7 kHz. The gain stays, and the caller's Q is replaced.
    freqHz *= type == BandType::highShelf ? 0.27f : 0.61f;
    q = type == BandType::highShelf ? 0.5f : 0.19f;
    return true;
}

bool eqStyleConsoleGShelfCut (EqStyle style, BandType type, float& freqHz, float& gainDb, float& q) noexcept
{
    if (style != EqStyle::consoleG || ! isCuttingShelf (type, gainDb))
        return false;

    // The curves are held at their 18 dB values, but the gain they scale is not capped.
    const auto cutDb = std::min (-gainDb, 18.0f);

    if (type == BandType::highShelf)
    {
        // 0 up to a 3 dB cut and 1 from 18 dB, where the gain's factor reaches 0.82.
        const auto deep = std::max ((cutDb - 3.0f) / 15.0f, 0.0f);
        freqHz *= 0.225f + 0.17f * std::pow (deep, 4.0f);
        gainDb *= 0.37f + 0.45f * std::pow (deep, 3.6f);
        q = 0.95f;
    }
    else
    {
        // A 6 dB cut moves the frequency up by 3.928 and becomes about 4.13 dB with a Q of about
        // 0.71.
        freqHz *= 4.732f - 0.134f * cutDb;
        gainDb *= 0.492f + 0.0327f * cutDb;
        q = 0.752f - 0.0073f * cutDb;
    }

    return true;
}
} // namespace brv
