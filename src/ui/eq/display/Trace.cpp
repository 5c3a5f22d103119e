/*
 * Builds a line point by point, replacing the last point whenever the new one carries the same
 * straight stretch on. The drawing methods turn the points that remain into a path on each call.
 */
#include "ui/eq/display/Trace.h"

namespace brv
{
Trace Trace::level (float y, float left, float right)
{
    Trace trace;
    trace.points = { { left, y }, { right, y } };
    return trace;
}

void Trace::add (juce::Point<float> point)
{
    constexpr float tolerancePixels = 0.05f;

    const auto slopesFrom = [point] (juce::Point<float> start)
    {
        const auto step = point - start;
        // Needs x to rise from point to point, as step.x is a divisor.
        return juce::Range ((step.y - tolerancePixels) / step.x, (step.y + tolerancePixels) / step.x);
    };

    if (points.size() >= 2)
    {
        const auto allowed = slopesFrom (points[points.size() - 2]);

        // The middle of the range is the exact slope to the new point. After (0, 0) and (1, 0) the
        // slopes run from -0.05 to 0.05, so (2, 0.06) at 0.03 replaces (1, 0) and narrows them to
        // 0.005 to 0.05.
        if (slopes.contains (allowed.getStart() + 0.5f * allowed.getLength()))
        {
            slopes = slopes.getIntersectionWith (allowed);
            points.back() = point;
            return;
        }
    }

    if (! points.empty())
        slopes = slopesFrom (points.back());

    points.push_back (point);
}

juce::Path Trace::toPath() const
{
    juce::Path path;

    for (const auto& point : points)
        &point == points.data() ? path.startNewSubPath (point) : path.lineTo (point);

    return path;
}

void Trace::fillTo (juce::Graphics& g, const Trace& other, juce::Colour colour) const
{
    if (points.empty())
        return;

    auto area = toPath();
    std::for_each (other.points.rbegin(), other.points.rend(), [&] (juce::Point<float> point) { area.lineTo (point); });
    area.closeSubPath();

    g.setColour (colour);
    g.fillPath (area);
}

void Trace::stroke (juce::Graphics& g, juce::Colour colour, const juce::PathStrokeType& strokeType) const
{
    g.setColour (colour);
    g.strokePath (toPath(), strokeType);
}
} // namespace brv
