#pragma once

#include "ui/panels/fafo/FafoSection.h"

namespace brv
{
class ListenMonitors;
class Parameters;

/** The stereo-space controls, and the buttons that audition the mono, side or delta signal. */
class SpacePage final : public FafoSection
{
public:
    SpacePage (Parameters&, ListenMonitors&);

    void centreIn (juce::Rectangle<int> pageArea);

    /** The listen mode belongs to the processor, and the editor may clear it. */
    void refreshListenButtons();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    auto listenButtons();

    ListenMonitors& monitors;

    FafoSwitch onButton;
    FafoKnob widthKnob, monoHzKnob, widthHzKnob, stereoizeKnob, sizeKnob;
    ListenButton listenMonoButton, listenSideButton, listenDeltaButton;
};
} // namespace brv
