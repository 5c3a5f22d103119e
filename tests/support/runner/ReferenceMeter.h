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

/** What libebur128 reads as the true peak of audio that silence follows, so that its last samples count too, in dB. */
double referenceTruePeakDb (const Buffer& audio, double sampleRate);
} // namespace brv::test
