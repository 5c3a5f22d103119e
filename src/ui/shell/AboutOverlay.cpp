/*
 * Shows a card of settings over the window, one combo box to a row, and hides it on X or on a
 * press beside the card. The ChoiceBox rows are bound to parameters, while the EQ range and the
 * assistant fade are stored UI settings, read once at construction and matched to items by value.
 * The fade box writes its own setting; a new range only goes out through onDbRangeChanged, and
 * whoever listens has to store it.
 */
#include "ui/shell/AboutOverlay.h"

#include "core/AssistFade.h"
#include "core/parameters/Parameters.h"
#include "ui/common/Colours.h"
#include "ui/common/NumberFormats.h"
#include "ui/shell/OverlayCard.h"
#include "ui/shell/UiSettings.h"
#include "update/MakerSite.h"

#include <span>

namespace brv
{
namespace
{
constexpr std::array fadeChoicesSeconds { 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f };
constexpr int defaultFadeIndex = 2;

template <std::size_t size>
float chosenValue (const juce::ComboBox& box, const std::array<float, size>& values)
{
    // The index is -1 while nothing is selected, and then the first value counts. The items must
    // stand in the same order as the values.
    return values[static_cast<std::size_t> (std::max (0, box.getSelectedItemIndex()))];
}

/** Leaves the selection as it is when no item stands for the value. */
void selectValue (juce::ComboBox& box, std::span<const float> values, float value)
{
    // The tolerance lets a stored number match despite small rounding differences. No notification
    // goes out, so loading a setting does not write it back.
    for (std::size_t index = 0; index < values.size(); ++index)
        if (std::abs (values[index] - value) < 0.01f)
            box.setSelectedItemIndex (static_cast<int> (index), juce::dontSendNotification);
}
} // namespace

AboutOverlay::AboutOverlay (Parameters& parameters)
    : analyzerRangeBox (parameters[ids::analyzer_range], { "60 dB", "90 dB", "120 dB" }),
      analyzerSpeedBox (parameters[ids::analyzer_speed]), preChainOrderBox (parameters[ids::pre_chain_order]),
      masterChainOrderBox (parameters[ids::master_chain_order]), assistStyleBox (parameters[ids::assist_style]),
      // Not with setURL(): assigning a juce::URL passes a null pointer to memcpy.
      siteLink ({}, juce::URL (juce::String (makerSiteBaseUrl).dropLastCharacters (1)))
{
    setUpEqRangeBox();
    setUpAssistFadeBox();

    for (const auto& row : rows)
        addAndMakeVisible (row.box);

    // Has to follow the loop above, which makes every box visible.
    masterChainOrderBox.setVisible (false);
    assistStyleBox.setVisible (false);
    assistFadeBox.setVisible (false);

    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    closeButton.onClick = [this] { setVisible (false); };
    addAndMakeVisible (closeButton);

    siteLink.setButtonText (siteLink.getURL().getDomain());
    siteLink.setColour (juce::HyperlinkButton::textColourId, themeColours::accentGold);
    addAndMakeVisible (siteLink);
}

float AboutOverlay::dbRange() const
{
    return chosenValue (eqRangeBox, dbRangeChoices);
}

void AboutOverlay::setUpEqRangeBox()
{
    // Item ids count from 1, because a combo box keeps 0 for "nothing selected".
    for (const auto db : dbRangeChoices)
        eqRangeBox.addItem (utf8 ("±") + asWholeNumber (db) + " dB", eqRangeBox.getNumItems() + 1);

    eqRangeBox.setTooltip ("EQ display range (vertical zoom)");
    // If the stored range is not among the choices, the box stays blank and dbRange() gives the
    // first choice.
    selectValue (eqRangeBox, dbRangeChoices, readDbRangeFile());
    eqRangeBox.onChange = [this] { juce::NullCheckedInvocation::invoke (onDbRangeChanged, dbRange()); };
}

void AboutOverlay::setUpAssistFadeBox()
{
    for (const auto seconds : fadeChoicesSeconds)
    {
        // The count before adding equals the new item's index, so the third item, 2 seconds, gets
        // the suffix.
        const auto isDefault = assistFadeBox.getNumItems() == defaultFadeIndex;
        assistFadeBox.addItem (juce::String (seconds) + " s" + (isDefault ? " (default)" : ""),
                               assistFadeBox.getNumItems() + 1);
    }

    assistFadeBox.setTooltip ("How long the Assistant result takes to fade up to full volume");
    // Selected first as a fallback: the next line changes it only if the stored time is among the
    // choices.
    assistFadeBox.setSelectedItemIndex (defaultFadeIndex, juce::dontSendNotification);
    selectValue (assistFadeBox, fadeChoicesSeconds, readAssistFadeSeconds());
    assistFadeBox.onChange = [this] { writeAssistFadeSeconds (chosenValue (assistFadeBox, fadeChoicesSeconds)); };
}

void AboutOverlay::paint (juce::Graphics& g)
{
    const auto card = cardBounds();
    const auto left = card.getX() + 20;
    const auto justification = juce::Justification::centredLeft;

    paintOverlayCard (g, card, juce::Colour (0xCC000000));
    logo.drawWithin (g, { left, card.getY() + 10, 460, 196 }, 1.0f);
    fillRect (g, card.reduced (16, 0).withY (siteLink.getBottom() + 8).withHeight (1),
              withAlpha (cardEdgeColour, 0x80));

    // A label takes its height and vertical place from its box, so resized() alone decides where
    // the rows lie.
    for (const auto& [label, box] : rows)
        if (box.isVisible())
            drawTextLine (g, label, box.getBounds().withX (left).withWidth (126), legacyFont (12.0f),
                          themeColours::textSecondary, justification);

    drawTextLine (g, "SETTINGS", { left, card.getY() + 13, 100, 14 }, legacyFont (10.0f), themeColours::textDim,
                  justification);
}

void AboutOverlay::resized()
{
    const auto corner = cardBounds().getPosition();
    closeButton.setBounds (juce::Rectangle (468, 8, 24, 24) + corner);
    siteLink.setBounds (juce::Rectangle (0, 212, 500, 20) + corner);

    // Only visible rows use up a slot, so hidden ones leave no gap: the four shown start 238, 272,
    // 306 and 340 below the card's top. Showing or hiding a row later needs another resized() to
    // close or open its place.
    for (int slot = 0; const auto& row : rows)
        if (row.box.isVisible())
            row.box.setBounds (juce::Rectangle (150, 238 + 34 * slot++, 330, 28) + corner);
}

void AboutOverlay::mouseDown (const juce::MouseEvent& event)
{
    // Presses on the boxes and buttons go to those children, so only the bare card and its
    // surroundings need telling apart here.
    if (! cardBounds().contains (event.getPosition()))
        setVisible (false);
}

void AboutOverlay::visibilityChanged()
{
    // Showing a component does not change its place among its siblings, so it is raised here;
    // false leaves the keyboard focus alone.
    if (isVisible())
        toFront (false);
}
} // namespace brv
