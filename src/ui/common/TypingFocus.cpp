#include "ui/common/TypingFocus.h"

namespace brv
{
TypingFocus::TypingFocus (juce::Component& windowToWatch) : window (windowToWatch)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

TypingFocus::~TypingFocus()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void TypingFocus::globalFocusChanged (juce::Component* focused)
{
    // A box closes when the keyboard leaves the window, which must not take it back from another application. While
    // a box is open nothing that it blocks can take the keyboard by hand.
    if (focused == nullptr || ! focused->isCurrentlyBlockedByAnotherModalComponent())
        return;

    if (auto* box = dynamic_cast<juce::Label*> (juce::Component::getCurrentlyModalComponent()))
        if (auto* editor = box->getCurrentTextEditor(); editor != nullptr && window.isParentOf (box))
            editor->grabKeyboardFocus();
}
} // namespace brv
