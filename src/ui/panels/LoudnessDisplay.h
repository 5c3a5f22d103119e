#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
class BrimvaleAudioProcessor;

/** The integrated, short-term and momentary loudness and the true peak. A click restarts the measurement. */
class LoudnessDisplay final : public juce::Component, private juce::Timer
{
public:
    explicit LoudnessDisplay (BrimvaleAudioProcessor&);

    static juce::String loudnessText (float lufs);
    static juce::String truePeakText (float linearPeak);

    /** Goes by the number shown, so that "0.0" is never red. */
    static bool isOver (float linearPeak);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void timerCallback() override { repaint(); }

    BrimvaleAudioProcessor& processor;
};
} // namespace brv
