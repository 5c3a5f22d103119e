#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
class Parameters;

/** A band's frequency and gain in the band list, as two fields that take typed values. */
class BandValueFields final : public juce::Component
{
public:
    BandValueFields (Parameters&, int band);

    /** Called when a field is pressed, and when it opens for typing. */
    std::function<void()> onTouched;

    /** Leaves a field alone while it is being typed into. */
    void showValues();

    bool isBeingEdited() const { return freqLabel.isBeingEdited() || gainLabel.isBeingEdited(); }

private:
    struct Field final : juce::Label
    {
        void mouseDown (const juce::MouseEvent&) override { onEditorShow(); }
        void show (const juce::String& text, juce::Colour);
    };

    void addField (Field&, juce::Rectangle<int> bounds, float fontHeight);
    void freqTyped();
    void gainTyped();

    Parameters& parameters;
    const int band;
    Field freqLabel, gainLabel;
};
} // namespace brv
