#pragma once

#include "core/parameters/ParameterIds.h"
#include "ui/common/Toggle.h"

namespace brv
{
class Parameters;

/** The "Δ" switch that solos what a section changes. It blinks while it is on, and it goes off and stays disabled
    while its section is off, whether it is on screen or not. */
class DeltaButton final : public Toggle, private juce::Timer
{
public:
    struct Blink
    {
        int tickMs = 50; // A phase lasts ten ticks.
        juce::uint8 dimTextAlpha = 0x26;
    };

    DeltaButton (Parameters&, ParamId delta, ParamId section, Blink);

    void timerCallback() override;

private:
    void showState();

    Parameters& parameters;
    const ParamId deltaId, sectionId;
    const juce::uint8 dimTextAlpha;
    int blinkTicks = 0;
};
} // namespace brv
