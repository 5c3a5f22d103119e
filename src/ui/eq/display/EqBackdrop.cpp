/*
 * Renders the background and both grids into an image, and only copies that image until the axes,
 * the labels or the pixel scale change. The helpers work in the display's own coordinates: a
 * transform scales them up to physical pixels on the way into the image, and its inverse brings
 * the image back to size on the way out. The background has to come first, as it covers the whole
 * image.
 */
#include "ui/eq/display/EqBackdrop.h"

#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr float gridStepDb = 3.0f, gridToleranceDb = 0.01f, labelHeight = 11.0f;
constexpr std::array gridFrequenciesHz { 30, 50, 70, 100, 200, 300, 500, 700, 1000, 2000, 3000, 5000, 7000, 10000 };

void paintBackground (juce::Graphics& g, const EqAxes& axes)
{
    g.fillAll (windowBackground);
    g.setGradientFill (juce::ColourGradient::vertical (withAlpha (panelBackground, 0x66), 0.0f, windowBackground,
                                                       static_cast<float> (axes.height)));
    g.fillAll();
    fillRect (g, { 1, axes.height }, outline);
}

void paintDbGrid (juce::Graphics& g, const EqAxes& axes, bool withLabels)
{
    // The steps are summed in floating point, and the tolerance keeps the top line from being lost
    // to rounding. A range of 18 gives 13 lines, from -18 to 18.
    for (auto db = -axes.dbRange; db <= axes.dbRange + gridToleranceDb; db += gridStepDb)
    {
        const auto y = axes.dbToY (db);

        // The sum may miss zero by a little, so the zero line is found within the same tolerance.
        if (std::abs (db) < gridToleranceDb)
        {
            g.setColour (withAlpha (outlineLight, 0x80));
            g.drawLine (0.0f, y, axes.right(), y, 0.8f);
        }
        else
        {
            fillRect (g, { 0, static_cast<int> (y), axes.width, 1 }, withAlpha (outline, 0x59));
        }

        // The top line's label would be cut in half by the edge.
        if (withLabels)
            drawTextLine (g, (db > 0.0f ? "+" : "") + juce::String (static_cast<int> (db)),
                          { axes.width - 32, std::max (static_cast<int> (y - 7.0f), -1), 28, 14 },
                          plainFont (labelHeight), textDim, juce::Justification::right);
    }
}

void paintFrequencyGrid (juce::Graphics& g, const EqAxes& axes)
{
    const auto plotHeight = static_cast<int> (axes.plotHeight());

    for (const auto hz : gridFrequenciesHz)
    {
        const auto x = static_cast<int> (axes.freqToX (static_cast<float> (hz)));
        const auto major = hz == 100 || hz == 1000 || hz == 10000;

        fillRect (g, { x, 0, 1, plotHeight }, major ? withAlpha (outlineLight, 0x66) : withAlpha (outline, 0x40));
        // Entries from 1000 up are whole thousands, so the integer division is exact: 7000 reads
        // 7k. An entry of 1500 would read 1k.
        drawTextLine (g, hz < 1000 ? juce::String (hz) : juce::String (hz / 1000) + "k",
                      { x - 16, plotHeight, 32, EqAxes::labelStripHeight }, plainFont (labelHeight),
                      major ? textSecondary : textDim);
    }
}
} // namespace

void EqBackdrop::paint (juce::Graphics& g, const EqAxes& axes, bool withDbLabels)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // The new look is stored and the old one compared in a single step. A default Look has a pixel
    // scale of 0, which no screen has, so the first paint renders the image.
    if (const Look wanted { axes, withDbLabels, scale }; std::exchange (look, wanted) != wanted)
    {
        // Rounded up so that no part pixel is cut off: a width of 801 at a scale of 1.25 gives
        // 1001.25, and so 1002 pixels.
        const auto size = (juce::Rectangle (axes.width, axes.height).toFloat() * scale).getSmallestIntegerContainer();
        // An image needs at least one pixel each way, even for an empty display. It is not
        // cleared, as the background fills it.
        image = juce::Image (juce::Image::RGB, std::max (size.getWidth(), 1), std::max (size.getHeight(), 1), false);

        juce::Graphics imageGraphics (image);
        imageGraphics.addTransform (juce::AffineTransform::scale (scale));
        paintBackground (imageGraphics, axes);
        paintDbGrid (imageGraphics, axes, withDbLabels);
        paintFrequencyGrid (imageGraphics, axes);
    }

    // The image has the screen's own pixels, so it is copied even where it starts between two of them.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // Images are drawn with the context's current opacity, which an earlier translucent colour may
    // have lowered.
    g.setOpacity (1.0f);
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale));
}
} // namespace brv
