/*
 * Checks that an open editor window changes no setting by itself. The fixture keeps two
 * processors, gives both the same operation through onBoth, and compares their parameters once the
 * window's timers and messages have run. Only the second has a window, so a difference points to
 * an edit made by it. The states come from provokingChunk, whose seed decides how the bands are
 * set. Within a test, each operation continues from what the last one left, so their order
 * matters.
 */
#include "core/state/FactoryPresets.h"
#include "support/runner/Settings.h"
#include "support/signals/Rig.h"
#include "support/ui/OpenEditor.h"
#include "ui/eq/EqTestTools.h"

#include <thread>

namespace brv::test
{
namespace
{
bool isSetByTheWindowOnPurpose (ParamId id)
{
    return id == ids::analyzer_on || id.text().endsWith ("_solo") || id.text().endsWith ("_delta");
}

/** Random settings, in which neighbouring bands, and the same band for neighbouring seeds, differ in everything that
    the window answers with edits of its own. */
juce::MemoryBlock provokingChunk (int seed, View view = View::bands)
{
    const Rig rig;
    randomiseSettings (*rig.processor, seed);
    setAll (rig->parameters, { { ids::active_bands, 8 + seed },
                               { ids::input_gain, 0 },
                               { ids::output_gain, 0 },
                               { ids::mcomp_model, seed % 5 },
                               { ids::mgate_db_on, seed % 2 } });

    for (int band = 0; band < maxBands; ++band)
    {
        // Four turns in a row go through neither mode, dynamic only, both, and spectral only. Band
        // 3 has turn 5 with seed 2: dynamic only, model 0, routing 2, notch. With seed 3 it has
        // turn 6: both modes, model 1, routing 0, and notch again.
        const auto turn = band + seed;
        setAll (rig->parameters, { { bandDynOnId (band), turn % 4 >= 1 && turn % 4 <= 2 },
                                   { bandSpectralId (band), turn % 4 >= 2 },
                                   { bandCompModelId (band), turn % 5 },
                                   { bandRoutingId (band), turn % 3 },
                                   { bandTypeId (band), turn % 3 == 1 ? BandType::full : BandType::notch } });
    }

    rig->state.ui.lastView = view;
    return saveChunk (*rig.processor);
}

/** Two processors that are told the same, of which one has its window open. */
struct OpenWindow : testing::Test
{
    OpenWindow()
    {
        for (auto* rig : { &closed, &open })
        {
            rig->prepare (sampleRate);
            loadChunk (*rig->processor, provokingChunk (1));
        }

        // The window opens on a state that is already loaded, so the first comparison shows
        // whether opening alone changes something.
        editor.emplace (*open.processor);
        // The window has to be showing, since its timers could rest otherwise and the comparison
        // would prove little.
        editor->get().addToDesktop (0);
        expectSameSettings();
    }

    // The operation runs twice, first without a window and then with one, so it must do the same
    // on both calls.
    template <typename Operation>
    void onBoth (const std::string& name, Operation&& operation)
    {
        SCOPED_TRACE (name);
        operation (closed);
        operation (open);
        expectSameSettings();
    }

    void expectSameSettings()
    {
        // Timers fire in the order in which they fall due, so all of the window's have ticked before this one.
        bool ticked = false;
        juce::Timer::callAfterDelay (120, [&] { ticked = true; });
        runMessagesUntil ([&] { return ticked; });
        deliverPendingMessages();

        for (ParamId id { 0 }; id.index < numParameters; ++id.index)
        {
            if (! isSetByTheWindowOnPurpose (id))
            {
                EXPECT_EQ (open->parameters.get (id), closed->parameters.get (id)) << id.text();
            }
        }
    }

    static constexpr double sampleRate = 16000.0;
    Rig closed, open;
    // Declared after the processors, so it is destroyed before the one it shows.
    std::optional<OpenEditor> editor;
};
} // namespace

TEST_F (OpenWindow, LeavesALoadedStateAlone)
{
    for (int seed = 2;
         const auto view : { View::bands, View::bands, View::fafo, View::gate, View::filters, View::inputHarmonics })
    {
        // The chunk is made before seed++ in the next line, so name and chunk belong to the same
        // seed. The fixture loaded seed 1, so the loads from 2 to 7 each bring a new state.
        const auto chunk = provokingChunk (seed, view);
        onBoth ("seed " + std::to_string (seed++), [&] (Rig& rig) { loadChunk (*rig.processor, chunk); });
    }
}

TEST_F (OpenWindow, LeavesAStateLoadedOnAnotherThreadAlone)
{
    for (int seed = 2; seed <= 5; ++seed)
    {
        const auto chunk = provokingChunk (seed, seed == 4 ? View::fafo : View::bands);

        // The window hears of the changes either while the load goes on, or only when it is over.
        const auto load = [&] (Rig& rig)
        {
            std::atomic<bool> loaded { false };
            std::thread host (
                [&]
                {
                    loadChunk (*rig.processor, chunk);
                    loaded = true;
                });
            // With seeds 2 and 4 the condition holds from the start, so the messages are left for
            // after the join. With 3 and 5 they run until the load is done.
            runMessagesUntil ([&] { return loaded || seed % 2 == 0; });
            host.join();
        };

        onBoth ("seed " + std::to_string (seed), load);
    }
}

TEST_F (OpenWindow, LeavesAPresetAlone)
{
    for (int program = 1; program <= numFactoryPresets; ++program)
        onBoth ("program " + std::to_string (program), [&] (Rig& rig) { rig->setCurrentProgram (program); });
}

TEST_F (OpenWindow, LeavesARecalledSlotAlone)
{
    // Slot A gets the fixture's seed 1 and slot B seed 2. As seed 2 is live afterwards, both
    // recalls below change the settings.
    onBoth ("two slots",
            [] (Rig& rig)
            {
                rig->storeABSlot (ABSlot::a);
                loadChunk (*rig.processor, provokingChunk (2));
                rig->storeABSlot (ABSlot::b);
            });

    for (const auto slot : { ABSlot::a, ABSlot::b })
        onBoth ("recall", [&] (Rig& rig) { rig->recallABSlot (slot); });
}

TEST_F (OpenWindow, LeavesACalibrationAlone)
{
    constexpr int vocalChain = 7;
    const auto voice = noise (0.3, static_cast<int> (1.5 * sampleRate));

    // The calibration switches both modes of band 0 off and on again.
    onBoth ("both modes on", [] (Rig& rig) { loadChunk (*rig.processor, provokingChunk (2)); });
    onBoth ("start", [] (Rig& rig) { rig->startCalibration (vocalChain); });
    onBoth ("cancel", [] (Rig& rig) { rig->cancelCalibration(); });

    onBoth ("start again", [] (Rig& rig) { rig->startCalibration (vocalChain); });
    onBoth ("level",
            [&] (Rig& rig)
            {
                rig.run (voice);
                rig->finishCalibration();
            });
    ASSERT_TRUE (open->calibration.tonalMeasureActive());

    // A soloed band or a delta listen, which only the window ends, would change what is measured.
    onBoth ("tone",
            [&] (Rig& rig)
            {
                for (ParamId id { 0 }; id.index < numParameters; ++id.index)
                    if (isSetByTheWindowOnPurpose (id))
                        rig.set (id, false);

                rig.render (voice, sampleRate);
                rig->applyCalibrationMeasurement();
            });
}

TEST_F (OpenWindow, LeavesTheBandsThatMoveDownAlone)
{
    // Removing band 0 moves the later bands down by one, so an index takes over settings that
    // differ from those it had.
    for (int removal = 0; removal < 4; ++removal)
        onBoth ("removal " + std::to_string (removal), [] (Rig& rig) { rig->removeBand (0); });
}
} // namespace brv::test
