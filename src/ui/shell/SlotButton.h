#pragma once

#include "core/state/PluginState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
class BrimvaleAudioProcessor;

/** Switches to one of the A/B slots. Its right-click menu fills that slot from the other. */
class SlotButton final : public juce::TextButton
{
public:
    SlotButton (BrimvaleAudioProcessor&, ABSlot);

    /** Lights the button if its slot is the current one. */
    void refresh();

    std::function<void()> onSwitched;

private:
    void mouseDown (const juce::MouseEvent&) override;
    void clicked (const juce::ModifierKeys&) override;
    void showCopyMenu();
    void switchToSlot (bool copyOtherFirst);

    BrimvaleAudioProcessor& processor;
    const ABSlot slot;
};
} // namespace brv
