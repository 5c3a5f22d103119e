#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the section panels have in common, in base pixels. */
namespace brv
{
constexpr int panelButtonHeight = 22;

struct ControlSize
{
    int width, height;
};

/** A knob with its text box, as large as the panel's height allows. */
ControlSize panelKnobSize (int panelHeight);

/** Places controls from left to right, each centred on the panel's height. */
struct ControlRow
{
    void place (juce::Component&, ControlSize);

    int x, panelHeight, gap;
};

void addAllVisible (juce::Component& parent, std::initializer_list<juce::Component*> children);

juce::Colour sectionTitleColour (juce::Colour accent, bool sectionIsOn);

/** Names a control, in a line as wide as the control. */
void drawCaption (juce::Graphics&, const juce::String&, const juce::Component& control, int y, const juce::Font&);

void drawDivider (juce::Graphics&, int x, int panelHeight);
} // namespace brv
