#pragma once

#include <juce_graphics/juce_graphics.h>

namespace brv
{
/** A line with one point in each of a run of pixel columns. Drawing costs by the point, so those that lie on a
    straight stretch, to within a small fraction of a pixel, are left out. */
class Trace
{
public:
    /** `yAt` takes the number of a point, from 0. Point 0 is in column `firstX`. */
    template <typename Function>
    Trace (int numPoints, Function&& yAt, int firstX = 0)
    {
        for (int i = 0; i < numPoints; ++i)
            add ({ static_cast<float> (firstX + i), yAt (i) });
    }

    /** A straight line at one height. */
    static Trace level (float y, float left, float right);

    void fillTo (juce::Graphics&, const Trace& other, juce::Colour) const;
    void stroke (juce::Graphics&, juce::Colour, const juce::PathStrokeType&) const;

private:
    Trace() = default;

    void add (juce::Point<float>);
    juce::Path toPath() const;

    std::vector<juce::Point<float>> points;

    /** The slopes from the last point but one that pass close to every point left out since. */
    juce::Range<float> slopes;
};

inline juce::PathStrokeType roundedStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
} // namespace brv
