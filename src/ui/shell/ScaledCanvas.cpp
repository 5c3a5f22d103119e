/*
 * Paints the static background of the window in base pixels: the panel, the EQ area, the header
 * with its captions and, if shown, the strip behind the button row. The coordinates come from the
 * shared layout, so the painting lines up with the controls placed on top.
 */
#include "ui/shell/ScaledCanvas.h"

#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/shell/Layout.h"

namespace brv
{
using namespace themeColours;

namespace
{
void paintHeader (juce::Graphics& g)
{
    using namespace layout;

    fillRect (g, header, panelBackground);
    // Moving the left edge keeps the right one, so this tints x 1104 to 1160, above the meters.
    fillRect (g, header.withLeft (eqDisplay.getRight()), withAlpha (windowBackground, 0x59));
    fillRounded (g, { 4.0f, 6.0f, 3.0f, 40.0f }, 1.5f, withAlpha (accentGold, 0x99));
    fillRect (g, header.withTop (header.getBottom() - 1), outline);

    // For the two gains, the caption takes the half beside the text box: IN spans 964 to 1012, OUT
    // 1036 to 1084.
    const std::pair<const char*, juce::Rectangle<int>> captions[] {
        { "IN", inputTrim.withTrimmedLeft (gainTextBoxWidth).withWidth (gainTextBoxWidth) },
        { "OUT", outputGain.withWidth (gainTextBoxWidth) },
        { "IN", inputMeter },
        { "OUT", outputMeter },
    };

    for (const auto& [text, column] : captions)
        drawTextLine (g, text, column.withY (40).withHeight (10), plainFont (11.0f), textSecondary);
}
} // namespace

ScaledCanvas::ScaledCanvas()
{
    // Nothing behind an opaque component gets painted, so paint has to cover the full bounds, as
    // its fillAll does.
    setOpaque (true);
    setInterceptsMouseClicks (false, true);
    setBounds (layout::window);
}

void ScaledCanvas::setButtonRowShown (bool shown)
{
    if (std::exchange (buttonRowShown, shown) != shown)
        repaint (layout::buttonRow);
}

void ScaledCanvas::paint (juce::Graphics& g)
{
    g.fillAll (panelBackground);
    fillRect (g, layout::eqDisplay, windowBackground);
    fillRect (g, layout::eqDisplay.withX (layout::eqDisplay.getRight()).withWidth (1), outline);

    if (g.clipRegionIntersects (layout::header))
        paintHeader (g);

    if (buttonRowShown)
    {
        fillRect (g, layout::buttonRow, controlBackground);
        fillRect (g, layout::buttonRow.withHeight (1), outline);
    }
}
} // namespace brv
