/*
 * Tests the list of bands of one zone: what it shows, how rows are selected, switched, edited and
 * reordered, and which parameters follow. The mouse tests run at two scales and take their
 * positions from row numbers. Selections arrive through a callback that appends to a list, so a
 * missing or extra one shows up later as well. The tests at the end cover rules that depend on
 * parameter changes from outside the list's rows.
 */
#include "ui/eq/BandListPanel.h"
#include "ui/eq/EqTestTools.h"

#include <thread>

namespace brv::test
{
namespace
{
struct BandList : testing::TestWithParam<float>
{
    BandList()
    {
        list.onBandSelected = [this] (int band) { selections.push_back (band); };
    }

    // Rows are 36 high and row 0 has its middle at 42, so row 1 is at 78. Row -1, at 6, lies above
    // the list. The default x selects a row, 15 hits its switch and 80 its frequency field.
    Mouse::Point inRow (int row, float x = 45.0f) const
    {
        return stage.at (x, 42.0f + 36.0f * static_cast<float> (row));
    }

    // Each field carries the text of its parameter's id as its component id.
    juce::Label& field (ParamId id) const
    {
        return find<juce::Label> (list, [id] (juce::Label& label) { return label.getComponentID() == id.text(); });
    }

    BrimvaleAudioProcessor processor;
    Parameters& parameters = processor.parameters;
    Stage<BandListPanel> stage { processor, 160, 332, GetParam() };
    BandListPanel& list = stage.subject;
    Mouse& mouse = stage.mouse;
    std::vector<int> selections;
};

INSTANTIATE_TEST_SUITE_P (AtScale, BandList, testing::Values (1.0f, 0.75f));
} // namespace

TEST_P (BandList, ListsTheMainEqFromTheTopDownAndSelectsOrSwitchesABand)
{
    setAll (parameters, { { bandFreqId (0), 1234 }, { bandGainId (0), -12.5f }, { bandGainId (3), 3 } });
    list.refresh();
    EXPECT_EQ (field (bandFreqId (0)).getText(), "1.2k");
    EXPECT_EQ (field (bandGainId (0)).getText(), "-12.5dB");
    EXPECT_EQ (field (bandGainId (1)).getText(), "+0.0dB");

    // The first and last clicks fall outside the four rows and must select nothing.
    for (int row = -1; row <= 4; ++row)
        mouse.click (inRow (row));

    EXPECT_EQ (selections, (std::vector { 3, 2, 0, 1 }));

    // Row 1 holds band 2. Its switch turns the band off without selecting it.
    expectChanges (parameters, { { bandEnabledId (2), false } }, [&] { mouse.click (inRow (1, 15.0f)); });
    // In the main EQ a drag does not reorder. It only selects the band it starts on, here band 1.
    expectChanges (parameters, {}, [&] { mouse.drag (inRow (3), inRow (0)); });
    EXPECT_EQ (selections, (std::vector { 3, 2, 0, 1, 1 }));

    mouse.moveTo (inRow (0, 15.0f));
    screenshot (stage.root, "band-list-" + juce::String (GetParam()));
}

TEST_P (BandList, TakesTypedValues)
{
    const auto freq = bandFreqId (2), gain = bandGainId (2);
    constexpr auto unchanged = std::nullopt;

    // Each text after the one before. A text that holds no number leaves the value, which the field shows again.
    const std::tuple<ParamId, const char*, std::optional<float>> cases[] {
        { freq, "2.5K", 2500.0f },    { freq, "nan", unchanged },
        { freq, "1k2", unchanged },   { freq, "1.5 kHz", 1500.0f },
        { freq, " 250 Hz ", 250.0f }, { freq, "inf", unchanged },
        { freq, "k", unchanged },     { freq, "50000", 20000.0f },
        { freq, "1e3", unchanged },   { freq, "12", 20.0f },
        { gain, "-30", -18.0f },      { gain, "+4.5dB", 4.5f },
        { gain, "-inf", unchanged },  { gain, "loud", unchanged },
        { gain, "-3 dB", -3.0f },     { gain, "3 parsecs", unchanged },
        { gain, "--3", unchanged },   { gain, "1.2.3", unchanged },
        { gain, ".5", 0.5f },         { gain, "700 Hz", unchanged },
        { gain, "2k", unchanged },    { freq, "-3 dB", unchanged },
        { freq, "12.5k", 12500.0f },
    };

    for (const auto& [id, text, value] : cases)
    {
        SCOPED_TRACE (text);
        list.refresh();
        // Read after a refresh, so it is the text that the field has to show again if it refuses
        // the input.
        const auto before = field (id).getText();
        expectChanges (parameters, value ? Settings { { id, *value } } : Settings {},
                       [&, id = id, text = text] { typeInto (field (id), text); });

        list.refresh();

        if (! value)
        {
            EXPECT_EQ (field (id).getText(), before);
        }
    }
}

TEST_P (BandList, KeepsStillWhileAFieldIsOpen)
{
    stage.show();
    mouse.click (inRow (1, 80.0f));
    EXPECT_EQ (selections, std::vector { 2 });

    auto* editor = field (bandFreqId (2)).getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ("700");

    // A change from outside and a refresh must not overwrite the 700 being typed. Closing the
    // editor without discarding its text then stores it.
    parameters.set (bandFreqId (2), 50);
    list.refresh();
    expectChanges (parameters, { { bandFreqId (2), 700 } }, [&] { field (bandFreqId (2)).hideEditor (false); });
}

TEST_P (BandList, DraggingARowReordersItsZone)
{
    processor.addBand (Zone::preEq);
    processor.addBand (Zone::preEq);
    // Moved from another thread, as a host would do it. The band joins at the end of the zone, so
    // it is in the last row.
    std::thread ([&] { parameters.set (bandRoutingId (1), Zone::preEq); }).join();
    deliverPendingMessages();
    list.setZone (Zone::preEq);

    for (int row = 0; row < 4; ++row)
        mouse.click (inRow (row));

    const auto order = selections;
    EXPECT_EQ (order.front(), 4);
    EXPECT_EQ (order.back(), 1);

    // Four units are too short for a drag, although they cross the edge between two rows at 60.
    // The next drag is longer but stays inside row 0, so it moves nothing either.
    expectChanges (parameters, {}, [&] { mouse.drag (stage.at (45, 58), stage.at (45, 62)); });
    expectChanges (parameters, {}, [&] { mouse.drag (stage.at (45, 30), stage.at (45, 55)); });
    // The top band goes to the third place, the two below it move up, and the zone is numbered
    // from 0 again.
    expectChanges (parameters,
                   { { bandZoneOrderId (order[1]), 0 },
                     { bandZoneOrderId (order[2]), 1 },
                     { bandZoneOrderId (order[0]), 2 },
                     { bandZoneOrderId (order[3]), 3 } },
                   [&] { mouse.drag (inRow (0), inRow (2)); });
}

TEST (BandListRules, ABandGoesToTheEndOfTheZoneItJoins)
{
    BrimvaleAudioProcessor processor;
    auto& parameters = processor.parameters;
    // The high number shows that a joining band gets one more than the largest in the zone, 31,
    // and not the number of bands there.
    parameters.set (bandZoneOrderId (5), 30);
    const BandListPanel list (processor);

    expectChanges (parameters, { { bandRoutingId (4), Zone::postEq }, { bandZoneOrderId (4), 31 } },
                   [&] { parameters.set (bandRoutingId (4), Zone::postEq); });
    // Numbers count separately in each zone: the new band gets 0 in the pre EQ although the post
    // EQ has reached 31.
    expectChanges (parameters,
                   { { ids::active_bands, 7 }, { bandRoutingId (6), Zone::preEq }, { bandZoneOrderId (6), 0 } },
                   [&] { processor.addBand (Zone::preEq); });

    // Automating the count down and up again must not change the order of processing.
    for (const auto count : { 5, 7 })
        expectChanges (parameters, { { ids::active_bands, count } },
                       [&] { parameters.set (ids::active_bands, count); });
}

TEST (BandListRules, OnlyAPickOfTheGlobalStyleRewritesTheBands)
{
    BrimvaleAudioProcessor processor;
    Stage<BandListPanel> stage (processor, 160, 332);
    auto& box = stage.subject.styleCombo;
    stage.root.addAndMakeVisible (box);
    box.setBounds (0, 300, 156, 22);

    // A style set from outside, as by automation, must leave the bands' frequencies alone.
    expectChanges (processor.parameters, { { ids::global_eq_style, EqStyle::american } },
                   [&] { processor.parameters.set (ids::global_eq_style, EqStyle::american); });

    // The style is already American, yet picking it again still counts and moves bands 0 and 3 to
    // the frequencies that belong to it.
    expectChanges (processor.parameters, { { bandFreqId (0), 40 }, { bandFreqId (3), 15000 } },
                   [&]
                   {
                       stage.clickArrowOf (box);
                       pickMenuItem ("American");
                   });

    // The window may close with the menu open.
    stage.clickArrowOf (box);
}
} // namespace brv::test
