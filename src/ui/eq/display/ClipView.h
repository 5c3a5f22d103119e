#pragma once

#include <juce_graphics/juce_graphics.h>

namespace brv
{
class Parameters;
struct MasterDisplayFeed;

/** The master chain's waveform, scrolling to the left, with what the clipper took off and the limiter's reduction. */
void drawClipView (juce::Graphics&, juce::Rectangle<int> bounds, const MasterDisplayFeed&, const Parameters&);
} // namespace brv
