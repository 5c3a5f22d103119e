#pragma once

#include "ui/common/Knob.h"

namespace brv
{
/** The band strip's knob. It moves finely while Shift is held, and tells its owner when a hand has moved it. */
class FineSlider final : public Knob
{
public:
    FineSlider() : Knob (60, 14) {}

    /** Called at the first change of value in a drag, and after every wheel event. */
    std::function<void()> onUserAdjust;

    /** Asked first on a double-click. Returning true keeps the knob from going back to its default. */
    std::function<bool()> onDoubleClick;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    double dragStartValue = 0.0;
    bool adjustReported = false;
};
} // namespace brv
