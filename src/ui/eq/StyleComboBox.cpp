/*
 * Opens its own menu on a press, and handles the pick in `menuClosed`. `numOpenMenus` rises as a
 * menu opens and falls when its callback runs, which tells the destructor whether one is still
 * open.
 */
#include "ui/eq/StyleComboBox.h"

namespace brv
{
StyleComboBox::~StyleComboBox()
{
    // The menu draws with the window's look and feel, which is about to go too.
    if (numOpenMenus > 0)
        juce::PopupMenu::dismissAllActiveMenus();
}

void StyleComboBox::mouseDown (const juce::MouseEvent&)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());

    for (int i = 0; i < getNumItems(); ++i)
        menu.addItem (getItemId (i), getItemText (i), true, getItemId (i) == getSelectedId());

    ++numOpenMenus;
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [box = SafePointer<StyleComboBox> (this)] (int pickedId)
                        {
                            // The callback can arrive after the box is deleted, and the
                            // SafePointer is null by then.
                            if (box != nullptr)
                                box.getComponent()->menuClosed (pickedId);
                        });
}

void StyleComboBox::menuClosed (int pickedId)
{
    --numOpenMenus;

    // Zero means that the menu closed without a pick.
    if (pickedId == 0)
        return;

    setSelectedId (pickedId, juce::sendNotificationSync);

    if (onItemChosen)
        onItemChosen();
}
} // namespace brv
