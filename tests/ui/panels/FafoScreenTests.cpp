/*
 * Tests the FAFO screen through its controls: which page shows, where a control sits and which
 * parameter it moves, how texts become values, and how buttons and meters follow the processor.
 * Input comes by mouse, typed text or values stored in the processor's modules; the screen takes
 * up the processor's changes when it is ticked, so such checks follow a tick. Many steps build on
 * the state left by earlier ones. Some checks read single pixels, so moving or recolouring parts
 * of a page changes their numbers.
 */
#include "PanelRig.h"
#include "ui/common/Colours.h"
#include "ui/panels/fafo/FafoScreen.h"

namespace brv::test
{
namespace
{
/** The screen's follow-up to a change of compressor model is driven here, not left to its timer, which could bring
    the new model's record back over a value typed after the change. */
struct FafoRig : PanelRig<FafoScreen, 1104, 188>
{
    FafoRig() { tick(); }

    /** Delivers the processor's follow-up to the change, then the screen's. */
    void setModel (CompressorModel model)
    {
        parameters.set (ids::mcomp_model, model);
        // This comes before the tick so that the screen meets finished values: with threshold and
        // make-up at 0, for example, FET first gets starting values from the processor.
        deliverPendingMessages();
        tick();
    }
};

std::string captionsShown (FafoRig& rig, const juce::Component& within)
{
    juce::StringArray captions;

    for (const auto* knob : findAll<FafoKnob> (within))
        if (rig.shows (*knob))
            captions.add (knob->getTitle());

    return captions.joinIntoString (", ").toStdString();
}
} // namespace

TEST (FafoScreen, ShowsOnePageAndLetsItsOwnerChooseAnother)
{
    FafoRig rig;
    auto& screen = *rig.panel;
    EXPECT_EQ (screen.getTab(), FafoTab::master);

    std::vector<FafoTab> reported;
    screen.onTabChanged = [&] (FafoTab tab)
    {
        reported.push_back (tab);

        // The owner changes the page again from inside the callback. The inner call for pre
        // reports and ends the chain, since pre lies before master, and the outer call for space
        // must not bring its own page back afterwards.
        if (tab >= FafoTab::master)
            screen.setTab (FafoTab::pre);
    };

    const auto pagesShown = [&]
    {
        // Each visible page adds its title, so one that was not hidden would show up as a second
        // pair of brackets.
        juce::String titles;

        for (const auto* page : screen.getChildren())
            if (page->isVisible())
                titles << "[" << page->getTitle() << "]";

        return titles;
    };

    screen.setTab (FafoTab::space);
    EXPECT_EQ (reported, (std::vector { FafoTab::space, FafoTab::pre }));
    EXPECT_EQ (pagesShown(), "[PRE bands will appear here]");
    screenshot (screen, "fafo-pre");

    screen.setTab (FafoTab::post);
    EXPECT_EQ (pagesShown(), "[POST bands will appear here]");
    screenshot (screen, "fafo-post");
}

TEST (FafoScreen, EveryControlOfTheMasterPageIsBound)
{
    FafoRig rig;
    rig.parameters.set (ids::mharm_on, true);
    rig.tickDeltas ({ ids::mh_delta });

    // The rectangles are x, y, width and height. The harmonics knobs are 62 wide and start at 184,
    // so the sixth is at 184 + 5 * 62 = 494; the compressor's are 74 wide and start at 573.
    expectBound (rig, { { ids::mclip_on, { 22, 50, 40, 20 } },
                        { ids::mclip_soft, { 20, 104, 74, 68 } },
                        { ids::mclip_ceiling, { 94, 104, 74, 68 } },
                        { ids::mharm_on, { 186, 42, 40, 18 } },
                        { ids::mh_delta, { 230, 42, 32, 18 } },
                        { ids::mharm_hardclip, { 511, 42, 44, 18 } },
                        { ids::mharm_warmth_filter, { 184, 62, 91, 20 } },
                        { ids::mharm_warmth_ms, { 279, 62, 91, 20 } },
                        { ids::mharm_edge_filter, { 370, 62, 91, 20 } },
                        { ids::mharm_edge_ms, { 465, 62, 91, 20 } },
                        { ids::mharm_warmth, { 184, 104, 62, 68 } },
                        { ids::mharm_warmth_thd, { 246, 104, 62, 68 } },
                        { ids::mharm_balance, { 308, 104, 62, 68 } },
                        { ids::mharm_edge_thd, { 370, 104, 62, 68 } },
                        { ids::mharm_edge, { 432, 104, 62, 68 } },
                        { ids::mharm_mix, { 494, 104, 62, 68 } },
                        { ids::mcomp_on, { 575, 44, 40, 16 } },
                        { ids::mcomp_model, { 679, 62, 100, 20 } },
                        { ids::mcomp_thr, { 573, 104, 74, 68 } },
                        { ids::mcomp_schp, { 647, 104, 74, 68 } },
                        { ids::mcomp_makeup, { 721, 104, 74, 68 } },
                        { ids::mlim_on, { 904, 50, 40, 20 } },
                        { ids::mlim_ceiling, { 902, 104, 73, 68 } },
                        { ids::mlim_thresh, { 975, 104, 73, 68 } } });
    EXPECT_FALSE (rig.shows (rig.control (ids::mlim_tp)));

    rig.click ("MORE");
    // MORE lays the compressor's knobs out from x 184 in steps of 76, over the place of the
    // harmonics. MIX is the eighth, at 184 + 7 * 76 = 716. By the order of the captions, the
    // places at 564 and 640 belong to SC HP and MAKEUP.
    expectBound (rig, { { ids::mcomp_on, { 575, 44, 40, 16 } },
                        { ids::mcomp_thr, { 184, 104, 76, 68 } },
                        { ids::mcomp_ratio, { 260, 104, 76, 68 } },
                        { ids::mcomp_atk, { 336, 104, 76, 68 } },
                        { ids::mcomp_rel, { 412, 104, 76, 68 } },
                        { ids::mcomp_knee, { 488, 104, 76, 68 } },
                        { ids::mcomp_mix, { 716, 104, 76, 68 } } });

    // Dual has its own knobs in the compact places, even though MORE was clicked before.
    rig.parameters.set (ids::mcomp_model, CompressorModel::dual);
    expectBound (rig, { { ids::mcomp_low, { 573, 104, 74, 68 } },
                        { ids::mcomp_high, { 647, 104, 74, 68 } },
                        { ids::mcomp_output, { 721, 104, 74, 68 } } });
}

TEST (FafoScreen, EveryControlOfTheSpaceAndTapePagesIsBound)
{
    FafoRig rig;
    rig.panel->setTab (FafoTab::space);
    expectBound (rig, { { ids::space_on, { 279, 50, 40, 20 } },
                        { ids::space_width, { 277, 104, 110, 68 } },
                        { ids::space_mono_hz, { 387, 104, 110, 68 } },
                        { ids::space_width_hz, { 497, 104, 110, 68 } },
                        { ids::space_stz, { 607, 104, 110, 68 } },
                        { ids::space_size, { 717, 104, 110, 68 } } });

    rig.panel->setTab (FafoTab::tape);
    // From 423 on, the page is divided into places 110 wide. The speed box takes the second, 533
    // to 643, with 10 left free on each side.
    expectBound (rig, { { ids::tape_on, { 243, 50, 40, 20 } },
                        { ids::tape_auto, { 761, 50, 48, 20 } },
                        { ids::tape_drive, { 423, 104, 110, 68 } },
                        { ids::tape_speed, { 543, 127, 90, 22 } },
                        { ids::tape_depth, { 643, 104, 110, 68 } },
                        { ids::tape_mix, { 753, 104, 110, 68 } } });
}

TEST (FafoScreen, SpecialTextsGoBothWays)
{
    FafoRig rig;
    // A row holds a value, the text shown for it and, if given, another text that must lead to the
    // same value. One step below the lowest frequency stands for Off: 29 is Off where 30 is 30 Hz,
    // and 19 is Off where 20 is 20 Hz.
    expectTextsBothWays (rig, { { ids::mcomp_thr, 8.0f, "8.0" },
                                { ids::mcomp_schp, 29.0f, "Off", " OFF " },
                                { ids::mcomp_schp, 30.0f, "30 Hz" },
                                { ids::mclip_soft, 20.0f, "20 %" },
                                { ids::space_width, 150.0f, "150 %" },
                                { ids::space_width_hz, 20000.0f, "Full", "full" },
                                { ids::space_width_hz, 1500.0f, "1.5 kHz", "1.5K" },
                                { ids::space_width_hz, 800.0f, "800 Hz" },
                                { ids::space_mono_hz, 19.0f, "Off" },
                                { ids::space_mono_hz, 20.0f, "20 Hz" },
                                { ids::space_size, 7.5f, "7.5 ms" },
                                { ids::tape_drive, 3.0f, "+3.0 dB" },
                                { ids::tape_drive, 0.0f, "0.0 dB" },
                                { ids::tape_drive, -2.5f, "-2.5 dB" } });

    // A threshold other than 0 keeps the processor from giving FET its starting values.
    rig.parameters.set (ids::mcomp_thr, 1.0f);
    rig.setModel (CompressorModel::fet);
    // Under FET the texts are dial marks, not units. OUTPUT runs backwards: 24 reads 0, and 9
    // reads (24 - 9) * 2 = 30. INPUT reads 40 at a depth of 8, and the release mark 4 is 505 ms.
    expectTextsBothWays (rig, { { ids::mcomp_thr, 8.0f, "40.0" },
                                { ids::mcomp_makeup, 24.0f, "0.0" },
                                { ids::mcomp_makeup, 9.0f, "30.0" },
                                { ids::mcomp_atk, 0.1f, "1.0" },
                                { ids::mcomp_atk, 33.4f, "3.0" },
                                { ids::mcomp_rel, 1000.0f, "7.0" },
                                { ids::mcomp_rel, 505.0f, "4.0" } });
}

TEST (FafoScreen, AKnobTakesTheUnitThatItShowsOrItsCaptionStandsForAndNoOther)
{
    FafoRig rig;
    constexpr auto unchanged = std::nullopt;

    const auto expectTyped = [&] (ParamId id, const char* text, std::optional<float> value)
    {
        SCOPED_TRACE (id.text() + " " + text);
        // Read just before typing, because a refused text must leave the value that the row before
        // it set, not the default.
        const auto before = rig.parameters.get (id);
        rig.type (id, text);
        EXPECT_NEAR (rig.parameters.get (id), value.value_or (before), 0.001f);
    };

    // A refused row types another number than the one in place. If the knob took the 300 from "300
    // Hz" and ignored the unit, the release would move away from 200 and the row would fail.
    const std::tuple<ParamId, const char*, std::optional<float>> cases[] {
        { ids::mcomp_thr, "12 dB", 12.0f },        { ids::mcomp_thr, "2k", unchanged },
        { ids::mcomp_rel, "200 ms", 200.0f },      { ids::mcomp_rel, "300 Hz", unchanged },
        { ids::mcomp_schp, "100 Hz", 100.0f },     { ids::mcomp_schp, "120 dB", unchanged },
        { ids::mclip_soft, "20 %", 20.0f },        { ids::mclip_soft, "30 dB", unchanged },
        { ids::tape_drive, "3 dB", 3.0f },         { ids::tape_drive, "4k", unchanged },
        { ids::space_width_hz, "2k", 2000.0f },    { ids::mlim_ceiling, "-1 dB", -1.0f },
        { ids::mlim_ceiling, "-2 ms", unchanged },
    };

    for (const auto& [id, text, value] : cases)
        expectTyped (id, text, value);

    // The FET model's dials read the marks of its front panel.
    rig.setModel (CompressorModel::fet);
    // The same knob took "12 dB" in the table, but as an FET dial it has no unit to accept.
    expectTyped (ids::mcomp_thr, "-3 dB", unchanged);
    expectTyped (ids::mcomp_thr, "40", 8.0f);
}

TEST (FafoScreen, NoTextBoxTakesWhatIsNotAFiniteNumber)
{
    FafoRig rig;
    const auto before = settingsOf (rig.processor);

    // Some of these begin like a text that is taken, such as "1k2" and "Off5", so a valid
    // beginning must not be enough. "1e99" is a number, but too large for a float.
    for (auto* knob : findAll<juce::Slider> (*rig.panel))
        for (const auto* text : { "nan", "inf", " -INF", "+nan", "1e99", "1k2", "loud", "Off5", "12 parsecs" })
            typeInto (*knob, text);

    EXPECT_EQ (settingsOf (rig.processor), before);
    EXPECT_EQ (rig.textOf (ids::tape_drive), "-6.0 dB");
}

TEST (FafoScreen, TheModelAndMoreChooseTheCompressorsKnobs)
{
    FafoRig rig;
    const auto& column = find<CompressorColumn> (*rig.panel);
    auto& modelBox = rig.control<juce::ComboBox> (ids::mcomp_model);
    EXPECT_EQ (captionsShown (rig, column), "THRESH, SC HP, MAKEUP");

    rig.click ("MORE");
    EXPECT_EQ (captionsShown (rig, column), "THRESH, RATIO, ATTACK, RELEASE, KNEE, SC HP, MAKEUP, MIX");

    choose (modelBox, "FET");
    EXPECT_EQ (captionsShown (rig, column), "INPUT, RATIO, ATTACK, RELEASE, SC HP, OUTPUT, MIX");
    EXPECT_FALSE (rig.shows (rig.button ("WOW")));
    screenshot (*rig.panel, "fafo-master-fet-more");

    choose (modelBox, "Dual");
    EXPECT_EQ (captionsShown (rig, column), "LOW, HIGH, OUTPUT");
    EXPECT_TRUE (rig.shows (rig.button ("WOW")));
    EXPECT_FALSE (rig.shows (rig.button ("LESS")) || rig.shows (rig.button ("CAL")));
}

TEST (FafoScreen, ReportsWhenTheUserTurnsAwayFromTheHarmonics)
{
    FafoRig rig;
    int reports = 0;
    rig.panel->onBackgroundClick = [&] { ++reports; };

    // x 300 lies among the harmonics' controls, which reach from 184 to 556, so this click does
    // not count as turning away, and neither does the first one on their switch.
    rig.mouse->click ({ 300.0f, 92.0f });
    rig.click (ids::mharm_on);
    EXPECT_EQ (reports, 0);

    rig.parameters.set (ids::mh_delta, true);
    // x 100 is on the clipper's side. This click makes the first report, and the second click on
    // the harmonics' switch makes the other.
    rig.mouse->click ({ 100.0f, 92.0f });
    rig.click (ids::mharm_on);
    EXPECT_EQ (reports, 2);
    rig.tickDeltas ({ ids::mh_delta });
    EXPECT_FALSE (rig.parameters.isOn (ids::mh_delta));

    rig.panel->setTab (FafoTab::pre);
    rig.mouse->click ({ 100.0f, 92.0f });
    EXPECT_EQ (reports, 2);
}

TEST (FafoScreen, WowGivesTheHarmonicsBackAfterReopeningAndInAnotherOpenWindow)
{
    FafoRig rig;

    // These are normalised values from 0.30 to 0.41, which give WOW something distinct to
    // overwrite and to bring back.
    for (const auto id : { ids::mharm_warmth, ids::mharm_edge, ids::mharm_warmth_thd, ids::mharm_edge_thd,
                           ids::mharm_balance, ids::mharm_warmth_filter, ids::mharm_edge_ms })
        rig.parameters[id].setValueNotifyingHost (0.3f + 0.01f * static_cast<float> (id.index % 12));

    const auto before = settingsOf (rig.processor);

    rig.click ("WOW");
    auto expected = before;

    // WOW may write these parameters and nothing else, as the whole maps are compared for
    // equality. legalValue turns each number into one that the parameter can hold.
    for (const auto& [id, value] : std::map<ParamId, float> { { ids::mharm_on, 1.0f },
                                                              { ids::mharm_warmth, 0.14f },
                                                              { ids::mharm_edge, 0.45f },
                                                              { ids::mharm_warmth_thd, 0.67f },
                                                              { ids::mharm_edge_thd, 1.0f },
                                                              { ids::mharm_balance, 0.7f },
                                                              { ids::mharm_hardclip, 1.0f },
                                                              { ids::mharm_warmth_filter, 1.0f },
                                                              { ids::mharm_edge_filter, 4.0f },
                                                              { ids::mharm_warmth_ms, 1.0f },
                                                              { ids::mharm_edge_ms, 2.0f } })
        expected[id.text().toStdString()] = rig.parameters.legalValue (id, value);

    EXPECT_EQ (settingsOf (rig.processor), expected);
    EXPECT_EQ (rig.control<juce::Button> (ids::mharm_hardclip).getButtonText(), "HARD");

    // Neither screen below has seen the click: one gets the saved state in another processor, the
    // other is reopened on the same one. The old values must therefore come with the processor's
    // state and not from a member of the screen.
    FafoRig other;
    loadChunk (other.processor, saveChunk (rig.processor));
    other.tick();
    rig.reopen();

    for (auto* window : { &rig, &other })
    {
        EXPECT_TRUE (window->button ("WOW").getToggleState());
        window->click ("WOW");
        EXPECT_EQ (settingsOf (window->processor), before);
    }
}

TEST (FafoScreen, ListenButtonsShowAndSetTheProcessorsModes)
{
    FafoRig rig;
    auto& monitors = rig.processor.monitors;
    rig.panel->setTab (FafoTab::space);

    // The rows run in order on one screen: MONO, then SIDE takes its place, SIDE again goes back
    // to normal, and DELTA starts from there.
    for (const auto& [text, mode] : { std::pair { "MONO", SpaceListenMode::mid },
                                      { "SIDE", SpaceListenMode::side },
                                      { "SIDE", SpaceListenMode::normal },
                                      { "DELTA", SpaceListenMode::delta } })
    {
        rig.click (text);
        EXPECT_EQ (monitors.spaceListenMode, mode);
        EXPECT_EQ (rig.button ("MONO").getToggleState(), mode == SpaceListenMode::mid);
        EXPECT_EQ (rig.button (text).getToggleState(), mode != SpaceListenMode::normal);
    }

    screenshot (*rig.panel, "fafo-space");
    // Both pages have a button called DELTA. This reference is taken while the space page shows;
    // after the change of tab the same search finds the tape page's button.
    auto& spaceDelta = rig.button ("DELTA");

    rig.panel->setTab (FafoTab::tape);
    rig.click ("DELTA");
    EXPECT_TRUE (monitors.tapeListen && rig.button ("DELTA").getToggleState());

    // These are changed without the buttons, so the tick has to bring both in line, the one on the
    // hidden page as well.
    monitors.spaceListenMode = SpaceListenMode::normal;
    monitors.tapeListen = false;
    rig.tick();
    EXPECT_FALSE (spaceDelta.getToggleState() || rig.button ("DELTA").getToggleState());
}

TEST (FafoScreen, MasterMetersShowTheModulesAndAClickResetsTheHeldLift)
{
    FafoRig rig;
    rig.parameters.set (ids::mcomp_model, CompressorModel::dual);
    rig.processor.masterComp.gainReductionDb.store (-3.0f);
    rig.processor.masterComp.liftDb.store (6.0f);

    for (const auto& [db, colour] : { std::pair { 2.9f, themeColours::activeGreen },
                                      { 3.1f, themeColours::accentGold },
                                      { 10.5f, themeColours::alertRed } })
    {
        rig.processor.masterLimiter.gainReductionDb.store (db);
        rig.tick (30);
        EXPECT_EQ (screenshot (*rig.panel, "fafo-master-dual").getPixelAt (1060, 55), colour) << db;
    }

    // The bars are 122 high from y 42: 3 dB fills 0.55 of that, and 6 dB 0.8.
    const auto image = screenshot (*rig.panel, "fafo-master-dual");
    // 0.55 * 122 = 67.1, measured from the top since this bar hangs down: 66 is inside it and 68
    // is outside.
    EXPECT_EQ (image.getPixelAt (860, 42 + 66), themeColours::alertRed);
    EXPECT_EQ (image.getPixelAt (860, 42 + 68), themeColours::controlBackground);
    // The lift bar grows from the bottom, at 42 + 122 = 164. 0.8 * 122 = 97.6, so 97 above the
    // bottom is inside it and 99 is outside.
    EXPECT_EQ (image.getPixelAt (835, 164 - 97), themeColours::activeGreen);
    EXPECT_EQ (image.getPixelAt (835, 164 - 99), themeColours::controlBackground);

    const auto heldNumber = [&]
    {
        // The number is compared as a picture: equal pixels give equal PNG bytes. This tells that
        // it changed, not what it reads.
        const auto number = rig.panel->createComponentSnapshot ({ 802, 168, 36, 14 });
        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (number, png);
        return png.getMemoryBlock();
    };

    const auto atSixDb = heldNumber();
    rig.processor.masterComp.liftDb.store (0.0f);
    // The lift has been gone for 60 ticks and the number still stands, until the click on the bar
    // resets it.
    rig.tick (60);
    EXPECT_TRUE (heldNumber() == atSixDb);

    rig.mouse->click ({ 835.0f, 100.0f });
    EXPECT_FALSE (heldNumber() == atSixDb);
}

TEST (FafoScreen, TheSatLampHoldsATapePeakForTwelveTicks)
{
    FafoRig rig;
    auto& tape = rig.processor.tape;
    rig.panel->setTab (FafoTab::tape);
    const auto lamp = [&] (const char* name) { return screenshot (*rig.panel, name).getPixelAt (398, 91).getARGB(); };

    // A peak must not light the lamp while the tape is off.
    tape.peakDriveDb = 11.0f;
    rig.tick();
    EXPECT_EQ (lamp ("fafo-tape-off"), 0xFF4A4438);

    rig.click (ids::tape_on);
    tape.levelDb.store (-3.0f);
    tape.autoGainReadoutDb.store (1.5f);
    // The peak of 11 was set once, before the tape was switched on, and still shows red after
    // these twelve ticks.
    rig.tick (12);
    EXPECT_EQ (lamp ("fafo-tape"), 0xFFFF3B2F);

    tape.peakDriveDb = 2.0f;
    // The next tick ends the hold, and the lamp takes the colour for a peak of 2.
    rig.tick();
    EXPECT_EQ (lamp ("fafo-tape"), 0xFFFFB020);
}
} // namespace brv::test
