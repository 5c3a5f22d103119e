/*
 * Slows the knob's drag and wheel while Shift is held, and reports movement by hand. The press has
 * to come first: it stores the value that a drag is measured from and rearms the report, which is
 * made once per drag.
 */
#include "ui/eq/FineSlider.h"

namespace brv
{
namespace
{
constexpr double finePixelsPerRange = 2000.0;
constexpr float fineWheelFactor = 0.1f;
} // namespace

void FineSlider::mouseDown (const juce::MouseEvent& event)
{
    dragStartValue = getValue();
    adjustReported = false;
    Slider::mouseDown (event);
}

void FineSlider::mouseDrag (const juce::MouseEvent& event)
{
    // Upward distances are negative, hence the minus: on a range of 0 to 10, 200 pixels up add 1
    // to the starting value.
    if (! event.mods.isShiftDown())
        Slider::mouseDrag (event);
    else if (isEnabled())
        setValue (dragStartValue - getRange().getLength() * event.getDistanceFromDragStartY() / finePixelsPerRange,
                  juce::sendNotificationSync);

    // A press that changes nothing is not reported.
    if (! adjustReported && onUserAdjust && getValue() != dragStartValue)
    {
        adjustReported = true;
        onUserAdjust();
    }
}

void FineSlider::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! onDoubleClick || ! onDoubleClick())
        Slider::mouseDoubleClick (event);
}

void FineSlider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    auto step = wheel;

    if (event.mods.isShiftDown())
    {
        step.deltaX *= fineWheelFactor;
        step.deltaY *= fineWheelFactor;
    }

    Slider::mouseWheelMove (event, step);

    if (onUserAdjust)
        onUserAdjust();
}
} // namespace brv
