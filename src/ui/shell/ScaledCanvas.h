#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** The parent of everything in the window. It carries the UI scale, so that its children work in base pixels, and it
    paints the areas behind them. */
class ScaledCanvas final : public juce::Component
{
public:
    ScaledCanvas();

    /** The FAFO screen takes the button row's place. */
    void setButtonRowShown (bool);

private:
    void paint (juce::Graphics&) override;

    bool buttonRowShown = true;
};
} // namespace brv
