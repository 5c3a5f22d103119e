#pragma once

#include "dsp/filters/Biquad.h"

#include <vector>

namespace brv::Assistant
{
/** One section of a designed filter together with its memory, which carries over from one call to the next.
    The filters' and the display's record of the same name holds only the coefficients. */
struct BiquadSection : Biquad
{
};

/** A low-pass at `f1Hz` in order / 2 sections, or a band-pass from `f1Hz` to `f2Hz` in `order` sections, with unity
    gain in the pass band. The order is even, and the frequencies lie below the Nyquist frequency. */
std::vector<BiquadSection> designButterworth (int order, bool bandPass, double f1Hz, double f2Hz, double sampleRate);

/** Filters in place. The sections keep their state, so a further call carries on. */
void applyBiquadSections (std::vector<BiquadSection>& sections, std::vector<double>& signal);
} // namespace brv::Assistant
