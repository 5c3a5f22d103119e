#pragma once

#include "assistant/RunState.h"

/** The rule steps, in the order of a run. Each adds to the proposal and says why in the report. */
namespace brv::Assistant
{
/** Brings the section to the level that the other steps work at, as far as its peaks allow. Fails the run if there is
    no music to hear. */
void setInputGain (RunState&);

/** Notes the regions that lie under the loosened corridor before anything is changed, so that the hit bands
    leave them alone. */
void noteThinRegions (RunState&);

/** Puts a dynamic bell on each narrow resonance that leaps up on hits. */
void addHitBands (RunState&);

/** Lifts the bottom with tape or with warmth, by the style, before any EQ is tried. */
void liftLowEnd (RunState&);

/** Cuts each region that lies over the corridor down to its edge. */
void cutExcesses (RunState&);

/** Reports each region that is still under the corridor after the cuts, before the boosts try to lift it. */
void listShortfalls (RunState&);

/** Boosts each region that lies under the corridor up to its edge, where that does no harm. */
void boostShortfalls (RunState&);

/** Fills what is still short with the overtones of an input-harmonics stage. */
void fillWithHarmonics (RunState&);

/** Ends the work on the tone, and grades the shortfalls again now that harmonics may have filled them. */
void settleTone (RunState&);

/** Renders the proposal without the master chain, which the master steps then measure. */
void renderPreMaster (RunState&);

/** Turns the input gain down, a step at a time, while the section as the plug-in plays it would peak above full scale.
    Fails the run if a few steps cannot bring it under. */
void keepUnderFullScale (RunState&);

/** Sets the clipper's ceiling from the loudest hits. */
void setClipper (RunState&);

/** Makes a low end that is out of phase mono, and moves the width towards that of finished masters. */
void setStereoSpace (RunState&);

/** Reports why the proposal never switches the master compressor on. */
void leaveCompressorOff (RunState&);

/** Finds the limiter threshold at which the section lands on the working target. Fails the run if the finished
    proposal lands far from it. */
void setLimiter (RunState&);

/** Measures the finished proposal, and notes what still lies far outside the corridor. Fails the run if the plug-in
    would still play the section above full scale. */
void verify (RunState&);

/** Writes the plain summary and the short list. */
void summarise (RunState&);
} // namespace brv::Assistant
