#pragma once

#include "ui/eq/display/EqAxes.h"

#include <juce_graphics/juce_graphics.h>

namespace brv
{
/** The background and the grid behind the curves, kept as an image of the size they have on screen. */
class EqBackdrop
{
public:
    void paint (juce::Graphics&, const EqAxes&, bool withDbLabels);

private:
    struct Look
    {
        EqAxes axes;
        bool withDbLabels = false;
        float pixelScale = 0.0f;

        bool operator== (const Look&) const = default;
    };

    Look look;
    juce::Image image;
};
} // namespace brv
