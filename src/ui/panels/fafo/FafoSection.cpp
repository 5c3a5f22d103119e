/*
 * Supplies the shared look and geometry of the FAFO blocks. A section draws its own title and,
 * below its knobs, their component titles as captions, so subclasses mainly create controls and
 * place them. They do so in resized() with the row helpers, which measure from the section's
 * current bounds.
 */
#include "ui/panels/fafo/FafoSection.h"

#include "ui/common/BrimvaleLookAndFeel.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
using namespace themeColours;

FafoKnob::FafoKnob (juce::RangedAudioParameter& parameter, const juce::String& caption, const juce::String& tip)
    : Knob (50, 13)
{
    setBigKnob (*this);
    setTitle (caption);
    setTooltip (tip);
    attachTo (parameter);
}

FafoSwitch::FafoSwitch (juce::RangedAudioParameter& parameter)
    : SectionSwitch (parameter, activeGreen.withAlpha (0.3f), activeGreen)
{
}

ListenButton::ListenButton (const juce::String& text, const juce::String& tip) : Toggle (text)
{
    // The owner sets the lit state itself, so a click must not flip it first.
    setClickingTogglesState (false);
    setOnColours (accentGold.withAlpha (0.3f), accentGold);
    setTooltip (tip);
}

FafoSection::FafoSection (const juce::String& title, Separator separatorToDraw) : separator (separatorToDraw)
{
    setTitle (title);
    // The section ignores clicks itself, but its child controls still receive them.
    setInterceptsMouseClicks (false, true);
}

void FafoSection::paint (juce::Graphics& g)
{
    drawTextLine (g, getTitle(), rowAt (0, 16), plainFont (11.0f), accentGold);

    if (separator == Separator::left)
        fillRect (g, getLocalBounds().withWidth (1), outline);

    const auto font = captionFont();

    // The cast picks out the knobs, so other children such as switches get no caption, and hiding
    // a knob hides its caption too.
    for (const auto* child : getChildren())
        if (child->isVisible() && dynamic_cast<const FafoKnob*> (child) != nullptr)
            drawCaption (g, child->getTitle(), *child, child->getBottom() - 2, font);
}

KnobText FafoSection::percentText()
{
    return { [] (double percent) { return asWholeNumber (percent) + " %"; }, {} };
}

KnobText FafoSection::hertzOrOffText (const juce::RangedAudioParameter& parameter)
{
    const double offHz = parameter.getNormalisableRange().start;

    // With a range that starts at 20 Hz, 20.4 reads "Off" and 30 reads "30 Hz". Typing "off" in
    // any case gives 20 again.
    return { [offHz] (double hz) { return hz < offHz + 0.5 ? "Off" : asWholeNumber (hz) + " Hz"; },
             [offHz] (const juce::String& text)
             { return text.trim().equalsIgnoreCase ("off") ? offHz : text.getDoubleValue(); } };
}

juce::Font FafoSection::captionFont()
{
    return plainFont (9.5f);
}

void FafoSection::setCentredBounds (juce::Rectangle<int> pageArea, int width)
{
    setBounds (pageArea.withX (pageArea.getCentreX() - width / 2).withWidth (width));
}

juce::Rectangle<int> FafoSection::rowAt (int y, int height) const
{
    // removeFromTop() takes no more than is left, so in a section 30 high, rowAt (20, 20) is 10
    // high.
    auto area = getLocalBounds();
    area.removeFromTop (y);
    return area.removeFromTop (height);
}

void FafoSection::spread (juce::Rectangle<int> row, std::initializer_list<FafoKnob*> knobs)
{
    // The list must not be empty, as its size is the divisor. The division drops the remainder:
    // six knobs in 304 pixels get 50 each, and 4 pixels stay free on the right.
    const auto width = row.getWidth() / static_cast<int> (knobs.size());

    for (auto* knob : knobs)
        knob->setBounds (row.removeFromLeft (width));
}

void FafoSection::drawReading (juce::Graphics& g, float db, int centreX) const
{
    constexpr int width = 42;
    drawTextLine (g, withOneDecimal (db), { centreX - width / 2, getHeight() - 18, width, 14 }, plainFont (13.0f),
                  textPrimary);
}
} // namespace brv
