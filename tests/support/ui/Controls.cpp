/*
 * Operates controls without a real window or mouse. Controls are found by walking the component
 * tree, and menus are worked through their accessibility actions. Menu picks and typed text then
 * run the message loop, so that their asynchronous effects have landed before the test goes on.
 */
#include "support/ui/Controls.h"

#include "support/signals/MessageLoop.h"

namespace brv::test
{
// Climbs from the component to the root, whose own visibility does not count. A component outside
// the root runs out of parents and gives false.
bool isShownIn (const juce::Component& root, const juce::Component& component)
{
    if (&component == &root)
        return true;

    const auto* parent = component.getParentComponent();
    return component.isVisible() && parent != nullptr && isShownIn (root, *parent);
}

juce::Button& findButton (const juce::Component& root, const juce::String& text)
{
    // The text must match exactly, case included.
    return find<juce::Button> (root, [&] (const juce::Button& button) { return button.getButtonText() == text; });
}

juce::ComboBox& findBoxWithItem (const juce::Component& root, const juce::String& item)
{
    const auto hasItem = [&] (const juce::ComboBox& box)
    {
        for (int index = 0; index < box.getNumItems(); ++index)
            if (box.getItemText (index) == item)
                return true;

        return false;
    };

    return find<juce::ComboBox> (root, hasItem);
}

void pickMenuItem (const juce::String& text)
{
    // The framework's menu classes are private, so a screen reader's way in is the only one.
    if (const auto* menu = juce::Component::getCurrentlyModalComponent())
    {
        // An open pop-up menu is modal, and its items are its children.
        for (auto* item : menu->getChildren())
        {
            const auto handler = item->createAccessibilityHandler();

            // The title is compared first, so no other item is pressed. An item that has no press
            // action is passed over.
            if (handler->getTitle() == text && handler->getActions().invoke (juce::AccessibilityActionType::press))
            {
                // One round closes the menu, the next brings the change message of its box.
                deliverPendingMessages();
                deliverPendingMessages();
                // The search must end here, since delivering the messages may have deleted the
                // menu and its items.
                return;
            }
        }
    }

    throw std::runtime_error ("No open menu offers " + text.toStdString());
}

void choose (juce::ComboBox& box, const juce::String& item)
{
    box.showPopup();
    pickMenuItem (item);
}

void typeInto (juce::Component& labelOrSlider, const juce::String& text)
{
    auto* label = dynamic_cast<juce::Label*> (&labelOrSlider);

    // A slider is not itself a label, so its text box is looked up among its descendants. A slider
    // without one throws.
    if (label == nullptr)
        label = &find<juce::Label> (labelOrSlider);

    if (! label->isEditable())
        throw std::runtime_error ("The label takes no text");

    // Showing the label's editor would ask for the keyboard, which a component without a window cannot have.
    label->setText (text, juce::sendNotificationSync);
    // The label's listeners have already run by now. This delivers what they posted in turn.
    deliverPendingMessages();
}

juce::Image screenshot (juce::Component& component, const juce::String& name)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds());

    if (const auto folder = juce::SystemStats::getEnvironmentVariable ("BRIMVALE_SCREENSHOTS", {}); folder.isNotEmpty())
    {
        // A relative folder is taken from the working directory, an absolute one as it stands.
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (folder).getChildFile (name + ".png");
        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (image, png);
        // Makes missing parent folders too. The write below replaces an earlier picture of the
        // same name.
        file.create();
        file.replaceWithData (png.getData(), png.getDataSize());
    }

    return image;
}
} // namespace brv::test
