/*
 * Presents the stereo image and stereoize knobs with three listen buttons. The knobs and the on
 * switch work on parameters, whereas the listen buttons write a single mode in the shared
 * monitors. Their lights are derived from that mode by refreshListenButtons(), so at most one is
 * lit, and a regular call to it also picks up changes made elsewhere.
 */
#include "ui/panels/fafo/SpacePage.h"

#include "core/parameters/Parameters.h"
#include "core/path/ListenMonitors.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr int numKnobs = 5, maxKnobWidth = 110;
/** For the knob whose parameter's highest value leaves the whole spectrum to WIDTH. */
KnobText widthLimitText (const juce::RangedAudioParameter& parameter)
{
    const double fullWidthHz = parameter.getNormalisableRange().end;

    // With a range that ends at 20000 Hz, 19999 reads "Full", 1500 reads "1.5 kHz" and 800 reads
    // "800 Hz".
    return { [=] (double hz)
             {
                 if (hz >= fullWidthHz - 1.0)
                     return juce::String ("Full");

                 return hz >= 1000.0 ? withOneDecimal (hz / 1000.0) + " kHz" : asWholeNumber (hz) + " Hz";
             },
             [=] (const juce::String& text)
             {
                 if (text.trim().equalsIgnoreCase ("full"))
                     return fullWidthHz;

                 // A "k" anywhere in the text scales the leading number, so "1.5 kHz" and "1.5k"
                 // both give 1500, while "800" stays 800.
                 return text.getDoubleValue() * (text.containsIgnoreCase ("k") ? 1000.0 : 1.0);
             } };
}
} // namespace

// Pairs each listen button with its mode for both the click handlers and the lights. Its return
// type is deduced, so this definition has to stand above the functions that call it.
auto SpacePage::listenButtons()
{
    return std::array { std::pair { &listenMonoButton, SpaceListenMode::mid },
                        std::pair { &listenSideButton, SpaceListenMode::side },
                        std::pair { &listenDeltaButton, SpaceListenMode::delta } };
}

SpacePage::SpacePage (Parameters& parameters, ListenMonitors& monitorsToUse)
    : FafoSection ("SPACE", Separator::none), monitors (monitorsToUse), onButton (parameters[ids::space_on]),
      widthKnob (parameters[ids::space_width], "WIDTH", "Side level. 100% = untouched, 0% = mono, 200% = side +6 dB"),
      monoHzKnob (parameters[ids::space_mono_hz], "MONO BELOW",
                  "Sums everything below this frequency to mono (side only). Fully left = Off"),
      widthHzKnob (parameters[ids::space_width_hz], "UP TO",
                   "WIDTH fades out above this frequency -- widen the lows and mids, leave the top alone. "
                   "Fully right = Full (whole spectrum)"),
      stereoizeKnob (parameters[ids::space_stz], "AMOUNT",
                     "Builds stereo from the mid -- works on mono sources; the mono fold-down is untouched"),
      sizeKnob (parameters[ids::space_size], "SIZE", "Stereoize diffusion time: tight .. roomy"),
      listenMonoButton ("MONO", "Listen: mono fold-down (L+R)/2 -- same as MID. Monitoring only, never printed"),
      listenSideButton ("SIDE", "Listen: side only (L-R)/2 at its real level. Monitoring only, never printed"),
      listenDeltaButton ("DELTA", "Listen: only what SPACE changes (out minus in), before the dynamics. "
                                  "Silent at neutral. Monitoring only, never printed")
{
    widthKnob.setText (percentText());
    monoHzKnob.setText (hertzOrOffText (parameters[ids::space_mono_hz]));
    widthHzKnob.setText (widthLimitText (parameters[ids::space_width_hz]));
    stereoizeKnob.setText (percentText());
    sizeKnob.setText ({ [] (double ms) { return withOneDecimal (ms) + " ms"; }, {} });
    addAllVisible (*this, { &onButton, &widthKnob, &monoHzKnob, &widthHzKnob, &stereoizeKnob, &sizeKnob });

    for (const auto& [button, mode] : listenButtons())
    {
        // The mode is copied into the lambda because the array it comes from is gone once the loop
        // ends.
        button->onClick = [this, clicked = mode]
        {
            // Clicking the lit button returns to normal listening, and clicking another moves
            // straight to its mode: SIDE while MONO is lit gives side. ListenButton does not
            // toggle itself, so the refresh that follows is what changes the lights.
            monitors.spaceListenMode = monitors.spaceListenMode == clicked ? SpaceListenMode::normal : clicked;
            refreshListenButtons();
        };

        addAndMakeVisible (button);
    }
}

void SpacePage::refreshListenButtons()
{
    // No notification is sent, so updating a light cannot set off the button's click handler.
    for (const auto& [button, mode] : listenButtons())
        button->setToggleState (monitors.spaceListenMode == mode, juce::dontSendNotification);
}

void SpacePage::paint (juce::Graphics& g)
{
    FafoSection::paint (g);

    // The label is 46 wide and starts 50 pixels before the MONO button, which leaves a gap of 4
    // and keeps the two together when the layout moves.
    drawTextLine (g, "LISTEN", listenMonoButton.getBounds().translated (-50, 0).withWidth (46), captionFont(),
                  textSecondary, juce::Justification::centredRight);

    const auto titles = knobRow().translated (0, -16).withHeight (12);
    // The fourth knob's left edge divides the two groups, so the headings and the line follow the
    // knobs that resized() placed: three under IMAGE, two under STEREOIZE.
    const auto split = stereoizeKnob.getX();
    drawTextLine (g, "IMAGE", titles.withRight (split), plainFont (10.0f), textSecondary);
    drawTextLine (g, "STEREOIZE", titles.withLeft (split), plainFont (10.0f), textSecondary);
    fillRect (g, titles.withX (split).withWidth (1).withBottom (getHeight()), outline);
}

void SpacePage::centreIn (juce::Rectangle<int> pageArea)
{
    // Dividing before multiplying keeps the width a multiple of five, so spread() has no
    // remainder: 523 pixels give 5 x 104 = 520, and 700 would give 140 per knob but is capped at 5
    // x 110 = 550.
    setCentredBounds (pageArea, numKnobs * std::min (pageArea.getWidth() / numKnobs, maxKnobWidth));
}

void SpacePage::resized()
{
    auto buttons = buttonRow();
    onButton.setBounds (buttons.removeFromLeft (44).reduced (2, 0));
    // Cut from the right in reverse, so that the buttons read MONO, SIDE, DELTA from left to
    // right.
    listenDeltaButton.setBounds (buttons.removeFromRight (52).reduced (2, 0));
    listenSideButton.setBounds (buttons.removeFromRight (48).reduced (2, 0));
    listenMonoButton.setBounds (buttons.removeFromRight (48).reduced (2, 0));

    spread (knobRow(), { &widthKnob, &monoHzKnob, &widthHzKnob, &stereoizeKnob, &sizeKnob });
}
} // namespace brv
