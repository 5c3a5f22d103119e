/*
 * Turns a left click into a slot switch and a right press into a copy menu. Both paths end in
 * switchToSlot, which stores the current slot, copies if asked, recalls this button's slot and
 * then tells the owner through onSwitched.
 */
#include "ui/shell/SlotButton.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"

namespace brv
{
namespace
{
/** The copy menu's only item; a dismissed menu returns 0. */
constexpr int copyItemId = 1;

juce::String letterOf (ABSlot slot)
{
    return slot == ABSlot::a ? "A" : "B";
}
} // namespace

SlotButton::SlotButton (BrimvaleAudioProcessor& owner, ABSlot slotToRecall)
    : juce::TextButton (letterOf (slotToRecall)), processor (owner), slot (slotToRecall)
{
    setColour (buttonOnColourId, themeColours::controlBackground);
    setColour (textColourOnId, juce::Colours::white);
    setTooltip (letterOf (slot) + ": left-click to switch, right-click to copy " + letterOf (otherSlot (slot)) + "?"
                + letterOf (slot));
}

void SlotButton::refresh()
{
    // Sends no notification, since lighting the button only mirrors the processor's state.
    setToggleState (processor.state.currentABSlot == slot, juce::dontSendNotification);
}

void SlotButton::mouseDown (const juce::MouseEvent& event)
{
    // The base class never sees a right press, so it cannot start an ordinary click.
    if (event.mods.isRightButtonDown())
        showCopyMenu();
    else
        juce::TextButton::mouseDown (event);
}

void SlotButton::clicked (const juce::ModifierKeys& keys)
{
    // Dragging presses the button again, whichever mouse button is held.
    if (! keys.isRightButtonDown())
        switchToSlot (false);
}

void SlotButton::showCopyMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    menu.addItem (copyItemId, "Copy " + letterOf (otherSlot (slot)) + " into " + letterOf (slot));

    // The menu returns at once and answers later, when the button may be gone; the SafePointer is
    // null in that case.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                        [button = SafePointer (this)] (int result)
                        {
                            if (button != nullptr && result == copyItemId)
                                button->switchToSlot (true);
                        });
}

void SlotButton::switchToSlot (bool copyOtherFirst)
{
    // Storing comes first so that a copy takes the latest settings. With A current, copying A into
    // B stores A, copies it to B and then recalls B.
    processor.storeABSlot (processor.state.currentABSlot);

    if (copyOtherFirst)
        processor.copyABSlot (otherSlot (slot), slot);

    processor.recallABSlot (slot);
    juce::NullCheckedInvocation::invoke (onSwitched);
}
} // namespace brv
