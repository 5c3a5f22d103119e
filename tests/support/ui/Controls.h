#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>

/** Finding, operating and looking at the controls of a component, as a user would. What is not found throws. */
namespace brv::test
{
/** The descendants of a type, shown or not, back to front. */
template <typename Type>
std::vector<Type*> findAll (const juce::Component& root)
{
    std::vector<Type*> found;

    for (auto* child : root.getChildren())
    {
        if (auto* match = dynamic_cast<Type*> (child))
            found.push_back (match);

        std::ranges::copy (findAll<Type> (*child), std::back_inserter (found));
    }

    return found;
}

/** Whether the component and its parents below `root` are all visible. */
bool isShownIn (const juce::Component& root, const juce::Component&);

/** The first descendant of a type that matches. One that is shown goes before one that is hidden. */
template <typename Type, typename Predicate>
Type& find (const juce::Component& root, Predicate&& matches)
{
    auto found = findAll<Type> (root);
    std::erase_if (found, [&] (Type* candidate) { return ! matches (*candidate); });

    if (found.empty())
        throw std::runtime_error ("No such control");

    const auto shown = std::ranges::find_if (found, [&] (Type* candidate) { return isShownIn (root, *candidate); });
    return shown != found.end() ? **shown : *found.front();
}

template <typename Type>
Type& find (const juce::Component& root)
{
    return find<Type> (root, [] (const Type&) { return true; });
}

template <typename Type>
Type& findWithTooltip (const juce::Component& root, const juce::String& start)
{
    return find<Type> (root, [&] (Type& control) { return control.getTooltip().startsWith (start); });
}

juce::Button& findButton (const juce::Component& root, const juce::String& text);
juce::ComboBox& findBoxWithItem (const juce::Component& root, const juce::String& item);

/** Picks an item of the pop-up menu that is open, and delivers the messages that follow from it. */
void pickMenuItem (const juce::String& text);

/** Opens the box's menu and picks an item. */
void choose (juce::ComboBox&, const juce::String& item);

/** Types into an editable label, or into a slider's text box, and presses return. */
void typeInto (juce::Component& labelOrSlider, const juce::String& text);

/** Paints the component. When BRIMVALE_SCREENSHOTS names a folder, the picture is also kept there as `name`.png. */
juce::Image screenshot (juce::Component&, const juce::String& name);
} // namespace brv::test
