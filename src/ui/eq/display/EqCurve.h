#pragma once

#include "ui/eq/display/EqScene.h"

namespace brv
{
/** The summed static response of the bands and filters on show, with one value for each pixel column. */
class EqCurve
{
public:
    /** Evaluates the response only if the sections, the width or the rate have changed. */
    void recomputeCurve (const EqScene&, double sampleRate);

    const std::vector<float>& curveDb() const { return columnsDb; }

private:
    std::vector<BiquadSection> sections;
    double designRate = 0.0;
    std::vector<float> columnsDb;
};
} // namespace brv
