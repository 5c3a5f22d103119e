/*
 * Draws single controls with the look and feel and checks chosen pixels of the picture, so the
 * tests depend on the exact sizes given to the controls. Clicks and menu picks go through the test
 * tools, which lets a changed state be checked in the drawing as well.
 */
#include "support/ui/Controls.h"
#include "support/ui/Mouse.h"
#include "ui/common/BrimvaleLookAndFeel.h"
#include "ui/common/Colours.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
template <typename Control>
struct Styled : Control
{
    Styled (int width, int height)
    {
        this->setLookAndFeel (&lookAndFeel);
        this->setSize (width, height);
    }

    // The look and feel is a member and dies before the Control base, which must not be left
    // pointing to it.
    ~Styled() override { this->setLookAndFeel (nullptr); }

    juce::Colour pixel (int x, int y) { return screenshot (*this, "control").getPixelAt (x, y); }

    BrimvaleLookAndFeel lookAndFeel;
};
} // namespace

TEST (LookAndFeel, AButtonShowsItsStateInItsFaceAndEdge)
{
    Styled<juce::TextButton> button (60, 24);
    button.setColour (juce::TextButton::buttonOnColourId, themeColours::activeGreen);
    button.setClickingTogglesState (true);

    EXPECT_EQ (button.pixel (30, 12), themeColours::controlBackground);
    EXPECT_LT (button.pixel (30, 0).getGreen(), 0x40);

    setColoredEdge (button);
    EXPECT_EQ (button.pixel (30, 12), themeColours::controlBackground);
    EXPECT_GT (button.pixel (30, 0).getGreen(), 0x80);

    Mouse (button).click (button);
    EXPECT_EQ (button.pixel (30, 12).getAlpha(), 0x40);
    EXPECT_NEAR (button.pixel (30, 12).getGreen(), 0xE0, 4);

    button.setEnabled (false);
    // A disabled button is drawn at 0.35 of its opacity: 0.35 * 64 = 22.4, so 22 and 23 pass.
    EXPECT_NEAR (button.pixel (30, 12).getAlpha(), 0.35 * 0x40, 1);
}

TEST (LookAndFeel, AKnobsArcFollowsItsValueAndSize)
{
    Styled<juce::Slider> knob (60, 60);
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    const auto isGold = [&] (int x, int y) { return knob.pixel (x, y).getRed() > 0xC0; };

    // Halfway along the slider's default range of 0 to 10, so the arc fills the left side and
    // leaves the right one empty.
    knob.setValue (5.0);
    EXPECT_TRUE (isGold (4, 30));
    EXPECT_FALSE (isGold (55, 30));
    EXPECT_FALSE (isGold (1, 30));

    // A big knob's arc reaches out to x = 1, where the ordinary one had drawn no gold.
    setBigKnob (knob);
    EXPECT_TRUE (isGold (1, 30));
}

TEST (LookAndFeel, ABoxsMenuCanBeDrawnAndPickedFrom)
{
    Styled<juce::ComboBox> box (120, 22);
    box.addItemList ({ "Slow", "Medium", "Fast" }, 1);
    box.setSelectedId (1);

    box.showPopup();
    EXPECT_EQ (screenshot (*juce::Component::getCurrentlyModalComponent(), "menu").getPixelAt (100, 40),
               themeColours::controlBackground);
    pickMenuItem ("Fast");

    EXPECT_EQ (box.getSelectedId(), 3);
}
} // namespace brv::test
