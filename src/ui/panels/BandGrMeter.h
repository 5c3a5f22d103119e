#pragma once

#include "ui/panels/MeterParts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
class BrimvaleAudioProcessor;

/** How far the selected band's dynamics are cutting: a bar in the band's colour, and the number below it. */
class BandGrMeter final : public juce::Component, private juce::Timer
{
public:
    explicit BandGrMeter (const BrimvaleAudioProcessor&);

    /** Starts again from 0 dB. An index that names no band reads 0 dB. */
    void setBand (int newBand);

    float shownReductionDb() const { return smoothedGr.db; }

    void paint (juce::Graphics&) override;
    void timerCallback() override;

private:
    const BrimvaleAudioProcessor& processor;
    int band = 0;
    SmoothedGainDb smoothedGr;
};
} // namespace brv
