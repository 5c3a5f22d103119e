/*
 * Builds two filter halves from one class, told apart by their parameter ids, title and accent.
 * Each half binds and places its own controls and repaints when its switch toggles, as its tint
 * and title colour depend on it. The panel supplies the background below them and the lines above.
 */
#include "ui/panels/HPLPPanel.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
using namespace themeColours;

HPLPPanel::FilterHalf::FilterHalf (Parameters& parameters, const FilterIds& filter, const juce::String& title,
                                   juce::Colour accentColour)
    : accent (accentColour), onButton (parameters[filter.enabled], withAlpha (accent, 0x40), accent),
      deltaButton (parameters, filter.delta, filter.enabled, { .dimTextAlpha = 0x0F }),
      slopeBox (parameters[filter.slope], { "6 dB/oct", "12 dB/oct", "18 dB/oct", "24 dB/oct" })
{
    setTitle (title);
    freqKnob.attachTo (parameters[filter.freq]);
    freqKnob.setUnit (TypedUnit::hertz);
    qKnob.attachTo (parameters[filter.q]);
    onButton.onToggled = [this] { repaint(); };

    addAllVisible (*this, { &onButton, &deltaButton, &freqKnob, &qKnob, &slopeBox });
}

void HPLPPanel::FilterHalf::paint (juce::Graphics& g)
{
    const auto on = onButton.getToggleState();

    if (on)
        g.fillAll (withAlpha (accent, 0x08));

    drawTextLine (g, getTitle(), { 0, 4, getWidth(), 14 }, plainFont (11.0f), sectionTitleColour (accent, on));

    const auto captionY = getHeight() - 16;
    const auto font = boldFont (11.5f);
    drawCaption (g, "FREQ", freqKnob, captionY, font);
    drawCaption (g, "Q", qKnob, captionY, font);
    drawCaption (g, "SLOPE", slopeBox, captionY, font);
}

void HPLPPanel::FilterHalf::resized()
{
    const auto knob = panelKnobSize (getHeight());
    // The 240 pixels are the two buttons and the box, 32 + 22 + 130 = 184, and four gaps of 14.
    const auto groupWidth = 2 * knob.width + 240;

    ControlRow row { .x = (getWidth() - groupWidth) / 2, .panelHeight = getHeight(), .gap = 14 };
    row.place (onButton, { 32, panelButtonHeight });
    row.place (deltaButton, { 22, panelButtonHeight });
    row.place (freqKnob, knob);
    row.place (qKnob, knob);
    row.place (slopeBox, { 130, panelButtonHeight });
}

HPLPPanel::HPLPPanel (BrimvaleAudioProcessor& processor)
    : highPass (processor.parameters, { ids::hp_enabled, ids::hp_delta, ids::hp_freq, ids::hp_q, ids::hp_slope },
                "HIGH PASS", activeGreen),
      lowPass (processor.parameters, { ids::lp_enabled, ids::lp_delta, ids::lp_freq, ids::lp_q, ids::lp_slope },
               "LOW PASS", accentGold)
{
    // Being opaque obliges paint to cover the whole area, which its fillAll does.
    setOpaque (true);
    addAllVisible (*this, { &highPass, &lowPass });
}

void HPLPPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelBackground);
}

// The halves cover the top edge and the middle, so lines drawn in paint would lie under their
// tint.
void HPLPPanel::paintOverChildren (juce::Graphics& g)
{
    drawDivider (g, getWidth() / 2, getHeight());
    fillRect (g, getLocalBounds().withHeight (1), outline);
}

void HPLPPanel::resized()
{
    // An odd width leaves one column of background at the right: 601 gives two halves of 300.
    const auto half = getLocalBounds().withWidth (getWidth() / 2);
    highPass.setBounds (half);
    lowPass.setBounds (half.withX (half.getRight()));
}
} // namespace brv
