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
    // A box closes when the keyboard leaves the window, which must not take it back from another application.
    if (focused == nullptr)
        return;

    auto* box = dynamic_cast<juce::Label*> (juce::Component::getCurrentlyModalComponent());
    auto* editor = box != nullptr ? box->getCurrentTextEditor() : nullptr;

    if (editor == nullptr || ! window.isParentOf (box))
        return;

    // While a box is open nothing that it blocks can take the keyboard by hand, and the box itself gets it only when
    // the window hands it back to the field typed into last, which is the one being opened again.
    if (focused == box || focused->isCurrentlyBlockedByAnotherModalComponent())
        editor->grabKeyboardFocus();
}
} // namespace brv
