/*
 * Drives the strip of controls for one band as a user would, by clicks, drags, typing and menu
 * picks, and as a host would, by setting parameters from another thread. Nearly every step goes
 * through expectChanges, which is given the full list of parameters that the step may change, so
 * side effects on other parameters count as failures. An empty list means that nothing may change.
 * Steps within a test build on each other, so their order matters. Where a test sets parameters
 * directly, it calls tick() to let the strip catch up before it looks at the controls.
 */
#include "ui/eq/BandControlStrip.h"
#include "ui/eq/EqTestTools.h"

#include <thread>

namespace brv::test
{
namespace
{
constexpr int band = 2;

// Shows the strip on a stage with one band selected. The scale enlarges the strip, and positions
// must then go through the stage to land on the same control.
struct BandStrip : testing::Test
{
    explicit BandStrip (float scale = 1.0f) : stage (processor, 1104, 160, scale)
    {
        stage.show();
        strip.setBand (band);
        // Clears what the setup has queued, so that it does not mix with the first step of a test.
        deliverPendingMessages();
    }

    FineSlider& knob (const char* tooltip) const { return findWithTooltip<FineSlider> (strip, tooltip); }
    juce::Button& button (const char* text) const { return findButton (strip, text); }

    void expectClick (const char* text, const Settings& changes)
    {
        SCOPED_TRACE (text);
        expectChanges (parameters, changes, [&] { mouse.click (button (text)); });
    }

    // Finds the box by one of its items, so the caller need not know which box holds it.
    void expectPick (const char* item, const Settings& changes)
    {
        SCOPED_TRACE (item);
        auto& box = findBoxWithItem (strip, item);

        const auto pick = [&]
        {
            // A style box is opened by a mouse click on its arrow, and other boxes directly.
            dynamic_cast<StyleComboBox*> (&box) != nullptr ? stage.clickArrowOf (box) : box.showPopup();
            pickMenuItem (item);
        };

        expectChanges (parameters, changes, pick);
    }

    // Joined at once, so the value is set on return. What the change triggers on the message
    // thread still has to be delivered.
    void automate (ParamId id, float value)
    {
        std::thread ([&] { parameters.set (id, value); }).join();
    }

    /** The strip catches up with the parameters when it appears, as it does on each tick. */
    void tick()
    {
        // Hidden first, because showing a component that is already visible does nothing.
        strip.setVisible (false);
        strip.setVisible (true);
    }

    // Adds the three compressor times to the other expected changes. For example, times (8, 1, 50,
    // { { dyn, true } }) expects four changes: the switch, a ratio of 8, an attack of 1 ms and a
    // release of 50 ms.
    static Settings times (float ratio, float attackMs, float releaseMs, Settings others = {})
    {
        others.insert (
            others.end(),
            { { bandRatioId (band), ratio }, { bandAttackId (band), attackMs }, { bandReleaseId (band), releaseMs } });
        return others;
    }

    BrimvaleAudioProcessor processor;
    Parameters& parameters = processor.parameters;
    Stage<BandControlStrip> stage;
    BandControlStrip& strip = stage.subject;
    Mouse& mouse = stage.mouse;
    // Members are initialised in the order of declaration, so this lookup must stay below the
    // stage and the strip that it searches.
    FineSlider& qKnob = knob ("Q / Bandwidth");
};

struct ScaledBandStrip : BandStrip, testing::WithParamInterface<float>
{
    ScaledBandStrip() : BandStrip (GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P (AtScale, ScaledBandStrip, testing::Values (1.0f, 1.5f));
} // namespace

TEST_F (BandStrip, EachKnobEditsItsParameterOfTheSelectedBand)
{
    // Each row has the knob's left edge, the parameter it must edit and the value to type.
    const std::tuple<int, IndexedParamId, float> knobs[] {
        { 163, bandFreqId, 440.0f },    { 225, bandGainId, -12.5f },     { 287, bandQId, 2.5f },
        { 441, bandSpecDepthId, 7.0f }, { 503, bandSpecSharpId, 3.0f },  { 565, bandSpecSelId, 4.0f },
        { 627, bandSpectDensId, 0.8f }, { 791, bandThreshId, -24.0f },   { 853, bandRatioId, 6.0f },
        { 915, bandAttackId, 33.0f },   { 977, bandReleaseId, 1200.0f }, { 1039, bandDynMakeupId, 5.0f }
    };

    setAll (parameters, { { bandSpectralId (7), true }, { bandDynOnId (7), true }, { bandCompModelId (7), 2 } });
    // Showing another band must only read its parameters.
    expectChanges (parameters, {}, [&] { strip.setBand (7); });

    for (const auto& row : knobs)
    {
        // The knobs share one row and size, and differ only in x. Frequency at 163 ends at 225,
        // where Gain begins. The match is exact, so a change of layout needs new numbers in the
        // table.
        const auto bounds = juce::Rectangle (std::get<0> (row), 34, 62, 78);
        const auto value = std::get<2> (row);
        auto& slider = find<FineSlider> (strip, [&] (FineSlider& each) { return each.getBounds() == bounds; });

        expectChanges (parameters, { { std::get<1> (row) (7), value } },
                       [&]
                       {
                           // The number comes first, so that the two texts after it would show up
                           // as a further change if the knob took them.
                           for (const auto& text : { juce::String (value), juce::String ("nan"), juce::String ("inf") })
                               typeInto (slider, text);
                       });
    }

    expectClick ("SC", { { bandSidechainId (7), true } });
    expectPick ("Side", { { bandMsModeId (7), ChannelMode::side } });
    screenshot (strip, "band-strip-all-on");
}

TEST_F (BandStrip, AKnobTakesATypedNumberWithItsUnitAndNothingElse)
{
    constexpr auto unchanged = std::nullopt;
    const auto freq = bandFreqId (band), gain = bandGainId (band), cut = bandSpecDepthId (band);

    // Each text after the one before. A depth is typed as the cut that it shows.
    const std::tuple<const char*, ParamId, const char*, std::optional<float>> cases[] {
        { "Frequency", freq, "1.5k", 1500.0f },
        { "Frequency", freq, "1k2", unchanged },
        { "Frequency", freq, "2 kHz", 2000.0f },
        { "Frequency", freq, "700 hz", 700.0f },
        { "Frequency", freq, "loud", unchanged },
        { "Frequency", freq, "", unchanged },
        { "Gain (dB)", gain, "-6 dB", -6.0f },
        { "Gain (dB)", gain, "+3dB", 3.0f },
        { "Gain (dB)", gain, "3 dB more", unchanged },
        { "Gain (dB)", gain, "1e1", unchanged },
        { "Gain (dB)", gain, "2k", unchanged },
        { "Frequency", freq, "-3 dB", unchanged },
        { "Threshold (dBFS)", bandThreshId (band), "700 Hz", unchanged },
        { "Attack (ms)", bandAttackId (band), "20 ms", 20.0f },
        { "Attack (ms)", bandAttackId (band), "1k", unchanged },
        { "Q / Bandwidth", bandQId (band), "2.5", 2.5f },
        { "Q / Bandwidth", bandQId (band), "Q 2", unchanged },
        { "Most SPEC may cut at any frequency (dB)", cut, "-9 dB", 9.0f },
        { "Most SPEC may cut at any frequency (dB)", cut, "nine", unchanged },
    };

    for (const auto& [tooltip, id, text, value] : cases)
    {
        SCOPED_TRACE (text);
        auto& slider = knob (tooltip);

        // A band is dynamic or spectral, not both: switching one on switches the other off.
        parameters.set (id == cut ? bandSpectralId (band) : bandDynOnId (band), true);
        // The strip must know of the new mode before the text is typed, since it offers only the
        // knobs that apply.
        deliverPendingMessages();
        tick();

        expectChanges (parameters, value ? Settings { { id, *value } } : Settings {},
                       [&, text = text] { typeInto (slider, text); });
        // Whether the text was taken or refused, the label must end up showing the knob's value in
        // its own format and not what was typed.
        EXPECT_EQ (find<juce::Label> (slider).getText(), slider.getTextFromValue (slider.getValue()));
    }
}

TEST_P (ScaledBandStrip, ShiftMakesAKnobFine)
{
    const auto centre = mouse.centreOf (knob ("Gain"));

    // The stage scales the distance, so the same drag gives 3.6 dB at both scales.
    expectChanges (parameters, { { bandGainId (band), 3.6f } },
                   [&] { mouse.drag (centre, centre + stage.at (0, -200), shift); });
    expectChanges (parameters, { { bandGainId (band), 9.0f } }, [&] { mouse.wheel (centre, 1.0f); });
    // One wheel step went from 3.6 to 9.0, a rise of 5.4. With shift it is 0.5. The double click
    // then resets the gain to 0.
    expectChanges (parameters, { { bandGainId (band), 9.5f } }, [&] { mouse.wheel (centre, 1.0f, shift); });
    expectChanges (parameters, { { bandGainId (band), 0.0f } }, [&] { mouse.doubleClick (centre); });
}

TEST_F (BandStrip, TheQKnobShowsTheStylesQUntilItIsTurned)
{
    const auto centre = mouse.centreOf (qKnob);
    setAll (parameters, { { ids::global_eq_style, EqStyle::british }, { bandGainId (band), 12 } });

    // Displaying the Q of the style must not write it into the band's parameter. The knob is
    // dimmed as a sign that the value is not the band's own.
    expectChanges (parameters, {}, [&] { tick(); });
    EXPECT_LT (qKnob.getAlpha(), 0.5f);
    EXPECT_NEAR (qKnob.getValue(), 0.25, 0.001);

    // The drag starts from the 0.25 on display and adds 0.99, which gives 1.24. It also sets the
    // override, which makes the Q the band's own.
    expectChanges (parameters, { { bandQOverrideId (band), true }, { bandQId (band), 1.24f } },
                   [&] { mouse.drag (centre, centre.translated (0, -200), shift); });
    // Ends the override and leaves the parameter at the style's Q instead of a fixed default.
    expectChanges (parameters, { { bandQOverrideId (band), false }, { bandQId (band), 0.25f } },
                   [&] { mouse.doubleClick (centre); });

    // A Q set while the British style is in force appears on the knob once the style is clean.
    setAll (parameters, { { bandQId (band), 4 } });
    tick();
    parameters.set (ids::global_eq_style, EqStyle::clean);
    tick();
    EXPECT_NEAR (qKnob.getValue(), 4.0, 0.001);
}

TEST_F (BandStrip, ANotchTurnsTheQKnobIntoItsWidth)
{
    expectPick ("Notch", { { bandTypeId (band), BandType::notch }, { bandTypeOverrideId (band), true } });
    EXPECT_NEAR (qKnob.getValue(), 13.3, 0.001);
    screenshot (strip, "band-strip-notch");

    // The knob now counts in widths while the parameter still holds a Q: a typed 25 is stored as
    // 5.05.
    expectChanges (parameters, { { bandQId (band), 5.05f } }, [&] { typeInto (qKnob, "25"); });
    expectChanges (parameters, {}, [&] { typeInto (qKnob, "nan"); });

    // Each type differs from the one before, beginning with the notch picked above, so every pass
    // really makes a change.
    for (const auto type : { BandType::bell, BandType::notch, BandType::autoQ })
    {
        const auto maximum = type == BandType::notch ? 40.0 : 10.0;

        // Only the type may change. The knob gets a new range, but that must not move the stored
        // Q.
        expectChanges (parameters, { { bandTypeId (band), type } },
                       [&]
                       {
                           automate (bandTypeId (band), static_cast<float> (type));
                           deliverPendingMessages();
                           tick();
                       });
        EXPECT_EQ (qKnob.getMaximum(), maximum);
    }

    // The last type was no notch, so the typed number is the Q itself again.
    expectChanges (parameters, { { bandQId (band), 2 } }, [&] { typeInto (qKnob, "2"); });
}

TEST_F (BandStrip, PicksApplyTheTypeAndStyleRules)
{
    // The pick reaches beyond its own band: band 3 becomes a bell when band 2 becomes a high
    // shelf.
    expectPick ("Hi Shelf", { { bandTypeId (band), BandType::highShelf },
                              { bandTypeOverrideId (band), true },
                              { bandTypeId (3), BandType::bell } });
    // Types and styles share one box. Picking a style also puts the type back to automatic and
    // drops the override, so the box goes on to show Auto-Q and not the style.
    expectPick (
        "Hybrid",
        { { bandEqStyleId (band), 7 }, { bandTypeId (band), BandType::autoQ }, { bandTypeOverrideId (band), false } });
    EXPECT_EQ (findBoxWithItem (strip, "Hybrid").getText(), "Auto-Q");

    // The box must own up to a Full band in the main EQ, or picking Bell would find nothing to change.
    expectPick ("Full", { { bandTypeId (band), BandType::full }, { bandTypeOverrideId (band), true } });
    expectPick ("Bell", { { bandTypeId (band), BandType::bell } });

    setAll (parameters, { { bandRoutingId (band), Zone::preEq }, { bandTypeId (band), BandType::full } });
    // The 1.0f is the main EQ as a plain parameter value. A Full band that is moved there from the
    // pre EQ turns into a bell, even when automation moves it.
    expectChanges (parameters, { { bandRoutingId (band), Zone::mainEq }, { bandTypeId (band), BandType::bell } },
                   [&] { automate (bandRoutingId (band), 1.0f); });
}

TEST_F (BandStrip, SpecAndDynExcludeEachOtherAndKeepTheirTimes)
{
    const auto spec = bandSpectralId (band), dyn = bandDynOnId (band);

    // DYN gets the times 8, 1 and 50, and SPEC gets 3, 40 and 900. The first switch to SPEC
    // changes no times, as it has none of its own yet. The switch back to DYN must restore the
    // first set.
    expectClick ("DYN", { { dyn, true } });
    setAll (parameters, times (8, 1, 50));
    expectClick ("SPEC", { { spec, true }, { dyn, false } });
    setAll (parameters, times (3, 40, 900));
    expectClick ("DYN", times (8, 1, 50, { { spec, false }, { dyn, true } }));

    // Visiting another band must not lose the times remembered for this one.
    strip.setBand (0);
    strip.setBand (band);
    expectChanges (parameters, times (3, 40, 900, { { spec, true }, { dyn, false } }), [&] { automate (spec, 1.0f); });
    // Switching a mode off leaves its times in the parameters. They change only when the other
    // mode comes on.
    expectClick ("SPEC", { { spec, false } });
    expectClick ("DYN", times (8, 1, 50, { { dyn, true } }));
}

TEST_F (BandStrip, ACompressorModelBringsItsTimes)
{
    const auto model = bandCompModelId (band);

    // Neighbouring rows differ in ratio, attack and release, so all three show up as changes each
    // time. The last model is set by automation, which must bring the times just as a pick does.
    expectPick ("FET", times (4, 0.5f, 60, { { model, 1 } }));
    expectPick ("Opto", times (3, 15, 80, { { model, 2 } }));
    expectPick ("VCA", times (4, 3, 100, { { model, 3 } }));
    expectPick ("Vari-Mu", times (2.5f, 30, 250, { { model, 4 } }));
    expectChanges (parameters, times (2, 10, 100, { { model, 0 } }), [&] { automate (model, 0.0f); });
}

TEST_F (BandStrip, ButtonsThatShowAChoice)
{
    // Without SPEC the target buttons do nothing.
    expectClick ("MIX TARGET", {});
    parameters.set (bandSpectralId (band), true);
    tick();

    expectClick ("MIX TARGET", { { bandSpecTargetId (band), 1 } });
    expectClick ("VOCAL TARGET", { { bandSpecTargetId (band), 2 } });
    // The buttons take their lit state from the parameter, so the strip has to catch up before
    // they are checked. A click on the lit one clears the choice to 0.
    tick();
    EXPECT_TRUE (button ("VOCAL TARGET").getToggleState() && ! button ("MIX TARGET").getToggleState());
    expectClick ("VOCAL TARGET", { { bandSpecTargetId (band), 0 } });

    // Both buttons show one parameter, so exactly one of them is lit.
    expectClick ("BOOST", { { bandDynBoostId (band), true } });
    EXPECT_FALSE (button ("COMP").getToggleState());
    expectClick ("COMP", { { bandDynBoostId (band), false } });
    EXPECT_TRUE (button ("COMP").getToggleState() && ! button ("BOOST").getToggleState());
}

TEST_F (BandStrip, OffersOnlyTheKnobsThatApply)
{
    // The names are the first words of the tooltips, so "Q / Bandwidth" counts as Q. A notch
    // renames the Gain and Q knobs and has no Makeup, while a Full band offers Makeup even when it
    // is not dynamic.
    const std::tuple<BandType, bool, const char*> cases[] {
        { BandType::bell, false, "Frequency Gain Q" },
        { BandType::bell, true, "Frequency Gain Q Threshold Ratio Attack Release Makeup" },
        { BandType::notch, true, "Frequency Notch Notch Threshold Ratio Attack Release" },
        { BandType::full, false, "Frequency Makeup" },
    };

    for (const auto& [type, dynamic, expected] : cases)
    {
        setAll (parameters, { { bandTypeId (band), type }, { bandDynOnId (band), dynamic } });
        tick();
        juce::StringArray offered;

        for (auto* slider : findAll<FineSlider> (strip))
            if (slider->isVisible() && slider->isEnabled())
                offered.add (slider->getTooltip().initialSectionNotContaining (" "));

        EXPECT_EQ (offered.joinIntoString (" "), expected);
    }
}

TEST_F (BandStrip, ASoloBlinksAndEndsWithItsBand)
{
    expectClick ("S", { { bandSoloId (band), true } });

    const auto isLit = [&]
    { return button ("S").findColour (juce::TextButton::textColourOnId) == juce::Colours::white; };
    // The blink is lit for one half of each cycle of its ticks.
    for (int ticks = 0; ticks < 40 && ! isLit(); ++ticks)
        tick();

    ASSERT_TRUE (isLit());
    screenshot (strip, "band-strip-solo");

    // Switching the band off must clear its solo parameter as well as the light. The solo button
    // then has no effect until the band is on again.
    mouse.click (button ("ON"));
    tick();
    EXPECT_FALSE (parameters.isOn (bandSoloId (band)) || isLit());
    expectClick ("S", {});
    expectClick ("OFF", { { bandEnabledId (band), true } });
}
} // namespace brv::test
