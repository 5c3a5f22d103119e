#pragma once

#include "ui/eq/BandState.h"

/** How a band's style, type and Q follow from one another when the user changes one of them. Message thread. */
namespace brv
{
/** The type that a style gives a band at a frequency. Empty if the band keeps the one it has. */
std::optional<BandType> defaultTypeForEqStyle (EqStyle, float freqHz);

/** After a pick of the global style: all bands follow it and take its types, with at most one shelf at each end. */
void applyGlobalStyle (Parameters&, EqStyle);

/** Gives one band a style of its own, with that style's type and Q. */
void applyBandStyle (Parameters&, int band, EqStyle);

/** After a pick of the band's type: the type is the user's own, and any other shelf of that kind becomes a bell. */
void claimPickedType (Parameters&, int band);

/** The Q knob has been turned. If it showed the style's Q, the band's own Q counts from now on. */
void takeOverQ (Parameters&, int band);

/** Gives the Q back to the style. False if there was nothing to give back. */
bool handBackQ (Parameters&, int band);

/** What the Q knob reads: the style's Q, the depth of the Tube low shelf's dip, a notch's width, or the stored Q. */
float shownQ (const BandState&);

/** The style that the band's style box shows: never Hybrid, but what Hybrid makes of this band. */
EqStyle shownStyle (const BandState&);

/** Whether the style decides these rather than the user, which their controls show by being dimmed. */
bool styleDecidesQ (const BandState&);
bool styleDecidesType (const BandState&);
} // namespace brv
