#pragma once

#include <juce_graphics/juce_graphics.h>

namespace brv
{
class BrimvaleAudioProcessor;

enum class GateThreshold
{
    open,
    close
};

/** The gate at work, on a scale from 0 dB at the top to -48 dB: its output level and its gain, scrolling to the left,
    and the thresholds that the mouse drags. Holds no state: it is made for one paint or one mouse event. */
class GateView
{
public:
    GateView (BrimvaleAudioProcessor&, juce::Rectangle<int> bounds);

    void paint (juce::Graphics&, std::optional<GateThreshold> grabbed) const;

    std::optional<GateThreshold> thresholdAt (juce::Point<float>) const;
    void dragThreshold (GateThreshold, float y) const;

private:
    float yOf (float db) const;
    float levelDbOf (GateThreshold) const;
    juce::Rectangle<float> tagOf (GateThreshold) const;
    std::vector<GateThreshold> shownThresholds() const;

    void drawGrid (juce::Graphics&) const;
    void drawHistory (juce::Graphics&) const;
    void drawGateTag (juce::Graphics&, GateThreshold, bool active) const;
    void drawReadouts (juce::Graphics&) const;

    BrimvaleAudioProcessor& processor;
    const int width, height;

    /** The drum trigger decides: it has an open threshold of its own, and no close threshold. */
    const bool drumMode;
};
} // namespace brv
