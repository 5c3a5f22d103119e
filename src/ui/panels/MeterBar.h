#pragma once

#include "dsp/metering/MeterStatistics.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** A narrow stereo level meter: RMS bars, peak-hold lines and the correlation. The holds move once per paint. */
class MeterBar final : public juce::Component, private juce::Timer
{
public:
    MeterBar();

    void setLevels (const MeterStatistics& newLevels) { levels = newLevels; }
    void paint (juce::Graphics&) override;

private:
    struct PeakHold
    {
        void advance (float peakDb);

        float db = -100.0f;
        int paintsLeft = 0;
    };

    void timerCallback() override { repaint(); }
    void paintCorrelation (juce::Graphics&, int barHeight) const;

    MeterStatistics levels;
    PeakHold holdLeft, holdRight;
};
} // namespace brv
