#pragma once

#include "core/parameters/Choices.h"
#include "dsp/filters/BandShaping.h"

#include <vector>

namespace brv
{
class Parameters;

/** What the display and the band controls need to know of a band, as its parameters stand at one moment.
    The gain and the Q are the stored ones, without make-up or a style's law. */
struct BandState : BandControls
{
    static BandState read (const Parameters&, int band);

    /** The gain with the make-up of a dynamic band. */
    float restingGainDb() const { return gainDb + (dynamic && addsMakeUpGain (type) ? makeUpDb : 0.0f); }

    int index = 0;
    Zone zone = Zone::mainEq;

    /** Unlike `style`, this may be Hybrid. */
    EqStyle pickedStyle = EqStyle::clean;

    float makeUpDb = 0.0f;
    bool enabled = false, solo = false, dynamic = false, spectral = false, typeOverride = false;
};

/** The active bands of a zone in the order in which they are listed and numbered: the main EQ from the highest
    frequency down, the other zones as they are processed. */
std::vector<int> listedBands (const Parameters&, Zone);
} // namespace brv
