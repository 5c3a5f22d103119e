/*
 * Sets up, places, binds and refreshes the strip's controls for the band it shows. Two tables list
 * the buttons and knobs with their parameters, and the methods loop over them, so a control added
 * there is set up and bound with the rest. The constructor fills the boxes, bindTo ties the
 * controls to a band, and showState then sets what follows from that band's state: what is
 * enabled, dimmed or selected. The Q knob and the style box are not attached here, since what they
 * show may differ from the stored value.
 */
#include "ui/eq/strip/StripControls.h"

#include "core/parameters/Parameters.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/eq/rules/ModeRules.h"
#include "ui/eq/rules/StyleRules.h"

namespace brv
{
using namespace themeColours;

namespace
{
using Controls = StripControls;
using enum StripSection;

constexpr float unusedAlpha = 0.3f, styleDecidedAlpha = 0.45f, fullBandAlpha = 0.25f;

// Runs at compile time, so an id that leads outside the table stops the build. The view points
// into the table itself.
template <std::size_t size>
consteval std::string_view choicesIn (const std::array<tables::Row, size>& rows, std::string_view id)
{
    return rows[static_cast<std::size_t> (rowOf (rows, id))].choices;
}

/** A choice parameter's items, in the order of its values. */
juce::StringArray itemsOf (std::string_view choices)
{
    return juce::StringArray::fromTokens (juce::String (choices.data(), choices.size()), "|", {});
}

struct ButtonRow
{
    Toggle Controls::*button;

    /** Empty for a button that shows a state and leaves the click to its handler. */
    std::optional<IndexedParamId> id {};
};

// The rows without an id are driven by code: the two target buttons share one parameter, and
// compButton mirrors boostButton.
constexpr auto buttonRows = std::to_array<ButtonRow> ({
    { &Controls::enableButton, bandEnabledId },
    { &Controls::soloButton, bandSoloId },
    { &Controls::sidechainButton, bandSidechainId },
    { &Controls::specButton, bandSpectralId },
    { &Controls::tiltButton, bandSpectTiltId },
    { &Controls::mixTargetButton },
    { &Controls::vocalTargetButton },
    { &Controls::dynButton, bandDynOnId },
    { &Controls::compButton },
    { &Controls::boostButton, bandDynBoostId },
});

struct KnobRow
{
    FineSlider Controls::*knob;
    IndexedParamId id;
    StripSection section;
    // Place within the section, from 0. A knob without one is hidden and gets no bounds or
    // caption, but is still bound.
    std::optional<int> column;
    const char* caption;
    const char* tooltip;

    /** What may be typed after a number, since the knobs show bare numbers. */
    TypedUnit unit = TypedUnit::none;
};

constexpr auto hidden = std::nullopt;

constexpr auto knobRows = std::to_array<KnobRow> ({
    { &Controls::freqKnob, bandFreqId, eq, 0, "FREQ", "Frequency", TypedUnit::hertz },
    { &Controls::gainKnob, bandGainId, eq, 1, "GAIN", "Gain / Slope / Depth", TypedUnit::decibels },
    { &Controls::qKnob, bandQId, eq, 2, "Q", "Q / Bandwidth" },

    { &Controls::specDepthKnob, bandSpecDepthId, spectral, 0, "CUT", "Most SPEC may cut at any frequency (dB)",
      TypedUnit::decibels },
    { &Controls::specSharpKnob, bandSpecSharpId, spectral, 1, "SPEED",
      "Left: slow, broad build-ups. Right: fast, narrow resonances" },
    { &Controls::specSelKnob, bandSpecSelId, spectral, 2, "RANGE",
      "How far a frequency must stick out before SPEC cuts it (dB)", TypedUnit::decibels },
    { &Controls::spectDensKnob, bandSpectDensId, spectral, 3, "WIDTH",
      "Left: full range. Right: narrow, around the band frequency" },
    { &Controls::specAtkKnob, bandSpecAtkId, spectral, hidden, "", "SPEC attack (ms)", TypedUnit::milliseconds },
    { &Controls::specRelKnob, bandSpecRelId, spectral, hidden, "", "SPEC release (ms)", TypedUnit::milliseconds },
    { &Controls::specTiltDbKnob, bandSpecTiltDbId, spectral, hidden, "",
      "Right: highs are caught more easily. Left: lows (dB/oct)", TypedUnit::decibels },

    { &Controls::threshKnob, bandThreshId, dynamics, 0, "THRESH", "Threshold (dBFS)", TypedUnit::decibels },
    { &Controls::ratioKnob, bandRatioId, dynamics, 1, "RATIO", "Ratio", TypedUnit::ratio },
    { &Controls::attackKnob, bandAttackId, dynamics, 2, "ATTACK", "Attack (ms)", TypedUnit::milliseconds },
    { &Controls::releaseKnob, bandReleaseId, dynamics, 3, "RELEASE", "Release (ms)", TypedUnit::milliseconds },
    { &Controls::dynMakeupKnob, bandDynMakeupId, dynamics, 4, "MAKEUP", "Makeup gain for a Full-band comp (dB)",
      TypedUnit::decibels },
    { &Controls::dynRangeKnob, bandDynRangeId, dynamics, hidden, "", "Dynamic Range (dB)", TypedUnit::decibels },
    { &Controls::lookaheadKnob, bandLookaheadId, dynamics, hidden, "", "Lookahead (ms)", TypedUnit::milliseconds },
});

// The row's own caption holds except for a notch's gain and for the Q in the Tube style, where a
// low shelf's knob shows the depth of its dip and a bell has a name of its own.
const char* captionOf (const KnobRow& row, const BandState& band)
{
    if (row.knob == &Controls::gainKnob && band.type == BandType::notch)
        return "DEPTH";

    if (row.knob == &Controls::qKnob && band.pickedStyle == EqStyle::tube)
    {
        if (band.type == BandType::lowShelf)
            return "ATTEN";

        if (band.type == BandType::bell)
            return "BW";
    }

    return row.caption;
}

// Disables and dims together. Controls that are to look dim but still work have their alpha set
// directly instead.
void setUsable (juce::Component& control, bool usable, float alphaIfNot = unusedAlpha)
{
    control.setEnabled (usable);
    control.setAlpha (usable ? 1.0f : alphaIfNot);
}

// Box items are numbered from 1, as JUCE keeps 0 for no selection: the choice with value 0 has id
// 1.
template <typename Choice>
constexpr int itemId (Choice choice)
{
    return static_cast<int> (choice) + 1;
}
} // namespace

StripControls::StripControls (juce::Component& strip)
{
    for (const auto& row : buttonRows)
    {
        (this->*row.button).setClickingTogglesState (row.id.has_value());

        if (row.button != &Controls::tiltButton)
            strip.addAndMakeVisible (this->*row.button);
    }

    enableButton.setStateTexts ("OFF", "ON");
    mixTargetButton.setTooltip ("SPEC compares the spectrum with the Tonal Balance target picked in the main menu");
    vocalTargetButton.setTooltip ("SPEC compares the spectrum with a built-in finished-vocal target");

    // Starts on and from then on shows the opposite of boostButton. The change is silent, so it
    // does not pass for a click.
    compButton.setToggleState (true, juce::dontSendNotification);
    boostButton.onToggled = [this]
    { compButton.setToggleState (! boostButton.getToggleState(), juce::dontSendNotification); };

    setUpBoxes (strip);

    for (const auto& row : knobRows)
    {
        auto& knob = this->*row.knob;
        knob.setTooltip (row.tooltip);
        knob.setUnit (row.unit);
        knob.setVisible (row.column.has_value());
        // Keeps the visibility set above, where addAndMakeVisible would bring the hidden knobs up.
        strip.addChildComponent (knob);
    }
}

void StripControls::setUpBoxes (juce::Component& strip)
{
    const auto add = [&] (juce::ComboBox& box, const juce::StringArray& items, const juce::String& tooltip = {})
    {
        // Ids run from 1 in the order of the items, which must therefore match the order of the
        // parameter's values.
        box.addItemList (items, 1);
        box.setTooltip (tooltip);
        strip.addAndMakeVisible (box);
    };

    // Shorter than the type parameter's own names, to fit the box.
    add (typeCombo, { "Bell", "Hi Shelf", "Lo Shelf", "Notch", "Full", "Auto-Q" });
    add (msModeCombo, itemsOf (choicesIn (tables::bandRows, "_msmode")));

    // The style numbers, without the band's own choice of following the global style.
    add (styleCombo, itemsOf (choicesIn (tables::globalRows, "global_eq_style")), "EQ character for this band");
    add (zoneCombo, itemsOf (choicesIn (tables::bandRows, "_routing")),
         "Signal-chain zone for this band: Pre / Std / Post");
    add (compModelCombo, itemsOf (choicesIn (tables::bandRows, "_compmodel")),
         "Compressor type: Standard / FET / Opto / VCA / Vari-Mu");

    compModelCombo.setColour (juce::ComboBox::textColourId, textPrimary);
    // Must follow the call to add, which makes the box visible. Though hidden, it is still
    // attached to the band's zone in bindTo.
    zoneCombo.setVisible (false);
}

void StripControls::layOut (const StripLayout& layout)
{
    for (int row = 0; auto* button : { &enableButton, &soloButton, &sidechainButton })
        button->setBounds (layout.button (3, row++, 32));

    typeCombo.setBounds (layout.box (0));
    msModeCombo.setBounds (layout.box (1));
    styleCombo.setBounds (layout.box (2));

    for (int row = 0; auto* button : { &specButton, &mixTargetButton, &vocalTargetButton })
        button->setBounds (layout.button (layout.spectralDivider + 4, row++, 82));

    const auto dynamicsX = layout.dynamicsDivider + 4;
    dynButton.setBounds (layout.button (dynamicsX, 0, 28));
    compModelCombo.setBounds (layout.button (dynamicsX, 1, 92).withHeight (20));
    compButton.setBounds (layout.button (dynamicsX, 1, 44).translated (0, 22));
    // Measured from compButton, which must have its bounds by now.
    boostButton.setBounds (compButton.getBounds().translated (47, 0));

    for (const auto& row : knobRows)
        if (row.column)
            (this->*row.knob).setBounds (layout.knob (row.section, *row.column));
}

void StripControls::bindTo (Parameters& parameters, int band)
{
    const auto colour = bandColour (band);

    for (const auto& row : buttonRows)
    {
        auto& button = this->*row.button;

        // Some versions of the framework do not let a disabled button change its state.
        button.setEnabled (true);

        if (row.id)
            button.attachTo (parameters[(*row.id) (band)]);

        if (&button != &soloButton)
        {
            button.setOnColours (withAlpha (colour, 0x40), colour);
            button.setColour (Toggle::textColourOffId, withAlpha (colour, 0x80));
        }
    }

    for (const auto& row : knobRows)
    {
        auto& knob = this->*row.knob;
        knob.setColour (juce::Slider::thumbColourId, colour);

        // QKnobBinding ties this one, as a notch's width or a style's Q needs more than a plain
        // attachment.
        if (&knob != &qKnob)
            knob.attachTo (parameters[row.id (band)]);
    }

    // The old attachments must go before the new ones are made, or a box would be tied to two
    // bands at once. styleCombo gets none: its selection comes from showEqState.
    boxAttachments.clear();
    boxAttachments.emplace_back (parameters[bandTypeId (band)], typeCombo);
    boxAttachments.emplace_back (parameters[bandMsModeId (band)], msModeCombo);
    boxAttachments.emplace_back (parameters[bandRoutingId (band)], zoneCombo);
    boxAttachments.emplace_back (parameters[bandCompModelId (band)], compModelCombo);

    showSpecTarget (parameters, band);
}

void StripControls::showState (const Parameters& parameters, const BandState& band)
{
    soloButton.setEnabled (band.enabled);
    // While the band is off, clicks pass through to what lies behind the button.
    soloButton.setInterceptsMouseClicks (band.enabled, false);
    showEqState (band);

    for (auto* button : { &tiltButton, &mixTargetButton, &vocalTargetButton })
        setUsable (*button, band.spectral);

    // With SPEC off the buttons have just been disabled and might not take a new state, so they
    // keep the one they had.
    if (band.spectral)
        showSpecTarget (parameters, band.index);

    // Only dimmed, not disabled, so the model and the boost can still be chosen while DYN is off.
    compModelCombo.setAlpha (band.dynamic ? 1.0f : unusedAlpha);
    compButton.setAlpha (compModelCombo.getAlpha());
    boostButton.setAlpha (compModelCombo.getAlpha());

    // EQ rows match no branch, as showEqState has dealt with them already. The rest follow their
    // section's switch, apart from the two named first.
    for (const auto& row : knobRows)
    {
        // A Full band can use the makeup with DYN off. Other bands need DYN on and a type that
        // adds make-up gain.
        if (row.knob == &Controls::dynMakeupKnob)
            setUsable (dynMakeupKnob, band.type == BandType::full || (band.dynamic && addsMakeUpGain (band.type)));
        else if (row.knob == &Controls::lookaheadKnob)
            setUsable (lookaheadKnob, false); // bound, but left to the host
        else if (row.section != eq)
            setUsable (this->*row.knob, row.section == spectral ? band.spectral : band.dynamic);
    }
}

void StripControls::showEqState (const BandState& band)
{
    const auto notch = band.type == BandType::notch, full = band.type == BandType::full;

    // Agrees with fitTypeToZone, which turns a Full band in the main EQ into a bell. The id is the
    // choice's value plus one, so Full's place in the box must match its value in BandType.
    typeCombo.setItemEnabled (itemId (BandType::full), band.zone != Zone::mainEq);
    typeCombo.setAlpha (styleDecidesType (band) ? styleDecidedAlpha : 1.0f);
    // Silent, so that showing a style does not count as picking one. Hybrid on an Auto-Q band
    // appears as Auto-Q.
    styleCombo.setSelectedId (itemId (shownStyle (band)), juce::dontSendNotification);

    gainKnob.setTooltip (notch ? "Notch Depth (dB)" : "Gain (dB)");
    setUsable (gainKnob, ! full, fullBandAlpha);

    qKnob.setTooltip (notch ? "Notch Width Q 10-40" : "Q / Bandwidth");
    qKnob.setEnabled (! full);
    // Dimming by the style leaves the knob enabled, as turning it can take the Q over. Full is
    // tested first: 0.25 for a Full band, 0.45 where the style decides, 1 otherwise.
    qKnob.setAlpha (full ? fullBandAlpha : styleDecidesQ (band) ? styleDecidedAlpha : 1.0f);
}

void StripControls::showSpecTarget (const Parameters& parameters, int band)
{
    // Two buttons show one parameter, so at most one is lit. With SpectralReference::neighbours,
    // which toggleSpecTarget falls back to, both are off.
    const auto target = parameters.getChoice<SpectralReference> (bandSpecTargetId (band));
    mixTargetButton.setToggleState (target == SpectralReference::tonalBalance, juce::dontSendNotification);
    vocalTargetButton.setToggleState (target == SpectralReference::vocal, juce::dontSendNotification);
}

void StripControls::drawCaptions (juce::Graphics& g, const StripLayout& layout, const BandState& band) const
{
    for (int row = 0; const auto* caption : { "TYPE", "M/S", "STYLE" })
        drawTextLine (g, caption, layout.box (row++).translated (-6, -10).withHeight (10), boldFont (9.5f),
                      textPrimary);

    // The horizontal place and width come from the knob's bounds, so layOut must have run. The
    // vertical place depends on the strip's height alone, which keeps the captions in one row.
    for (const auto& row : knobRows)
        if (row.column)
            drawTextLine (g, captionOf (row, band),
                          (this->*row.knob).getBounds().withY (layout.height - 30).withHeight (16), boldFont (11.5f),
                          textSecondary);
}
} // namespace brv
