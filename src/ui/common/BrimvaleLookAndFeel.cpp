/*
 * Paints the standard controls from the theme's colours and a few small shape helpers. The
 * constructor registers default colours by id, and the draw methods then look some of them up
 * through the control, so that one control can override them, while others come straight from the
 * theme. Two optional styles, the big knob and the coloured edge, travel as flags in the
 * component's own properties: the free setters write them and the draw methods read them back at
 * each paint.
 */
#include "ui/common/BrimvaleLookAndFeel.h"

#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"

namespace brv
{
using namespace themeColours;

namespace
{
// Keys into a component's property set. A component that never had the flag set yields an empty
// value, which reads as false, so the ordinary style needs no setup.
const juce::Identifier bigKnob { "bigKnob" }, coloredEdge { "coloredEdge" };

constexpr float controlCorner = 4.0f;

// Scales the alpha instead of replacing it, so a translucent colour stays in proportion: 0x40,
// which is 64, drops to about 22 when disabled.
juce::Colour dimmedIfDisabled (juce::Colour colour, const juce::Component& component)
{
    return component.isEnabled() ? colour : colour.withMultipliedAlpha (0.35f);
}

// The order of the tests is the priority: a button that is on keeps its tinted face while hovered
// or pressed, and a pressed one ignores the hover. The tint's alpha replaces the one stored in the
// on-colour, so only the hue of that colour matters here.
juce::Colour buttonFace (const juce::Button& button, bool highlighted, bool down)
{
    if (button.getToggleState())
        return withAlpha (button.findColour (juce::TextButton::buttonOnColourId), 0x40);

    if (down)
        return controlRaised;

    return highlighted ? controlBackground.brighter (0.06f) : controlBackground;
}

/** Two strokes that meet in a point: a tick or an arrow. */
juce::Path chevron (juce::Point<float> start, juce::Point<float> tip, juce::Point<float> end)
{
    juce::Path path;
    path.startNewSubPath (start);
    path.lineTo (tip);
    path.lineTo (end);
    return path;
}

juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
{
    return juce::Rectangle (2.0f * radius, 2.0f * radius).withCentre (centre);
}

void setDrawingProperty (juce::Component& component, const juce::Identifier& name, bool value)
{
    // `set` returns true only when the stored value changes, so setting the same flag repeatedly
    // costs no repaint.
    if (component.getProperties().set (name, value))
        component.repaint();
}
} // namespace

void setBigKnob (juce::Slider& slider, bool big)
{
    setDrawingProperty (slider, bigKnob, big);
}

void setColoredEdge (juce::Button& button, bool colored)
{
    setDrawingProperty (button, coloredEdge, colored);
}

BrimvaleLookAndFeel::BrimvaleLookAndFeel()
{
    const auto transparent = juce::Colours::transparentBlack;

    // These are fallbacks: a colour set on a control itself wins over the one given here.
    const std::pair<int, juce::Colour> scheme[] {
        { juce::ResizableWindow::backgroundColourId, windowBackground },
        { juce::Slider::thumbColourId, accentGold },
        { juce::Slider::trackColourId, accentGoldDim },
        { juce::Slider::textBoxTextColourId, textSecondary },
        { juce::Slider::textBoxOutlineColourId, transparent },
        { juce::Slider::textBoxBackgroundColourId, transparent },
        { juce::Label::textColourId, textPrimary },
        { juce::Label::backgroundColourId, transparent },
        { juce::TextButton::buttonColourId, controlBackground },
        { juce::TextButton::textColourOffId, textSecondary },
        { juce::TextButton::buttonOnColourId, withAlpha (accentGold, 0x26) },
        { juce::TextButton::textColourOnId, accentGold },
        { juce::ComboBox::backgroundColourId, controlBackground },
        { juce::ComboBox::textColourId, textPrimary },
        { juce::ComboBox::arrowColourId, textSecondary },
        { juce::ComboBox::outlineColourId, outline },
        { juce::PopupMenu::backgroundColourId, controlBackground },
        { juce::PopupMenu::textColourId, textPrimary },
        { juce::PopupMenu::highlightedBackgroundColourId, withAlpha (accentGold, 0x1F) },
        { juce::PopupMenu::highlightedTextColourId, accentGold },
        { juce::ToggleButton::textColourId, textSecondary },
        { juce::ToggleButton::tickColourId, accentGold },
        { juce::ToggleButton::tickDisabledColourId, textDim },
    };

    for (const auto& [id, colour] : scheme)
        setColour (id, colour);
}

void BrimvaleLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds().toFloat();
    fillRounded (g, bounds.reduced (0.5f), controlCorner,
                 dimmedIfDisabled (buttonFace (button, highlighted, down), button));

    // The flag lends an off button the strong edge only; its face and text still follow the toggle
    // state.
    const auto isColored = button.getToggleState() || static_cast<bool> (button.getProperties()[coloredEdge]);
    const auto edge = isColored ? withAlpha (button.findColour (juce::TextButton::buttonOnColourId), 0x73) : outline;
    const auto thickness = isColored ? 1.8f : 0.5f;

    g.setColour (dimmedIfDisabled (edge, button));
    // A stroke is centred on its path, so moving the path in by half the thickness keeps it within
    // the button: 1.8 pixels are inset by 0.9 and would otherwise be clipped.
    g.drawRoundedRectangle (bounds.reduced (thickness / 2), controlCorner, thickness);
}

void BrimvaleLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto colourId =
        button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;

    g.setFont (plainFont (13.0f));
    g.setColour (dimmedIfDisabled (button.findColour (colourId), button));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1);
}

// The same fill serves all editors; an editor's own background colour is not consulted.
void BrimvaleLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    fillRect (g, { width, height }, panelBackground);
}

// Draws the text alone: a label's background and outline colours are not painted here, and a
// disabled label is not dimmed.
void BrimvaleLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto font = getLabelFont (label);
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // As many whole lines as fit: an area 30 high with a font 13 high gives 2. A label lower than
    // its font still gets one line.
    const auto maxLines = std::max (1, static_cast<int> (static_cast<float> (area.getHeight()) / font.getHeight()));

    g.setFont (font);
    g.setColour (label.findColour (juce::Label::textColourId));
    g.drawFittedText (label.getText(), area, label.getJustificationType(), maxLines, label.getMinimumHorizontalScale());
}

// Shortcut texts and icons are not drawn.
void BrimvaleLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                             bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                             const juce::String& text, const juce::String&, const juce::Drawable*,
                                             const juce::Colour* textColour)
{
    if (isSeparator)
    {
        fillRect (g, area.reduced (5, 0).withY (area.getCentreY()).withHeight (1), outline);
        return;
    }

    // An item's own colour replaces the standard one, but a highlight below replaces both.
    auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);

    // Tested before the highlight, so an inactive item under the mouse is dimmed and gets no
    // highlighted background.
    if (! isActive)
    {
        colour = colour.withMultipliedAlpha (0.5f);
    }
    else if (isHighlighted)
    {
        fillRect (g, area.reduced (1), findColour (juce::PopupMenu::highlightedBackgroundColourId));
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
    }

    auto inner = area.reduced (7, 1);
    // The column is taken off whether or not the item is ticked, so that all texts start at the
    // same x. Less 4 pixels on each side, the 18 leave a tick 10 wide.
    const auto tick = inner.removeFromLeft (18).reduced (4).toFloat();
    const juce::PathStrokeType stroke (2.0f);
    g.setColour (colour);

    if (isTicked)
        g.strokePath (chevron ({ tick.getX(), tick.getCentreY() }, { tick.getCentreX() - 1.0f, tick.getBottom() },
                               tick.getTopRight()),
                      stroke);

    if (hasSubMenu)
    {
        // The arrow scales with the row: at a height of 30 it is 9 tall, starts 9 from the right
        // of the inner area and has its tip 5.4 further on.
        const auto size = 0.3f * static_cast<float> (area.getHeight());
        const auto x = static_cast<float> (inner.getRight()) - size;
        const auto y = static_cast<float> (area.getCentreY());
        g.strokePath (chevron ({ x, y - size / 2 }, { x + 0.6f * size, y }, { x, y + size / 2 }), stroke);
    }

    drawTextLine (g, text, inner, getPopupMenuFont(), colour, juce::Justification::centredLeft);
}

juce::Font BrimvaleLookAndFeel::getPopupMenuFont()
{
    return plainFont (16.0f);
}

// Face, outline and arrow take theme colours directly, so the box's own ids for these have no
// effect here. The button rectangle passed in is ignored too.
void BrimvaleLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox&)
{
    const auto bounds = juce::Rectangle (width, height).toFloat();
    fillRounded (g, bounds, controlCorner, controlBackground);
    outlineRounded (g, bounds, controlCorner, 0.5f, outline);

    // The arrow's tip sits 14 pixels from the right edge, whatever the width, with each arm
    // reaching 3 to the side.
    const auto x = bounds.getRight() - 14.0f;
    const auto y = bounds.getCentreY();
    g.setColour (textSecondary);
    g.strokePath (chevron ({ x - 3, y - 2 }, { x, y + 2 }, { x + 3, y - 2 }),
                  { 1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
}

// Shares the menu's font, so the chosen text looks the same in the closed box as in its list.
juce::Font BrimvaleLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return getPopupMenuFont();
}

juce::Label* BrimvaleLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // With a label's usual side margins, "+24.0dB" would be cut short in a typeface as wide as Windows'.
    auto* box = LookAndFeel_V4::createSliderTextBox (slider);
    box->setBorderSize (juce::BorderSize (1));
    return box;
}

// Only the plain horizontal style is drawn here. For it, `sliderPos` is an x coordinate within the
// component, not a proportion, so it serves directly as the end of the gold part and the centre of
// the thumb.
void BrimvaleLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style != juce::Slider::LinearHorizontal)
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, 0.0f, 0.0f, style, slider);
        return;
    }

    const auto bounds = juce::Rectangle (x, y, width, height).toFloat();
    const auto track = bounds.withSizeKeepingCentre (bounds.getWidth(), 2.0f);

    fillRounded (g, track, 1.0f, controlRaised);
    fillRounded (g, track.withRight (sliderPos), 1.0f, accentGold);
    // Painted in the gold that the `fillRounded` call above leaves set, so nothing that changes
    // the colour may come between them.
    g.fillEllipse (circle ({ sliderPos, track.getCentreY() }, 5.0f));
}

// Unlike in the linear slider, `sliderPos` is a proportion from 0 to 1, mapped to an angle between
// the two ends.
void BrimvaleLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float startAngle, float endAngle, juce::Slider& slider)
{
    const auto isBig = static_cast<bool> (slider.getProperties()[bigKnob]);
    const auto centre = juce::Rectangle (x, y, width, height).toFloat().getCentre();
    // In a 60 pixel square an ordinary knob gets an arc radius of 26 and a knob radius of 21; a
    // big one gets 29 and 27.
    const auto arcRadius = static_cast<float> (std::min (width, height)) / 2 - (isBig ? 1.0f : 4.0f);
    const auto knobRadius = arcRadius - (isBig ? 2.0f : 5.0f);
    const auto angle = juce::jmap (sliderPos, startAngle, endAngle);
    const auto valueColour = slider.findColour (juce::Slider::thumbColourId);

    // Too little room for a knob: an ordinary one vanishes at 18 pixels or less (9 - 4 - 5 = 0), a
    // big one at 6 or less.
    if (knobRadius <= 0.0f)
        return;

    const auto strokeArc = [&] (float toAngle, juce::Colour colour)
    {
        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, toAngle, true);
        g.setColour (colour);
        g.strokePath (arc, juce::PathStrokeType (2.0f));
    };

    // The full arc goes first as the groove, and the value's arc then covers its beginning.
    strokeArc (endAngle, controlRaised);
    strokeArc (angle, valueColour);

    g.setColour (controlBackground);
    g.fillEllipse (circle (centre, knobRadius));
    g.setColour (outline);
    g.drawEllipse (circle (centre, knobRadius), 0.5f);

    g.setColour (valueColour);
    // The point is measured clockwise from the top, as the arc is, so the dot lines up with the
    // end of the coloured arc.
    g.fillEllipse (circle (centre.getPointOnCircumference (knobRadius - 3.0f, angle), 2.0f));
}
} // namespace brv
