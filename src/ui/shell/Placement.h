#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** One row of a fixed layout. */
struct Placement
{
    enum Visibility
    {
        shown,
        hidden
    };

    juce::Component& child;
    juce::Rectangle<int> bounds;
    Visibility visibility = shown;
};

/** Adds the children, back to front. */
inline void place (juce::Component& parent, std::initializer_list<Placement> placements)
{
    for (const auto& [child, bounds, visibility] : placements)
    {
        child.setBounds (bounds);
        child.setVisible (visibility == Placement::shown);
        parent.addChildComponent (child);
    }
}
} // namespace brv
