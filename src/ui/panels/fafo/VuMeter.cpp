/*
 * Draws a needle meter with a curved decibel scale and a small lamp that follows held peaks.
 * update() stores the latest switch, level and peak and asks for a repaint; painting only reads
 * that state. The marks, the red arc and the needle share one angle function, so they stay aligned
 * at any size. With the tape off, the face darkens, the needle falls to its resting level and the
 * lamp goes out.
 */
#include "ui/panels/fafo/VuMeter.h"

#include "ui/common/Drawing.h"

namespace brv
{
namespace
{
const juce::Colour litFace { 0xFFE9DFBF }, darkFace { 0xFF6B675C }, frame { 0xFF3A3428 };
const juce::Colour ink { 0xFF2B261D }, redInk { 0xFFC0392B }, needle { 0xFF111111 };
const juce::Colour lampOff { 0xFF4A4438 }, lampAmber { 0xFFFFB020 }, lampRed { 0xFFFF3B2F };

constexpr int ticksToHoldPeak = 12;
constexpr float amberAboveDb = 1.0f, redAboveDb = 10.0f;
constexpr float narrowestFace = 30.0f;

constexpr struct
{
    int db;
    bool numbered;
} marks[] = { { -20, true }, { -10, true }, { -7, true }, { -5, true }, { -3, true }, { -2, false },
              { -1, false }, { 0, true },   { 1, false }, { 2, false }, { 3, true } };

/** In radians, clockwise from upright. The deflection is linear in amplitude, and +3 dB lies at 48 degrees. */
float angleOf (float db)
{
    // At 0 dB the amplitude is 0.708 of that at +3 dB, so the needle stands at 96 * 0.708 - 48,
    // about 20 degrees. The cap of 1.06 is reached near +3.5 dB and stops the needle just under 54
    // degrees, however high the level.
    const auto deflection = std::min (std::pow (10.0f, (db - 3.0f) / 20.0f), 1.06f);
    return juce::degreesToRadians (96.0f * deflection - 48.0f);
}

/** The pivot lies below the face. Distances from it are fractions of the radius. */
struct Dial
{
    // Members initialise in the order of their declaration, and the pivot and radius are worked
    // out from the face, so the face must stay first. For a face 100 high the pivot lies 35 below
    // its bottom edge and the radius is 105.
    explicit Dial (juce::Rectangle<float> faceArea)
        : face (faceArea), pivot (face.getRelativePoint (0.5f, 1.35f)), radius (face.getHeight() * 1.05f)
    {
    }

    juce::Point<float> at (float db, float distance) const
    {
        // JUCE also measures this angle clockwise from upright, so angleOf() fits without
        // conversion.
        return pivot.getPointOnCircumference (radius * distance, angleOf (db));
    }

    void paintScale (juce::Graphics& g) const
    {
        juce::Path redZone;
        redZone.addCentredArc (pivot.x, pivot.y, radius * 0.86f, radius * 0.86f, 0.0f, angleOf (0.0f), angleOf (3.0f),
                               true);
        g.setColour (redInk);
        g.strokePath (redZone, juce::PathStrokeType (3.0f));

        g.setFont (plainFont (std::clamp (face.getHeight() * 0.11f, 7.0f, 10.0f)));

        for (const auto& mark : marks)
        {
            const auto db = static_cast<float> (mark.db);
            g.setColour (mark.db > 0 ? redInk : ink);
            g.drawLine ({ at (db, 0.84f), at (db, 0.92f) }, 1.2f);

            // The last number would otherwise be cut by the edge of the face.
            if (const auto centre = face.reduced (6.0f).getConstrainedPoint (at (db, 0.99f)); mark.numbered)
                g.drawText (juce::String (std::abs (mark.db)),
                            juce::Rectangle<float> (20.0f, 12.0f).withCentre (centre), juce::Justification::centred);
        }

        const juce::Rectangle<float> name { pivot.x - 15.0f, face.getBottom() - face.getHeight() * 0.36f, 30.0f,
                                            14.0f };
        drawTextLine (g, "VU", name.toNearestInt(), boldFont (11.0f), ink);
    }

    juce::Rectangle<float> face;
    juce::Point<float> pivot;
    float radius;
};
} // namespace

VuMeter::VuMeter()
{
    setInterceptsMouseClicks (false, false);
}

void VuMeter::update (bool tapeIsOn, float levelDb, float peakDb)
{
    on = tapeIsOn;
    vuDb = levelDb;

    // A peak that equals or beats the held one restarts the count. If 8 dB is followed by a steady
    // 2 dB, the lamp stays at 8 for twelve updates and drops to 2 on the thirteenth. That lower
    // value starts no new hold, so a still lower one replaces it at the next update.
    if (peakDb >= peakHoldDb)
    {
        peakHoldDb = peakDb;
        peakHoldTicks = ticksToHoldPeak;
    }
    else if (peakHoldTicks > 0)
    {
        --peakHoldTicks;
    }
    else
    {
        peakHoldDb = peakDb;
    }

    repaint();
}

void VuMeter::paint (juce::Graphics& g)
{
    const Dial dial (getLocalBounds().toFloat().reduced (1.0f));

    // The face is inset by 1 on each side, so a meter less than 32 wide stays blank.
    if (dial.face.getWidth() < narrowestFace)
        return;

    fillRounded (g, dial.face, 4.0f, on ? litFace : darkFace);
    g.setColour (frame);
    g.drawRoundedRectangle (dial.face, 4.0f, 1.0f);

    // Comes after the frame, which it would otherwise cut. The needle starts below the face, since
    // 0.3 of the radius does not reach up to the bottom edge, and this clip hides that part.
    g.reduceClipRegion (getLocalBounds().reduced (2));
    dial.paintScale (g);

    const auto db = on ? vuDb : restingDb;
    g.setColour (needle);
    g.drawLine ({ dial.at (db, 0.3f), dial.at (db, 0.95f) }, 1.4f);

    paintLamp (g, dial.face);
}

void VuMeter::paintLamp (juce::Graphics& g, juce::Rectangle<float> face) const
{
    const auto diameter = 2.0f * std::clamp (face.getHeight() * 0.06f, 3.0f, 6.0f);
    const juce::Rectangle<float> lamp { face.getRight() - 6.0f - diameter, face.getY() + 6.0f, diameter, diameter };

    // The limits belong to the lower colour: a held peak of exactly 1 dB leaves the lamp off, and
    // exactly 10 dB is still amber.
    g.setColour (! on || peakHoldDb <= amberAboveDb ? lampOff : peakHoldDb <= redAboveDb ? lampAmber : lampRed);
    g.fillEllipse (lamp);

    const juce::Rectangle<float> name { lamp.getX() - 24.0f, lamp.getCentreY() - 6.0f, 20.0f, 12.0f };
    drawTextLine (g, "SAT", name.toNearestInt(), plainFont (8.5f), ink, juce::Justification::centredRight);
}
} // namespace brv
