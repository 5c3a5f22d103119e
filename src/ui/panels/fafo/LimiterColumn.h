#pragma once

#include "ui/panels/MeterParts.h"
#include "ui/panels/fafo/FafoSection.h"

namespace brv
{
class MasterLimiter;
class Parameters;

class LimiterColumn final : public FafoSection
{
public:
    LimiterColumn (Parameters&, const MasterLimiter&);

    void updateMeter();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    const MasterLimiter& limiter;

    FafoSwitch onButton;
    Toggle truePeakButton { "TP" };
    FafoKnob ceilingKnob, thresholdKnob;

    GainBar bar;
    SmoothedGainDb reduction;
};
} // namespace brv
