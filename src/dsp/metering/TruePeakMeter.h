#pragma once

#include "dsp/Published.h"
#include "dsp/metering/TruePeakDetector.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** Holds the largest true peak of the first two channels since `prepare`. The detector lags, so the last 12 samples
    fed have not been judged until `flush`. One thread at a time feeds it; any thread may read it. */
class TruePeakMeter
{
public:
    /** Starts a new measurement. Allocates nothing. */
    void prepare();
    void process (const juce::AudioBuffer<float>& buffer);

    /** Judges the samples that the detector still holds, as if silence followed them: a measurement of a whole buffer
        ends with it. Feeding may go on afterwards, as after that silence. Allocates nothing. */
    void flush();

    /** In dBTP, floored at -100. */
    float peakDb() const { return juce::Decibels::gainToDecibels (peak.load()); }

    /** Linear. */
    Published<float> peak;

private:
    TruePeakDetector detector;
};
} // namespace brv
