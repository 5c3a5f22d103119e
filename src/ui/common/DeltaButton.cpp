/*
 * A timer drives the button: each tick advances the blink, switches the delta parameter off if its
 * section has gone off, and restyles the button through `showState`. The count runs on while the
 * switch is off, so blinking may start in either phase.
 */
#include "ui/common/DeltaButton.h"

#include "core/parameters/Parameters.h"
#include "ui/common/BrimvaleLookAndFeel.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"

namespace brv
{
namespace
{
// With ticks of 50 ms, counts 0 to 9 are 500 ms dim and 10 to 19 are 500 ms bright.
constexpr int ticksPerPhase = 10;

juce::Colour gold (juce::uint8 alpha)
{
    return themeColours::accentGold.withAlpha (alpha);
}
} // namespace

DeltaButton::DeltaButton (Parameters& parametersToUse, ParamId delta, ParamId section, Blink blink)
    : Toggle (utf8 ("Δ")), parameters (parametersToUse), deltaId (delta), sectionId (section),
      dimTextAlpha (blink.dimTextAlpha)
{
    setColoredEdge (*this);
    attachTo (parameters[deltaId]);
    showState();
    startTimer (blink.tickMs);
}

void DeltaButton::timerCallback()
{
    blinkTicks = (blinkTicks + 1) % (2 * ticksPerPhase);

    // Half-way through a load, the section's switch may still be the old one.
    if (parameters.isOn (deltaId) && ! parameters.isOn (sectionId) && ! parameters.isBeingRewritten())
        parameters.set (deltaId, false);

    showState();
}

void DeltaButton::showState()
{
    const auto sectionOn = parameters.isOn (sectionId);
    setEnabled (sectionOn);
    // While the section is off, clicks pass through to whatever lies behind the button.
    setInterceptsMouseClicks (sectionOn, false);

    if (! getToggleState())
        setOnColours (gold (0x40), themeColours::accentGold);
    else if (blinkTicks >= ticksPerPhase)
        setOnColours (gold (0xE6), juce::Colours::white);
    else
        setOnColours (gold (0x0D), gold (dimTextAlpha));
}
} // namespace brv
