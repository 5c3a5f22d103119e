/*
 * Plays a mouse by calling the components' own mouse callbacks with events made up for them.
 * Positions are given in the root's coordinates and converted for the component that receives the
 * event. A press remembers its component, which then gets the drags and the release. Hovering is
 * tracked separately, by moveTo.
 */
#include "support/ui/Mouse.h"

namespace brv::test
{
Mouse::Mouse (juce::Component& rootComponent) : root (rootComponent)
{
    // The lookup by position finds nothing in a component that is not visible.
    root.setVisible (true);
}

void Mouse::press (Point at, juce::ModifierKeys keys)
{
    position = pressPosition = at;
    // Keys without a mouse button, such as shift alone, get the left one added. A right-button
    // press keeps its own.
    modifiers = keys.isAnyMouseButtonDown() ? keys : keys.withFlags (juce::ModifierKeys::leftButtonModifier);
    // Later drags go to this component even when they leave its bounds, as with a real mouse.
    pressed = enabledComponentAt (at);

    if (pressed != nullptr)
        pressed->mouseDown (eventFor (*pressed));
}

void Mouse::dragTo (Point to)
{
    position = to;

    if (pressed != nullptr)
        pressed->mouseDrag (eventFor (*pressed));
}

void Mouse::release()
{
    if (pressed != nullptr)
        pressed->mouseUp (eventFor (*pressed));

    // The double click follows the second release, so a component sees down, up, down, up and then
    // the double click.
    if (pressed != nullptr && numClicks == 2)
        pressed->mouseDoubleClick (eventFor (*pressed));

    // Until the next press, dragTo and release now reach no component.
    pressed = nullptr;
}

void Mouse::click (Point at, juce::ModifierKeys keys)
{
    press (at, keys);
    release();
}

void Mouse::doubleClick (Point at, juce::ModifierKeys keys)
{
    click (at, keys);
    // The count of 2 holds for the second click alone, and the old count returns at the end of the
    // scope.
    const juce::ScopedValueSetter second (numClicks, 2);
    click (at, keys);
}

void Mouse::drag (Point from, Point to, juce::ModifierKeys keys)
{
    press (from, keys);
    dragTo (to);
    release();
}

void Mouse::moveTo (Point to)
{
    // With both positions equal, the events do not read as a drag.
    position = pressPosition = to;
    modifiers = {};

    if (auto* target = enabledComponentAt (to); target != hovered)
    {
        // The old component hears of the exit before the new one hears of the entry. Moving within
        // one component sends a move alone.
        if (hovered != nullptr)
            hovered->mouseExit (eventFor (*hovered));

        hovered = target;

        if (hovered != nullptr)
            hovered->mouseEnter (eventFor (*hovered));
    }

    if (hovered != nullptr)
        hovered->mouseMove (eventFor (*hovered));
}

void Mouse::wheel (Point at, float deltaY, juce::ModifierKeys keys)
{
    position = pressPosition = at;
    modifiers = keys;

    // The wheel goes to the component under the pointer and leaves the hovered one as it was.
    if (auto* target = enabledComponentAt (at))
        target->mouseWheelMove (eventFor (*target), { 0.0f, deltaY, false, false, false });
}

Mouse::Point Mouse::centreOf (const juce::Component& component) const
{
    return root.getLocalPoint (&component, component.getLocalBounds().toFloat().getCentre());
}

juce::Component* Mouse::enabledComponentAt (Point at) const
{
    auto* component = root.getComponentAt (at);
    // A disabled component takes the event's place but receives nothing, and what lies behind it
    // is not tried.
    return component != nullptr && component->isEnabled() ? component : nullptr;
}

juce::MouseEvent Mouse::eventFor (juce::Component& target)
{
    // A slider takes two wheel events of the same time for one.
    eventTime += juce::RelativeTime::milliseconds (2);

    // The event and its press carry the same time, so a press seems to last no time at all. A drag
    // that returns to its starting point counts as not moved.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             target.getLocalPoint (&root, position),
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &target,
             &target,
             eventTime,
             target.getLocalPoint (&root, pressPosition),
             eventTime,
             numClicks,
             position != pressPosition };
}
} // namespace brv::test
