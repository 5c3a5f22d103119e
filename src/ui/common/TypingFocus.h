#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** Keeps the keyboard with a text box of the window while the box is open for typing.

    Under X11 a window manager that focuses the host's window at each click takes the keyboard from the embedded
    window for a moment, and the framework gives it back to whatever held it before the click: a button, or the field
    typed into last. When the press and the release arrive together, as a touchpad's tap or a busy message thread
    brings them, that happens after the click has opened a box, which would then see no key. Message thread only. */
class TypingFocus final : private juce::FocusChangeListener
{
public:
    /** Looks after the boxes inside `window`. */
    explicit TypingFocus (juce::Component& window);
    ~TypingFocus() override;

    TypingFocus (const TypingFocus&) = delete;
    TypingFocus& operator= (const TypingFocus&) = delete;

private:
    void globalFocusChanged (juce::Component* focused) override;

    juce::Component& window;
};
} // namespace brv
