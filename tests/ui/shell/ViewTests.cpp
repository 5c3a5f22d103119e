/*
 * Checks which panels the lower area shows and which band the controls edit, as views, zones and
 * bands are switched, added and removed. Views condenses the visible parts into short strings such
 * as "strip 100", so one comparison covers both the panels and the lit buttons. Selection is
 * checked through the parameter that a knob is tied to, not through colours. Bands are numbered
 * from 0 across the three zones together, so removing one can renumber others in another zone.
 */
#include "WindowFixture.h"
#include "ui/common/NumberFormats.h"
#include "ui/shell/BandLabels.h"
#include "ui/shell/ZoneRules.h"

namespace brv::test
{
namespace
{
using testing::ElementsAre;

struct Views : WindowFixture
{
    /** What is shown of the lower area, and which of the row's buttons are lit. */
    juce::String shown() const
    {
        // The order here fixes the order of the words in the result, and the lit buttons follow
        // after them. The FAFO screen counts only together with its zone strip.
        const std::pair<const char*, bool> parts[] { { "fafo", shows<FafoScreen>() && shows<ZoneStrip>() },
                                                     { "strip", shows<BandControlStrip>() },
                                                     { "filters", shows<HPLPPanel>() },
                                                     { "gate", shows<GatePanel>() },
                                                     { "harmonics", shows<InputHarmPanel>() } };
        juce::StringArray words;

        for (const auto& [name, isShown] : parts)
            if (isShown)
                words.add (name);

        for (const auto* tab : findAll<TabButton> (window()))
            if (isShownIn (window(), *tab) && tab->getToggleState())
                words.add (tab->getButtonText());

        return words.joinIntoString (" ");
    }

    juce::String tabs() const
    {
        juce::StringArray labels;

        for (const auto* tab : findAll<TabButton> (part<BandTabs>()))
            labels.add (tab->getButtonText());

        return labels.joinIntoString (" ");
    }

    const ZoneStrip::Content& zoneStrip() const { return part<ZoneStrip>().getContent(); }

    bool stripEdits (int band) const
    {
        // A knob carries the id of its parameter as its component ID. Exactly one knob with this
        // band's frequency id means that the strip is tied to this band.
        return std::ranges::count (findAll<Knob> (part<BandControlStrip>()), bandFreqId (band).text(),
                                   &Knob::getComponentID)
               == 1;
    }
};
} // namespace

TEST (BandLabels, ChangeToKilohertzAfterRounding)
{
    // 999.6 rounds to 1000 and so must change its unit. Choosing the unit before rounding would
    // give "1000" instead of "1.0k".
    for (const auto& [hz, label] : { std::pair { 999.4f, "999" }, { 999.6f, "1.0k" }, { 12490.0f, "12.5k" } })
        EXPECT_EQ (frequencyLabel (hz), label);

    // The band list cuts the hertz off where the tabs round them.
    EXPECT_EQ (shortFrequency (999.6f), "999");
    // 1.05 is cut to 1.0, not rounded up.
    EXPECT_EQ (shortFrequency (1050.0f), "1.0k");
}

TEST_F (Views, EachIsReachedByItsButtonAndComesBackWhenReopenedOrLoaded)
{
    // "PRE / POST" has to stay last, because the loop over the chunks takes the last one as the
    // state of the FAFO screen.
    const std::pair<const char*, const char*> views[] { { "FILTERS", "filters FILTERS" },
                                                        { "GATE", "gate GATE" },
                                                        { "HARMONICS", "harmonics HARMONICS" },
                                                        { "100", "strip 100" },
                                                        { "PRE / POST", "fafo strip" } };
    std::vector<juce::MemoryBlock> chunks;

    for (const auto& [text, expected] : views)
    {
        click (text);
        EXPECT_EQ (shown(), expected);

        reopen();
        EXPECT_EQ (shown(), expected);
        chunks.push_back (save());
    }

    // Each is loaded over the FAFO screen, and the FAFO screen over each.
    for (std::size_t index = 0; const auto& view : views)
    {
        load (chunks[index++]);
        deliverPendingMessages();
        EXPECT_EQ (shown(), view.second);

        load (chunks.back());
        deliverPendingMessages();
        EXPECT_EQ (shown(), "fafo strip");
    }

    // A stored number that matches no view must still open the window, on the band strip.
    processor.state.ui.lastView = View { 7 };
    reopen();
    EXPECT_EQ (shown(), "strip 100");
    EXPECT_FALSE (shows<AssistantPanel>() || shows<LoudnessDisplay>());
}

TEST_F (Views, ATickBetweenALoadAndItsRefreshKeepsTheLoadedView)
{
    click ("+ Band");
    processor.setCurrentProgram (1);
    // Stands for a timer tick that comes before the messages posted by the program change. It must
    // not store the old band view over the gate view that the program brought.
    part<Workspace>().refresh();
    deliverPendingMessages();

    EXPECT_EQ (shown(), "gate GATE");
}

TEST_F (Views, EverySwitchEndsTheSolosAndDeltaListens)
{
    for (const auto* text : { "500", "GATE", "PRE / POST" })
    {
        // Band 21 is far beyond the bands in use, so the solos must be cleared for the unused ones
        // too.
        const auto listens = { bandSoloId (1), bandSoloId (21), ids::hp_delta,
                               ids::lp_delta,  ids::ih_delta,   ids::mh_delta };

        for (const auto id : listens)
            parameters.set (id, true);

        click (text);

        for (const auto id : listens)
            EXPECT_FALSE (parameters.isOn (id)) << text << ": " << id.text();
    }
}

TEST_F (Views, TheTabsFollowTheBandsAndSelectThem)
{
    EXPECT_EQ (tabs(), "100 500 3.0k 10.0k");

    // Band 0 moves behind the 3 kHz band because the tabs are sorted by frequency. Band 1 is
    // switched off but keeps its tab, while band 3 loses its tab by leaving the main zone.
    parameters.set (bandFreqId (0), 4000.0f);
    parameters.set (bandEnabledId (1), false);
    parameters.set (bandRoutingId (3), Zone::postEq);
    catchUp();
    ASSERT_EQ (tabs(), "500 3.0k 4.0k");

    // Band 0 is still selected, though its tab has moved and changed its text.
    EXPECT_EQ (shown(), "strip 4.0k");
    EXPECT_FALSE (button ("500").getProperties()["coloredEdge"]);

    click ("3.0k");
    EXPECT_EQ (shown(), "strip 3.0k");
    EXPECT_TRUE (stripEdits (2));

    // Only bands 0 and 1 remain, so the selected band 2 is gone and the selection returns to band
    // 0.
    parameters.set (ids::active_bands, 2);
    catchUp();
    EXPECT_TRUE (stripEdits (0));
}

TEST_F (Views, TheZoneStripChoosesZonesAndBandsAndLeadsBack)
{
    processor.addBand (Zone::preEq);
    click ("PRE / POST");
    deliverPendingMessages();
    // The new band gets index 6, as 4 and 5 are taken by the pre-EQ and post-EQ bands.
    EXPECT_THAT (zoneStrip().chips, ElementsAre (ZoneChip { 4, "200" }, ZoneChip { 6, "5.0k" }));
    EXPECT_TRUE (stripEdits (4));

    parameters.set (bandZoneOrderId (4), 40);
    parameters.set (bandFreqId (6), 70.0f);
    catchUp();
    ASSERT_EQ (zoneStrip().chips.front(), (ZoneChip { 6, "70" }));

    // The two chips cover x = 336 to 475. A click at 476 or 335 misses them and leaves the last
    // choice as it was, so the order of these clicks matters.
    for (const auto& [x, band] : { std::pair { 336.0f, 6 }, { 476.0f, 6 }, { 475.0f, 4 }, { 335.0f, 4 } })
    {
        click (x, 546);
        EXPECT_TRUE (stripEdits (band) && zoneStrip().selectedBand == band) << x;
    }

    clickPostEq();
    reopen();
    EXPECT_EQ (zoneStrip().selectedZone, Zone::postEq);
    EXPECT_TRUE (stripEdits (5));

    clickMainEq();
    EXPECT_EQ (shown(), "strip 100");

    // Coming back from the main EQ starts at the pre-EQ zone, although the post-EQ zone was shown
    // last.
    click ("PRE / POST");
    EXPECT_EQ (zoneStrip().selectedZone, Zone::preEq);

    clickPostEq();
    part<FafoScreen>().setTab (FafoTab::tape);
    EXPECT_EQ (zoneStrip().selectedZone, Zone::preEq);
    EXPECT_FALSE (processor.monitors.tapePageActive);
}

TEST_F (Views, BandsAreAddedToTheShownZoneUntilItIsFull)
{
    for (int clicks = 0; clicks < 4; ++clicks)
        click ("+ Band");

    // Three clicks fill the zone to seven bands, and the fourth finds the button disabled.
    EXPECT_EQ (tabs(), "100 500 1.5k 3.0k 5.0k 10.0k 16.0k");
    EXPECT_EQ (shown(), "strip 1.5k");
    EXPECT_FALSE (button ("+ Band").isEnabled());

    click ("PRE / POST");
    clickPostEq();
    click ("+ Band");
    // freqToX() counts from the display's left edge, so 160 is added to get a position in the
    // window.
    Mouse (window()).doubleClick (at (160 + part<EQDisplay>().getAxes().freqToX (2000.0f), 120));

    // Six bands at the start, three added to the main zone and two to the post-EQ zone make 11,
    // with indices 9 and 10 for the last two.
    EXPECT_EQ (parameters.activeBands(), 11);
    EXPECT_EQ (parameters.zoneOf (9), Zone::postEq);
    EXPECT_EQ (parameters.zoneOf (10), Zone::postEq);
    EXPECT_NEAR (parameters.get (bandFreqId (10)), 2000.0f, 20.0f);
    EXPECT_TRUE (stripEdits (10));
}

TEST_F (Views, RemovingTakesTheZonesLastBandButNeverTheOnlyOne)
{
    processor.addBand (Zone::preEq);
    click ("PRE / POST");
    deliverPendingMessages();
    // The order value makes band 4 the last of its zone, although its index is lower than that of
    // band 6.
    parameters.set (bandZoneOrderId (4), 40);

    click ("- Band");
    // With band 4 removed the later bands move down by one, so the 5 kHz band is now number 5.
    EXPECT_THAT (zoneStrip().chips, ElementsAre (ZoneChip { 5, "5.0k" }));

    click ("- Band");
    EXPECT_EQ (shown(), "fafo");
    EXPECT_FALSE (button ("- Band").isEnabled());

    clickPostEq();
    click ("- Band");
    clickMainEq();
    click ("500");
    click ("- Band");
    EXPECT_EQ (tabs(), "100 500 3.0k");
    // The 10 kHz band went, not the selected one, so the selection stays at 500 Hz.
    EXPECT_EQ (shown(), "strip 500");

    // Two clicks remove the bands at 3 kHz and 500 Hz. The third must leave the last band alone.
    for (int clicks = 0; clicks < 3; ++clicks)
        click ("- Band");

    EXPECT_EQ (shown(), "strip 100");
    EXPECT_EQ (parameters.activeBands(), 1);
}
TEST_F (Views, OfTwoBandsLastInTheirZoneTheLowerIndexIsRemoved)
{
    processor.addBand (Zone::preEq);
    // With equal order values the choice falls to the index, which keeps the result predictable.
    // One step more, 10 against 9, makes band 6 the last.
    parameters.set (bandZoneOrderId (4), 9);
    parameters.set (bandZoneOrderId (6), 9);
    EXPECT_EQ (bandToRemove (parameters, Zone::preEq), 4);

    parameters.set (bandZoneOrderId (6), 10);
    EXPECT_EQ (bandToRemove (parameters, Zone::preEq), 6);
}
} // namespace brv::test
