#pragma once

#include "ui/eq/BandState.h"
#include "ui/eq/rules/BandFollowUps.h"
#include "ui/eq/strip/QKnobBinding.h"
#include "ui/eq/strip/StripControls.h"

namespace brv
{
/** The row of controls under the display that edits the selected band: its filter, its spectral mode and its
    dynamics. */
class BandControlStrip final : public juce::Component, private juce::Timer
{
public:
    explicit BandControlStrip (BrimvaleAudioProcessor&);

    /** An index that names no band is ignored. */
    void setBand (int band);

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override { timerCallback(); }

private:
    void timerCallback() override;
    void installHandlers();
    void bind();
    void refresh();
    void showSolo (bool soloed);
    void paintSections (juce::Graphics&, const StripLayout&) const;

    BrimvaleAudioProcessor& processor;
    Parameters& parameters;
    int bandIndex = 0;

    /** The band as the controls and the paint show it. */
    BandState shown;

    int blinkTicks = 0;
    bool soloLit = false;

    StripControls controls { *this };
    std::array<ModeTimes, maxBands> modeTimes;
    std::optional<QKnobBinding> qBinding;
    std::optional<BandFollowUps> followUps;
};
} // namespace brv
