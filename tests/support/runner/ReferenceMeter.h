#pragma once

#include "support/signals/Signals.h"

namespace brv::test
{
struct ReferenceReading
{
    double momentaryLufs, shortTermLufs, integratedLufs, truePeakDb;
};

/** What libebur128 reads at the end of mono or stereo audio. */
ReferenceReading referenceReading (const Buffer& audio, double sampleRate);
} // namespace brv::test
