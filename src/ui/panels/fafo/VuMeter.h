#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** The tape page's needle meter, with a lamp that shows how hard the peaks saturate. */
class VuMeter final : public juce::Component
{
public:
    static constexpr float restingDb = -40.0f;

    VuMeter();

    /** Once per tick. A peak is held for twelve ticks, and then gives way at once. */
    void update (bool tapeIsOn, float levelDb, float peakDb);

    void paint (juce::Graphics&) override;

private:
    void paintLamp (juce::Graphics&, juce::Rectangle<float> face) const;

    bool on = false;
    float vuDb = restingDb, peakHoldDb = 0.0f;
    int peakHoldTicks = 0;
};
} // namespace brv
