#pragma once

#include "dsp/filters/BandTypes.h"

/** The laws that give each EQ style its character. Pure functions of gains in dB and frequencies in Hz. */
namespace brv
{
/** A shelf or bell boosts or cuts only beyond this gain. */
constexpr float flatBandDb = 0.01f;

/** Hybrid gives the bells from here up the Tube style. */
constexpr float hybridTubeFromHz = 6000.0f;

/** The depth of the dip above a Tube low shelf, as a share of the shelf's boost. */
constexpr float tubeDipShare = 0.71f;

constexpr bool isShelf (BandType type) noexcept
{
    return type == BandType::highShelf || type == BandType::lowShelf;
}

/** A band's `_eqstyle` is this while the band follows the global style, or else its own style + 1. */
constexpr int followsGlobalStyle = 0;

constexpr int ownStyleChoice (EqStyle ownStyle) noexcept
{
    return static_cast<int> (ownStyle) + 1;
}

/** The style that a band has chosen, from its `_eqstyle`. */
EqStyle chosenStyle (int bandStyleChoice, EqStyle globalStyle) noexcept;

/** The style whose laws a band obeys: the chosen one, with Hybrid resolved by the band's type and frequency. */
EqStyle effectiveStyle (int bandStyleChoice, EqStyle globalStyle, BandType type, float freqHz) noexcept;

float eqStyleBellQ (EqStyle style, float gainDb, float q) noexcept;
float eqStyleShelfQ (EqStyle style, float gainDb, float q) noexcept;
float autoQForGain (float gainDb) noexcept;

/** Maps the Q control's 0.1 to 10 onto a notch's 10 to 40, and back. */
float notchQ (float q) noexcept;
float controlQForNotch (float notchQ) noexcept;

/** Each reshapes a cutting shelf of its own style in place, and says whether it did. */
bool eqStyleAmericanShelfCut (EqStyle style, BandType type, float& freqHz, float& gainDb, float& q) noexcept;
bool eqStyleConsoleGShelfCut (EqStyle style, BandType type, float& freqHz, float& gainDb, float& q) noexcept;
} // namespace brv
