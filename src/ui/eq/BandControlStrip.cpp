/*
 * Keeps a row of controls in step with one band. bind() points the controls, the Q binding and the
 * follow-ups at the band, and runs again when setBand() changes the index. The timer, the two
 * combo boxes and bind() all lead to refresh(), which reads a new snapshot into `shown`, passes it
 * to the controls and repaints if a painted part differs. Painting works from that snapshot and
 * soloLit, not from the parameters.
 */
#include "ui/eq/BandControlStrip.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/eq/rules/StyleRules.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr int tickMs = 50;
// 1000 / 50 gives 20 ticks, so each phase lasts one second.
constexpr int ticksPerBlinkPhase = 1000 / tickMs;

// A difference in these between two refreshes repaints the whole strip. Gain and frequency are
// left out, so sweeping them does not redraw the background at each tick.
auto paintedPartOf (const BandState& band)
{
    return std::tuple (band.index, band.enabled, band.spectral, band.dynamic, band.type, band.pickedStyle);
}
} // namespace

BandControlStrip::BandControlStrip (BrimvaleAudioProcessor& owner) : processor (owner), parameters (owner.parameters)
{
    // The handlers look up bandIndex when they run, so installing them once serves later bands
    // too.
    installHandlers();
    bind();
    startTimer (tickMs);
}

void BandControlStrip::installHandlers()
{
    controls.typeCombo.onItemChosen = [this]
    {
        claimPickedType (parameters, bandIndex);
        refresh();
    };

    controls.styleCombo.onItemChosen = [this]
    {
        // Item IDs run one above the style values, as a JUCE combo box keeps ID 0 for no
        // selection: ID 1 gives style 0.
        applyBandStyle (parameters, bandIndex, EqStyle { controls.styleCombo.getSelectedId() - 1 });
        refresh();
    };

    controls.mixTargetButton.onClick = [this]
    { toggleSpecTarget (parameters, bandIndex, SpectralReference::tonalBalance); };
    controls.vocalTargetButton.onClick = [this] { toggleSpecTarget (parameters, bandIndex, SpectralReference::vocal); };
    controls.compButton.onClick = [this] { parameters.set (bandDynBoostId (bandIndex), false); };
}

void BandControlStrip::setBand (int band)
{
    // The range test comes first, so a rejected index never reaches bandIndex. Choosing the bound
    // band again rebinds nothing.
    if (juce::isPositiveAndBelow (band, maxBands) && std::exchange (bandIndex, band) != band)
        bind();
}

void BandControlStrip::bind()
{
    controls.bindTo (parameters, bandIndex);
    qBinding.emplace (controls.qKnob, parameters, bandIndex);
    // The mode times have a slot for each band and live in the strip, while the follow-ups are
    // built anew at each bind.
    followUps.emplace (processor, bandIndex, modeTimes[static_cast<std::size_t> (bandIndex)]);
    refresh();
}

void BandControlStrip::timerCallback()
{
    // A hidden strip neither reads parameters nor blinks. visibilityChanged() comes here too, so a
    // strip that reappears catches up at once.
    if (! isShowing())
        return;

    // Runs from 0 to 39. A soloed button is dim for the first 20 ticks and lit for the next 20.
    blinkTicks = (blinkTicks + 1) % (2 * ticksPerBlinkPhase);
    refresh();
}

void BandControlStrip::refresh()
{
    // Right after a change of band, `before` still describes the previous one; the differing index
    // then forces the repaint in the new colour.
    const auto before = std::exchange (shown, BandState::read (parameters, bandIndex));

    // The solo button of a band that is off cannot be clicked, so the solo must not outlast the band.
    if (before.enabled && ! shown.enabled && std::exchange (shown.solo, false))
        parameters.set (bandSoloId (bandIndex), false);

    controls.showState (parameters, shown);
    qBinding->showState (shown);
    showSolo (shown.solo);

    if (paintedPartOf (before) != paintedPartOf (shown))
        repaint();
}

void BandControlStrip::showSolo (bool soloed)
{
    auto& button = controls.soloButton;
    const auto lit = soloed && blinkTicks >= ticksPerBlinkPhase;

    if (lit)
        button.setOnColours (withAlpha (highlightGold, 0xE6), juce::Colours::white);
    else if (soloed)
        button.setOnColours (withAlpha (highlightGold, 0x0D), withAlpha (highlightGold, 0x26));
    else
        button.setOnColours (withAlpha (highlightGold, 0x40), highlightGold);

    // The button's area is enough, with a pixel to spare for the outline that paint() draws at its
    // edge.
    if (std::exchange (soloLit, lit) != lit)
        repaint (button.getBounds().expanded (1));
}

void BandControlStrip::resized()
{
    controls.layOut ({ getWidth(), getHeight() });
}

void BandControlStrip::paint (juce::Graphics& g)
{
    const StripLayout layout { getWidth(), getHeight() };
    const auto bounds = getLocalBounds().toFloat();
    const auto colour = bandColour (bandIndex);

    fillRounded (g, bounds, 6.0f, panelBackground);
    fillRounded (g, bounds.withHeight (3.0f), 1.5f, withAlpha (colour, 0xD9));
    outlineRounded (g, bounds, 6.0f, 0.5f, withAlpha (colour, 0x33));
    paintSections (g, layout);
    controls.drawCaptions (g, layout, shown);

    if (soloLit)
    {
        // Children paint after their parent, so this glow lies behind the button.
        const auto solo = controls.soloButton.getBounds().toFloat();
        fillRounded (g, solo, 4.0f, withAlpha (highlightGold, 0x80));
        outlineRounded (g, solo, 4.0f, 1.5f, highlightGold);
    }
}

void BandControlStrip::paintSections (juce::Graphics& g, const StripLayout& layout) const
{
    const auto colour = bandColour (bandIndex);
    const auto eqX = StripLayout::eqLeft, spectralX = layout.spectralDivider, dynamicsX = layout.dynamicsDivider;
    const auto height = layout.height;

    const auto tint = [&] (bool on, int left, int top, int right, int bottom)
    {
        // A band that is off gets no tint in any section. In a strip too narrow for its sections,
        // the limits keep sizes from going negative.
        if (shown.enabled && on)
            fillRect (g, { left, top, std::max (right - left, 0), std::max (bottom - top, 0) },
                      withAlpha (colour, 0x0F));
    };

    tint (true, eqX, 0, spectralX, height);
    tint (shown.spectral, spectralX + 1, 3, dynamicsX, height - 1);
    tint (shown.dynamic, dynamicsX, 3, layout.width - 1, height - 1);

    for (const auto x : { spectralX, dynamicsX })
        fillRect (g, { x, 6, 1, std::max (height - 12, 0) }, withAlpha (colour, 0x66));

    const auto title = [&] (const char* text, int left, int right)
    {
        drawTextLine (g, text, { left, height - 14, right - left, 12 }, boldFont (10.5f), withAlpha (colour, 0xE6),
                      juce::Justification::left);
    };

    title ("EQ", eqX, spectralX);
    title ("SPECTRAL", spectralX + 3, dynamicsX);
    title ("DYNAMIC", dynamicsX + 3, dynamicsX + 63);
}
} // namespace brv
