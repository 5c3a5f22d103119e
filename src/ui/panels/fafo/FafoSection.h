#pragma once

#include "ui/common/Knob.h"
#include "ui/common/Toggle.h"

namespace brv
{
/** A knob of the FAFO screen. Its title is the caption that its section draws below it. */
struct FafoKnob final : Knob
{
    FafoKnob (juce::RangedAudioParameter&, const juce::String& caption, const juce::String& tooltip = {});
};

/** The on switch of a section of the FAFO screen, bound to its parameter. Message thread. */
struct FafoSwitch final : SectionSwitch
{
    explicit FafoSwitch (juce::RangedAudioParameter&);
};

/** A button that lights up in gold when its owner says so, and that a click does not toggle. */
struct ListenButton final : Toggle
{
    ListenButton (const juce::String& text, const juce::String& tooltip);
};

/** A titled block of controls on the FAFO screen: a column of the master page, or the space or tape page.
    Clicks on its background go through to the screen. */
class FafoSection : public juce::Component
{
public:
    enum class Separator
    {
        none,
        left
    };

    FafoSection (const juce::String& title, Separator);

    /** Draws the title, the separator and the captions of the knobs that are shown. */
    void paint (juce::Graphics&) override;

protected:
    static constexpr int columnPadding = 8;

    static KnobText percentText();

    /** For a knob in whole hertz whose parameter's lowest value switches its filter off. */
    static KnobText hertzOrOffText (const juce::RangedAudioParameter&);

    static juce::Font captionFont();

    void setCentredBounds (juce::Rectangle<int> pageArea, int width);

    /** A strip across the section, cut off at its lower edge. */
    juce::Rectangle<int> rowAt (int y, int height) const;
    juce::Rectangle<int> buttonRow() const { return rowAt (20, 20); }
    juce::Rectangle<int> knobRow() const { return { 0, getHeight() - 82, getWidth(), 68 }; }

    /** Gives each knob an equal share of the row. */
    static void spread (juce::Rectangle<int> row, std::initializer_list<FafoKnob*>);

    /** The number below a meter's bar. */
    void drawReading (juce::Graphics&, float db, int centreX) const;

private:
    const Separator separator;
};
} // namespace brv
