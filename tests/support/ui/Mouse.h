#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv::test
{
/** Sends mouse events to whichever component of `root` a real mouse would reach there, so that a hidden, covered or
    disabled control gets none. Positions are in the root's coordinates. It needs no window, and does not call the
    listeners added with addMouseListener. */
class Mouse
{
public:
    using Point = juce::Point<float>;

    /** Makes the root visible. */
    explicit Mouse (juce::Component& root);

    /** `keys` may name a mouse button. The left one is pressed if it names none. */
    void press (Point, juce::ModifierKeys keys = {});
    void dragTo (Point);
    void release();

    void click (Point, juce::ModifierKeys keys = {});
    void click (const juce::Component& target, juce::ModifierKeys keys = {}) { click (centreOf (target), keys); }
    void doubleClick (Point, juce::ModifierKeys keys = {});
    void drag (Point from, Point to, juce::ModifierKeys keys = {});
    void moveTo (Point);
    void wheel (Point, float deltaY, juce::ModifierKeys keys = {});

    Point centreOf (const juce::Component&) const;

private:
    juce::Component* enabledComponentAt (Point) const;
    juce::MouseEvent eventFor (juce::Component& target);

    juce::Component& root;
    juce::Component::SafePointer<juce::Component> pressed, hovered;
    Point position, pressPosition;
    juce::ModifierKeys modifiers;
    juce::Time eventTime = juce::Time::getCurrentTime();
    int numClicks = 1;
};
} // namespace brv::test
