/*
 * Places, hit-tests and draws the round handles of the bands and cut filters, and the bubble that
 * describes a band. The two centreOf overloads give a handle's position to the hit tests and to
 * the drawing alike, so what is seen is what is grabbed. Handle supplies the body, tints and label
 * that both kinds share, and drawBandHandles adds the number, the solo ring and the dynamics ring.
 * Nothing is kept between calls: positions come from the scene, and live levels from the
 * processor.
 */
#include "ui/eq/display/Handles.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"
#include "ui/eq/display/EqView.h"
#include "ui/eq/display/Trace.h"

namespace brv
{
using namespace themeColours;

namespace
{
using Point = juce::Point<float>;

// Larger than the biggest body, whose radius is 10, so a near miss still grabs the handle.
constexpr float hitRadius = 14.0f;

Point centreOf (const EqScene& scene, const BandState& band)
{
    // These two types stay on the 0 dB line whatever their gainDb says.
    const auto onZeroLine = band.type == BandType::notch || band.type == BandType::full;
    return { scene.axes.freqToX (band.freqHz), scene.axes.dbToY (onZeroLine ? 0.0f : band.gainDb) };
}

Point centreOf (const EqScene& scene, const CutFilter& filter)
{
    return { scene.axes.freqToX (scene.parameters.get (filter.freqId)), scene.axes.dbToY (0.0f) };
}

// Cuts position and size separately towards zero: an x of 12.9 and a width of 19.9 become 12 and
// 19.
juce::Rectangle<int> truncated (juce::Rectangle<float> area)
{
    return { static_cast<int> (area.getX()), static_cast<int> (area.getY()), static_cast<int> (area.getWidth()),
             static_cast<int> (area.getHeight()) };
}

/** The round body that both kinds of handle have. It is larger while it is selected or grabbed. */
struct Handle
{
    Point centre;
    juce::Colour colour;
    bool prominent;

    float radius() const { return prominent ? 10.0f : 8.0f; }
    juce::Rectangle<float> circle (float r) const { return { centre.x - r, centre.y - r, 2.0f * r, 2.0f * r }; }

    // Takes its own radius rather than the body's, so it serves both for halos around the body and
    // for the dot inside it.
    void tint (juce::Graphics& g, float r, juce::uint8 alpha) const
    {
        g.setColour (withAlpha (colour, alpha));
        g.fillEllipse (circle (r));
    }

    void drawBody (juce::Graphics& g) const
    {
        g.setColour (withAlpha (controlBackground, 0xEB));
        g.fillEllipse (circle (radius()));
        g.setColour (colour);
        g.drawEllipse (circle (radius()), prominent ? 2.0f : 1.2f);
    }

    void drawLabel (juce::Graphics& g, const juce::String& text, float height, juce::uint8 alpha = 0xFF) const
    {
        drawTextLine (g, text, truncated (circle (radius())), plainFont (height), withAlpha (colour, alpha));
    }
};

// Gives the band's place among the listed bands of its zone, counted from 1, not its index. If the
// zone lists 3, 5 and 8, band 5 gets number 2. A band that is not listed would get one more than
// the length of the list.
int bandNumberInZone (const Parameters& parameters, const BandState& band)
{
    const auto listed = listedBands (parameters, band.zone);
    return 1 + static_cast<int> (std::ranges::find (listed, band.index) - listed.begin());
}

void drawRangeHint (juce::Graphics& g, const Handle& handle)
{
    constexpr float corner = 6.0f;
    const juce::Rectangle tag (handle.centre.x - 115.0f, handle.centre.y + handle.radius() + 7.0f, 230.0f, 26.0f);

    // A radial gradient from the centre to a corner, about 116 pixels away. The extra stop at 0.72
    // keeps roughly the middle 83 pixels to each side dark behind the white text, so only the ends
    // brighten.
    juce::ColourGradient shade (withAlpha (juce::Colours::black, 0xD1), tag.getCentre(),
                                withAlpha (juce::Colours::white, 0xB2), tag.getTopLeft(), true);
    shade.addColour (0.72, withAlpha (juce::Colours::black, 0xC7));
    g.setGradientFill (shade);
    g.fillRoundedRectangle (tag, corner);

    g.setColour (withAlpha (juce::Colours::white, 0x99));
    g.drawRoundedRectangle (tag, corner, 1.2f);
    drawTextLine (g, "lower RANGE to grab peaks", truncated (tag), boldFont (15.0f), juce::Colours::white);
}

/** Most of the ring goes to the first few dB, where a band usually works. */
float ringShare (float changeDb)
{
    // Three straight pieces that meet at 3 and 6 dB: 1.5 dB gives 0.275, 4.5 dB gives 0.675 and 9
    // dB gives 0.9. From 12 dB on the ring is full. The sign is dropped here, and the ring's
    // colour shows it instead.
    const auto db = std::min (std::abs (changeDb), 12.0f);

    if (db <= 3.0f)
        return juce::jmap (db, 0.0f, 3.0f, 0.0f, 0.55f);

    return db <= 6.0f ? juce::jmap (db, 3.0f, 6.0f, 0.55f, 0.8f) : juce::jmap (db, 6.0f, 12.0f, 0.8f, 1.0f);
}

void drawDynamicsRing (juce::Graphics& g, const Handle& handle, float changeDb)
{
    // JUCE measures these angles clockwise from the top, so the arc spans 270 degrees, from -135
    // to 135, with its gap at the bottom. A share of 0.5 ends at the top.
    const auto arc = [&] (float share)
    {
        constexpr auto sweep = 1.5f * juce::MathConstants<float>::pi;
        const auto r = handle.radius() + 7.0f;

        juce::Path path;
        path.addCentredArc (handle.centre.x, handle.centre.y, r, r, 0.0f, -0.5f * sweep, (share - 0.5f) * sweep, true);
        return path;
    };

    g.setColour (outline);
    g.strokePath (arc (1.0f), juce::PathStrokeType (1.5f));

    // Changes up to about 0.055 dB stay below this share and leave the grey track bare.
    if (const auto share = ringShare (changeDb); share > 0.01f)
    {
        g.setColour (withAlpha (changeDb < 0.0f ? alertRed : activeGreen, 0xE6));
        g.strokePath (arc (share), roundedStroke (2.0f));
    }

    // This dot does not depend on the change, so it marks the band as dynamic even at rest.
    g.setColour (withAlpha (alertRed, 0xCC));
    g.fillEllipse (handle.centre.x + handle.radius() - 2.0f, handle.centre.y - handle.radius() - 4.0f, 5.0f, 5.0f);
}

void drawNumberedHandle (juce::Graphics& g, const Handle& handle, int number)
{
    // The order matters: halos go under the body, which would otherwise be tinted, then the centre
    // dot goes over it and the number on top.
    const auto selected = handle.prominent;
    handle.tint (g, selected ? 20.0f : 12.0f, 0x14);

    if (selected)
        handle.tint (g, 15.0f, 0x26);

    handle.drawBody (g);

    if (selected)
        handle.tint (g, 3.0f, 0x66);

    handle.drawLabel (g, juce::String (number), 9.5f, selected ? 0xFF : 0xB2);
}
} // namespace

std::optional<int> bandAtPoint (const EqScene& scene, Point point)
{
    // The first hit ends the search, so the order of the bands decides between overlapping
    // handles, not which centre is nearer.
    for (const auto& band : scene.bands)
        if (point.getDistanceFrom (centreOf (scene, band)) <= hitRadius)
            return band.index;

    return std::nullopt;
}

const CutFilter* filterAtPoint (const EqScene& scene, Point point)
{
    // A filter that is switched off has no handle to hit. The pointer returned refers to an
    // element of the constant array, so it stays valid after the scene is gone.
    for (const auto& filter : cutFilters)
        if (scene.parameters.isOn (filter.enabledId) && point.getDistanceFrom (centreOf (scene, filter)) <= hitRadius)
            return &filter;

    return nullptr;
}

void drawBandHandles (juce::Graphics& g, const EqScene& scene, const BrimvaleAudioProcessor& processor,
                      int selectedBand)
{
    for (const auto& band : scene.bands)
    {
        const Handle handle { centreOf (scene, band), bandColour (band.index), band.index == selectedBand };
        drawNumberedHandle (g, handle, bandNumberInZone (scene.parameters, band));

        if (band.solo)
        {
            g.setColour (highlightGold);
            g.drawEllipse (handle.circle (handle.radius() + 3.0f), 1.5f);

            // The hint depends on a live count, so it disappears at the first paint that finds a
            // strong cut.
            if (band.spectral
                && processor.bandEngines[static_cast<std::size_t> (band.index)].strongCutCount.load() == 0)
                drawRangeHint (g, handle);
        }

        // This ring lies 7 pixels outside the body and the solo ring 3, so a band can show both.
        if (band.dynamic)
            drawDynamicsRing (g, handle, liveGainChangeDb (processor, band.index));
    }
}

void drawFilterHandles (juce::Graphics& g, const EqScene& scene, const CutFilter* grabbed)
{
    for (const auto& filter : cutFilters)
    {
        if (! scene.parameters.isOn (filter.enabledId))
            continue;

        // Compares addresses, so grabbed must be a pointer from filterAtPoint and not one to a
        // copy. Null leaves both handles small.
        const Handle handle { centreOf (scene, filter), juce::Colour (filter.argb), &filter == grabbed };
        handle.tint (g, handle.radius() + 4.0f, 0x1A);
        handle.drawBody (g);
        handle.drawLabel (g, filter.label, 8.0f);
    }
}

juce::String dragBubbleText (const BandState& band)
{
    // Hertz are cut to whole numbers, so 999.9 reads "999 Hz", while 1234 reads "1.23 kHz".
    const auto frequency = band.freqHz < 1000.0f ? juce::String (static_cast<int> (band.freqHz)) + " Hz"
                                                 : juce::String (band.freqHz / 1000.0f, 2) + " kHz";

    return frequency + "  " + alwaysSigned (band.gainDb) + " dB  Q " + juce::String (band.q, 2);
}

void drawDragBubble (juce::Graphics& g, const EqAxes& axes, const BandState& band)
{
    constexpr float margin = 4.0f, corner = 4.0f;

    const auto text = dragBubbleText (band);
    const auto font = plainFont (10.0f);
    const auto width = juce::GlyphArrangement::getStringWidth (font, text) + 16.0f;

    // Centres the bubble over the band, 10 pixels clear of its gain level, and holds it inside the
    // right and bottom edges. The max calls below come last, so the left and top margins win when
    // there is no room: a y of -10 becomes 4.
    const auto x = std::min (axes.right() - width - margin, axes.freqToX (band.freqHz) - 0.5f * width);
    const auto y = std::min (static_cast<float> (axes.height - 28), axes.dbToY (band.gainDb) - 30.0f);
    const juce::Rectangle bubble (std::max (margin, x), std::max (margin, y), width, 20.0f);

    fillRounded (g, bubble, corner, withAlpha (controlBackground, 0xEB));
    outlineRounded (g, bubble, corner, 1.0f, withAlpha (bandColour (band.index), 0xCC));
    drawTextLine (g, text, truncated (bubble), font, textPrimary);
}
} // namespace brv
