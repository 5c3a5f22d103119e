#pragma once

#include "ui/panels/MeterParts.h"
#include "ui/panels/fafo/FafoSection.h"

namespace brv
{
class MasterLimiter;
class Parameters;

/** The master limiter's controls and the gain-reduction bar that it reads from the live limiter.
    Message thread. */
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
