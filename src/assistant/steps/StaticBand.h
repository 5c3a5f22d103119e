#pragma once

#include "assistant/RunState.h"
#include "assistant/Searches.h"

/** What the corrective cuts and boosts have in common. */
namespace brv::Assistant
{
/** Below this lies the low end, which has rules of its own. */
constexpr float lowEndBelowHz = 300.0f;

/** The most static gain that a trait of the section gets. */
constexpr float sectionTraitLimitDb = 1.5f;

/** From 1.25 to 2.5 kHz, where static EQ is never used. */
bool isInPresenceZone (const CorridorRegion&);

/** So far outside in the mids or highs that it is taken for a trait of this loud section rather than of the song. */
bool isSectionTrait (const CorridorRegion&);

/** A bell is as wide as its region, within reason. */
float qFor (const BandPlace&, const CorridorRegion&);

/** A band's frequency, as it is set and reported. */
float wholeHz (float hz);

/** The parameters of a main-EQ band without dynamics. */
ParamValues staticBand (const BandPlace&, float q, float gainDb);

/** Takes the band and makes its parameters part of the proposal. */
void proposeBand (RunState&, int band, const ParamValues&);

/** The gain at which the band, whose parameters `bandAt` gives, brings the region to the corridor's edge. */
EdgeGain findEdgeGain (RunState&, const CorridorRegion&, const std::function<ParamValues (float gainDb)>& bandAt);

IssueRecord issueOf (const CorridorRegion&, Severity);

/** How a region is graded that is left this far outside. */
Severity severityOf (float excessDb);

/** Reports a correction that went to the edge, or as far as it could, and keeps it for the summary. */
void reportCorrection (RunState&, const CorridorRegion&, const juce::String& line, bool capped);

/** The same for the limited correction of a section trait. */
void reportSectionTrait (RunState&, const CorridorRegion&, const juce::String& line);

void reportNoFreeBand (RunState&, const CorridorRegion&);
} // namespace brv::Assistant
