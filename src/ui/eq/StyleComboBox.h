#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** A combo box that can tell a pick in its menu from any other change of its selection.
    The menu offers every item, the disabled ones too. */
class StyleComboBox final : public juce::ComboBox
{
public:
    ~StyleComboBox() override;

    /** Called once the picked item is selected and the listeners know of it, even if it was selected before. */
    std::function<void()> onItemChosen;

    void mouseDown (const juce::MouseEvent&) override;

private:
    void menuClosed (int pickedId);

    int numOpenMenus = 0;
};
} // namespace brv
