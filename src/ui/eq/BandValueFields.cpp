/*
 * Shows a band's frequency and gain in two editable labels and writes typed numbers back. The
 * owner calls showValues() to bring the texts up to date, while a finished edit goes through
 * onTextChange to the parser and then to the parameter.
 */
#include "ui/eq/BandValueFields.h"

#include "core/parameters/Parameters.h"
#include "dsp/filters/EqStyles.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"

namespace brv
{
using namespace themeColours;

namespace
{
juce::Colour gainColour (float gainDb)
{
    // Gains within flatBandDb of zero, limits included, count as flat and are dimmed.
    if (gainDb > flatBandDb)
        return activeGreen.withAlpha (0.9f);

    return gainDb < -flatBandDb ? juce::Colour (0xFFE8943A) : textDim;
}
} // namespace

BandValueFields::BandValueFields (Parameters& parametersToUse, int bandIndex)
    : parameters (parametersToUse), band (bandIndex)
{
    addField (freqLabel, { 0, 0, 52, 32 }, 18.0f);
    addField (gainLabel, { 54, 0, 44, 32 }, 14.0f);
    freqLabel.setComponentID (bandFreqId (band));
    gainLabel.setComponentID (bandGainId (band));
    freqLabel.onTextChange = [this] { freqTyped(); };
    gainLabel.onTextChange = [this] { gainTyped(); };

    // With the usual margins, "+12.5dB" would not fit in a wide typeface.
    gainLabel.setBorderSize ({ 1, 2, 1, 3 });

    // Clicks between the labels fall through to the list behind, so they still reach the row
    // there.
    setInterceptsMouseClicks (false, true);
    setSize (gainLabel.getRight(), gainLabel.getBottom());
}

void BandValueFields::addField (Field& field, juce::Rectangle<int> bounds, float fontHeight)
{
    field.setFont (plainFont (fontHeight));
    field.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    field.setColour (juce::Label::outlineWhenEditingColourId, accentGold);
    field.setColour (juce::TextEditor::textColourId, textPrimary);
    field.setColour (juce::TextEditor::backgroundColourId, controlBackground);
    // A single click opens the editor, and losing the focus keeps the typed text instead of
    // discarding it.
    field.setEditable (true, true, false);
    field.onEditorShow = [this] { juce::NullCheckedInvocation::invoke (onTouched); };
    field.setBounds (bounds);
    addAndMakeVisible (field);
}

void BandValueFields::Field::show (const juce::String& text, juce::Colour colour)
{
    // A refresh must not overwrite what is being typed. Without a notification, showing 1234 Hz as
    // "1.2k" does not run freqTyped(), which would write the rounded text back.
    if (! isBeingEdited())
        setText (text, juce::dontSendNotification);

    setColour (textColourId, colour);
}

void BandValueFields::showValues()
{
    const auto hz = parameters.get (bandFreqId (band));
    const auto gainDb = parameters.get (bandGainId (band));

    freqLabel.show (shortFrequency (hz), parameters.isOn (bandEnabledId (band)) ? textPrimary : textDim);
    gainLabel.show (alwaysSigned (gainDb) + "dB", gainColour (gainDb));
}

void BandValueFields::freqTyped()
{
    // A text without a usable number leaves the parameter alone, and the next showValues() puts
    // the present value back.
    if (const auto number = parseTypedNumber (freqLabel.getText(), TypedUnit::hertz))
        parameters.set (bandFreqId (band), *number);
}

void BandValueFields::gainTyped()
{
    if (const auto number = parseTypedNumber (gainLabel.getText(), TypedUnit::decibels))
        parameters.set (bandGainId (band), *number);
}
} // namespace brv
