#pragma once

#include "ui/eq/display/EqScene.h"

#include <juce_graphics/juce_graphics.h>

/** The handles of the bands and of the two filters: where they are, what the mouse hits, and how they look. */
namespace brv
{
class BrimvaleAudioProcessor;

/** Where handles overlap, the lowest index wins. */
std::optional<int> bandAtPoint (const EqScene&, juce::Point<float>);

/** One of `cutFilters`, or null. */
const CutFilter* filterAtPoint (const EqScene&, juce::Point<float>);

void drawBandHandles (juce::Graphics&, const EqScene&, const BrimvaleAudioProcessor&, int selectedBand);
void drawFilterHandles (juce::Graphics&, const EqScene&, const CutFilter* grabbed);

juce::String dragBubbleText (const BandState&);
void drawDragBubble (juce::Graphics&, const EqAxes&, const BandState&);
} // namespace brv
