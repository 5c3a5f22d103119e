#pragma once

#include <juce_graphics/juce_graphics.h>

namespace brv
{
struct StereoDisplayFeed;

/** A stereo scope with mid upwards and side sideways, beside the correlation, the side level and a phase warning. */
class StereoView
{
public:
    /** `nowMs` is a reading of the high-resolution millisecond counter. */
    void paint (juce::Graphics&, juce::Rectangle<int> bounds, const StereoDisplayFeed&, double nowMs);

private:
    void drawDots (juce::Graphics&, juce::Rectangle<float> scope, const StereoDisplayFeed&);
    void drawWarning (juce::Graphics&, juce::Rectangle<int> row, double nowMs) const;

    /** The level that reaches the rim. It follows a peak at once and falls back slowly. */
    float scopeScale = 0.25f;

    double warningUntilMs = 0.0, flashUntilMs = 0.0;
};
} // namespace brv
