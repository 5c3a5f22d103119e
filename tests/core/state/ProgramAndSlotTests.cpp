/*
 * Checks how factory programs, A/B slots and band editing change a processor's settings, and what
 * becomes of a program change made on another thread. Many tests run the same steps on a second
 * processor and compare the two maps from settingsOf, so a parameter that was missed shows up
 * without being named. The test thread plays the message thread: a load left for later arrives
 * when deliverPendingMessages or runMessagesUntil runs there, so the place of that call decides
 * what a comparison sees. callFrom supplies the other threads, and stateChangeCounter tells
 * whether a load or recall took place at all.
 */
#include "core/state/BandEditing.h"
#include "core/state/FactoryPresets.h"
#include "core/state/ProgramChange.h"
#include "core/state/StateTree.h"
#include "support/runner/Settings.h"
#include "support/signals/MessageLoop.h"
#include "update/StateTimer.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace brv::test
{
TEST (PluginState, StartsWithAPreAndAPostBandAndNoSlots)
{
    BrimvaleAudioProcessor processor;
    const auto defaults = processor.state.copyDefaultState();

    for (int band = 0; band < maxBands; ++band)
    {
        // The zone is checked twice, in the live parameters and in the default state tree, because
        // the two could disagree: band 4 must be pre and band 5 post in both.
        const auto zone = band == 4 ? Zone::preEq : band == 5 ? Zone::postEq : Zone::mainEq;
        EXPECT_EQ (processor.parameters.zoneOf (band), zone) << band;
        EXPECT_EQ (getStateTreeParamValue (defaults, bandRoutingId (band), -1.0f), static_cast<float> (zone)) << band;
    }

    EXPECT_FALSE (processor.state.getSlot (ABSlot::a).isValid() || processor.state.getSlot (ABSlot::b).isValid());
    EXPECT_EQ (processor.state.currentABSlot, ABSlot::a);
    EXPECT_EQ (processor.state.ui.lastFafoTab, FafoTab::pre);
    EXPECT_EQ (processor.currentSampleRate, 44100.0);
    // Building the processor must not count as a load, since other tests read this counter as the
    // number of loads and recalls from zero.
    EXPECT_EQ (processor.state.stateChangeCounter, 0);
}

TEST (Processor, InstancesShareOneUpdateTimerThatEndsWithTheLast)
{
    const auto sharedTimer = []() -> const StateTimer*
    {
        // The holder is itself a reference that keeps the timer alive, so it must end with this
        // lambda. Handing it out instead of the bare address would stop the last check from ever
        // seeing the timer gone.
        const auto holder = juce::SharedResourcePointer<StateTimer>::getSharedObjectWithoutCreating();
        return holder ? &holder->get() : nullptr;
    };

    // Holds only if no processor from an earlier test is still alive in this process.
    ASSERT_EQ (sharedTimer(), nullptr);
    auto first = std::make_unique<BrimvaleAudioProcessor>();
    const auto* timer = sharedTimer();
    ASSERT_NE (timer, nullptr);

    auto second = std::make_unique<BrimvaleAudioProcessor>();
    EXPECT_EQ (sharedTimer(), timer);
    // The first instance created the timer, yet ending it must neither destroy nor replace the
    // timer while the second still uses it.
    first.reset();
    EXPECT_EQ (sharedTimer(), timer);
    second.reset();
    EXPECT_EQ (sharedTimer(), nullptr);
}

TEST (Programs, APresetGivesTheSameSettingsWhateverCameBeforeAndKeepsTheAssistantStyle)
{
    for (int program = 1; program <= 8; ++program)
    {
        BrimvaleAudioProcessor fresh, used;
        // The seed is the program number, so each preset is loaded over different settings, but
        // over the same ones in each run.
        randomiseSettings (used, program);
        used.parameters.set (ids::assist_style, AssistStyle::analog);
        used.state.ui.wowActive = true;

        fresh.setCurrentProgram (program);
        used.setCurrentProgram (program);

        auto expected = settingsOf (fresh);
        // The assistant style is the one setting that a preset leaves alone, so the fresh
        // processor's value is replaced by the analog style set above, which settingsOf gives as
        // 1.
        expected["assist_style"] = 1;
        EXPECT_EQ (settingsOf (used), expected) << used.getProgramName (program);
        EXPECT_EQ (used.parameters.activeBands(), program == 8 ? 9 : 4);
        // Exactly one change: randomising and setting parameters do not count, and the preset must
        // not load in several counted steps.
        EXPECT_EQ (used.state.stateChangeCounter, 1);
        EXPECT_FALSE (used.state.ui.wowActive);
    }
}

TEST (Programs, APresetSavesTheSameStateWhateverCameBefore)
{
    // What the host would keep for the project, once the loads and their follow-ups have run. Every value saved is
    // the one that plays, and so lies in its range.
    const auto savedAfter = [] (BrimvaleAudioProcessor& processor, std::initializer_list<int> programs)
    {
        for (const auto program : programs)
        {
            processor.setCurrentProgram (program);
            // Follow-ups are delivered after each program, not once at the end, so that those of
            // the first have run before the second loads.
            deliverPendingMessages();
        }

        // Skips the four-byte tag and the four-byte length in front of the XML. No size is passed,
        // so reading stops at the zero byte that ends the chunk.
        const auto text = juce::String::fromUTF8 (saveChunk (processor).begin() + 8);
        const auto xml = juce::parseXML (text);

        // Visits direct children alone, so parameters inside nested slot elements are not checked
        // here.
        for (const auto* entry : xml->getChildWithTagNameIterator ("PARAM"))
        {
            const auto id = ParamId::fromText (entry->getStringAttribute ("id"));
            const auto value = static_cast<float> (entry->getDoubleAttribute ("value"));
            const auto range = processor.parameters[id].getNormalisableRange();
            // Exact equality is intended: the number written as text must come back as the very
            // float that plays, or a saved project would reopen slightly changed.
            EXPECT_EQ (value, processor.parameters.get (id)) << id.text();
            EXPECT_TRUE (value >= range.start && value <= range.end) << id.text() << " = " << value;
        }

        return text;
    };

    for (int program = 1; program <= 8; ++program)
    {
        BrimvaleAudioProcessor fresh;
        const auto expected = savedAfter (fresh, { program });

        // Covers all 64 pairs, including a preset loaded twice in a row, where before equals
        // program.
        for (int before = 1; before <= 8; ++before)
        {
            BrimvaleAudioProcessor used;
            EXPECT_EQ (savedAfter (used, { before, program }), expected)
                << used.getProgramName (program) << " after " << used.getProgramName (before);
            EXPECT_EQ (settingsOf (used), settingsOf (fresh));
            EXPECT_EQ (used.state.ui.lastView, fresh.state.ui.lastView);
            EXPECT_EQ (used.state.ui.lastFafoTab, fresh.state.ui.lastFafoTab);
        }
    }
}

TEST (Programs, PresetsAreClampedMigratedAndChooseTheView)
{
    BrimvaleAudioProcessor processor;
    auto& ui = processor.state.ui;
    // A new processor starts on the pre tab, so without this the later check that program 2
    // chooses pre would pass even if the preset never touched the tab. Program 1 opens the gate
    // view and must leave post as it is.
    ui.lastFafoTab = FafoTab::post;

    processor.setCurrentProgram (1);
    EXPECT_EQ (ui.lastView, View::gate);
    EXPECT_EQ (ui.lastFafoTab, FafoTab::post);

    processor.setCurrentProgram (2);
    EXPECT_EQ (processor.parameters.get (ids::mcomp_thr), 0.0f);
    EXPECT_EQ (ui.lastView, View::fafo);
    EXPECT_EQ (ui.lastFafoTab, FafoTab::pre);

    processor.setCurrentProgram (8);
    EXPECT_NEAR (processor.parameters.get (bandDynMakeupId (7)), 3.2f, 1.0e-4f);
    EXPECT_NEAR (processor.parameters.get (bandGainId (7)), 0.0f, 1.0e-4f);
    EXPECT_NEAR (processor.parameters.get (bandGainId (8)), 1.5f, 1.0e-4f);
}

TEST (Programs, NoPresetAndABadIndexLoadNothing)
{
    BrimvaleAudioProcessor processor;
    processor.setCurrentProgram (3);
    // Randomised after program 3 was loaded, so that loading any preset again, even program 3,
    // would change the settings compared below.
    randomiseSettings (processor, 1);
    const auto before = settingsOf (processor);

    processor.setCurrentProgram (9);
    processor.setCurrentProgram (-1);
    EXPECT_EQ (processor.getCurrentProgram(), 3);

    // Index 0 is valid but empty: it becomes the current program, unlike 9 and -1, which leave 3
    // in place, and still changes no setting.
    processor.setCurrentProgram (0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (settingsOf (processor), before);

    for (const auto index : { -1, 0, 9 })
        EXPECT_EQ (processor.getProgramName (index), "No preset");
}

namespace
{
using Calls = std::function<void (BrimvaleAudioProcessor&)>;

/** A saved project whose settings are nothing like any preset's. */
juce::MemoryBlock someProject()
{
    BrimvaleAudioProcessor project;
    randomiseSettings (project, 1);
    return saveChunk (project);
}

/** Where the host's calls come from, and whether the message thread runs while they are made. */
enum class Caller
{
    hostThreadWhileMessagesRun,
    // The test thread goes straight to join and handles no messages, so a call that needs the
    // message thread has to give up waiting and return by itself.
    hostThreadWhileMessagesWait,
    audioThread
};

/** Makes the calls on a thread of their own and gives the settings as they stood when the calls had returned. */
std::map<std::string, float> callFrom (Caller caller, BrimvaleAudioProcessor& processor, const Calls& calls)
{
    // Atomic because the test thread polls it while the other thread runs. The map needs no lock,
    // as it is read only after join.
    std::atomic<bool> done { false };
    std::map<std::string, float> atReturn;

    std::thread thread (
        [&]
        {
            // The block must run on this same thread before the calls, since that is all that sets
            // an audio thread apart from a host thread here.
            if (caller == Caller::audioThread)
            {
                juce::AudioBuffer<float> block (2, 64);
                juce::MidiBuffer midi;
                block.clear();
                processor.processBlock (block, midi);
            }

            calls (processor);
            atReturn = settingsOf (processor);
            done = true;
        });

    // Must come before join: joining first would keep the message thread from serving the calls,
    // and this case would turn into the waiting one.
    if (caller == Caller::hostThreadWhileMessagesRun)
        runMessagesUntil ([&] { return done.load(); });

    thread.join();
    return atReturn;
}
} // namespace

TEST (Programs, AHostThreadsProgramChangeTakesEffectInItsOrderAndBeforeItsCallReturnsWhenTheMessageThreadRuns)
{
    const auto project = someProject();
    const Calls programThenProject = [&] (auto& processor)
    {
        processor.setCurrentProgram (3);
        loadChunk (processor, project);
    };
    const Calls projectThenProgram = [&] (auto& processor)
    {
        loadChunk (processor, project);
        processor.setCurrentProgram (3);
    };

    // Gives the settings expected when the calls return but the program has not loaded yet: the
    // project alone.
    BrimvaleAudioProcessor projectOnly;
    loadChunk (projectOnly, project);

    for (const auto caller : { Caller::hostThreadWhileMessagesRun, Caller::hostThreadWhileMessagesWait })
        for (const auto& [order, calls] : { std::pair { "program, project", programThenProject },
                                            std::pair { "project, program", projectThenProgram } })
        {
            BrimvaleAudioProcessor processor, onMessageThread;
            calls (onMessageThread);
            const auto expected = settingsOf (onMessageThread);

            // A program that the message thread could not take in time loads when it comes to it, and nowhere
            // else: loaded on the host's thread, its values would reach the host only with a later block, over
            // whatever was loaded meanwhile.
            const auto programLoadsLater =
                caller == Caller::hostThreadWhileMessagesWait && std::string_view (order) == "project, program";

            // With the program first, the expected settings hold at return even while messages
            // wait, because the project replaces the program still pending. Running the messages
            // afterwards must not bring that program back over the project.
            EXPECT_EQ (callFrom (caller, processor, calls), programLoadsLater ? settingsOf (projectOnly) : expected)
                << order << ", when the calls return";
            deliverPendingMessages();
            EXPECT_EQ (settingsOf (processor), expected) << order << ", once the message thread has run";
            EXPECT_EQ (processor.getCurrentProgram(), 3);
        }
}

TEST (Programs, NothingWaitsOnAnyThreadThatRunsBlocks)
{
    BrimvaleAudioProcessor processor;
    std::vector<int> loaded;
    ProgramChange change (processor.state, [&] (int program, auto) { loaded.push_back (program); });

    // A host may run blocks on a pool of threads, and choose a program on any of them, not only on the latest.
    std::latch firstRan { 1 }, secondRan { 1 };
    bool firstRunsBlocks = false;
    std::thread first (
        [&]
        {
            change.noteAudioThread();
            firstRan.count_down();
            secondRan.wait();
            firstRunsBlocks = change.runsBlocks();
            change.choose (5);
        });
    std::thread second (
        [&]
        {
            firstRan.wait();
            change.noteAudioThread();
            secondRan.count_down();
        });
    second.join();
    first.join();

    EXPECT_TRUE (firstRunsBlocks);
    EXPECT_FALSE (change.runsBlocks()) << "this thread has run no block";
    EXPECT_TRUE (loaded.empty()) << "loaded on a thread that runs blocks";

    // The choice was kept, not dropped, and is loaded once from the message thread. Both threads
    // have been joined, so the vector is not touched by two threads at a time.
    deliverPendingMessages();
    EXPECT_EQ (loaded, std::vector { 5 });
}

TEST (Programs, AProgramChangeOnTheAudioThreadLoadsLaterUnlessTheSettingsAreReplacedFirst)
{
    const auto project = someProject();
    const auto prepared = [] (BrimvaleAudioProcessor& processor) -> BrimvaleAudioProcessor&
    {
        // Slot b holds a gain of -3 while 2 is live, so recalling the slot later gives a visible
        // change.
        processor.parameters.set (ids::output_gain, -3.0f);
        processor.storeABSlot (ABSlot::b);
        processor.parameters.set (ids::output_gain, 2.0f);
        return processor;
    };

    // The settings once the message thread has run, after a program change on the audio thread and then `replace`.
    const auto afterAudioThreadProgram = [&] (const Calls& replace)
    {
        BrimvaleAudioProcessor processor;
        const auto before = settingsOf (prepared (processor));
        EXPECT_EQ (callFrom (Caller::audioThread, processor, [] (auto& p) { p.setCurrentProgram (3); }), before)
            << "loaded on the audio thread";

        replace (processor);
        deliverPendingMessages();
        return settingsOf (processor);
    };

    {
        BrimvaleAudioProcessor onMessageThread;
        prepared (onMessageThread).setCurrentProgram (3);
        // With nothing in between, the pending program must end in the same settings as one chosen
        // directly on the message thread.
        EXPECT_EQ (afterAudioThreadProgram ([] (auto&) {}), settingsOf (onMessageThread));
    }

    // Whatever replaces the settings before the load arrives wins, as if the program had never been chosen.
    const std::initializer_list<std::pair<const char*, Calls>> replacements {
        { "a project", [&] (auto& processor) { loadChunk (processor, project); } },
        { "a slot", [] (auto& processor) { processor.recallABSlot (ABSlot::b); } },
        { "a calibration that ends",
          [] (auto& processor)
          {
              // Cancelling ends the calibration and counts as replacing the settings, so the
              // program chosen before it must not load afterwards.
              processor.startCalibration (static_cast<int> (FactoryPreset::vocalChain));
              processor.cancelCalibration();
          } },
        { "another program", [] (auto& processor) { processor.setCurrentProgram (5); } },
    };

    for (const auto& [name, replace] : replacements)
    {
        BrimvaleAudioProcessor onMessageThread;
        // The expected settings come from the replacement alone, with program 3 never chosen, so
        // any trace of the pending program fails the comparison.
        replace (prepared (onMessageThread));
        EXPECT_EQ (afterAudioThreadProgram (replace), settingsOf (onMessageThread)) << "after " << name;
    }
}

TEST (ABSlots, AreSeededOnceAndHoldTheirOwnCopies)
{
    BrimvaleAudioProcessor processor;
    const auto gain = [&] { return std::round (processor.parameters.get (ids::output_gain)); };

    processor.parameters.set (ids::output_gain, 1);
    processor.recallABSlot (ABSlot::b);
    processor.storeABSlot (ABSlot { 2 });
    processor.recallABSlot (ABSlot { 2 });
    EXPECT_EQ (processor.state.stateChangeCounter, 0) << "empty and unknown slots are not recalled";

    // The first prepare fills both empty slots with gain 1. The second comes with gain 2 live and
    // must not seed again, so b still holds 1 while the store puts 2 into a.
    processor.prepareToPlay (48000, 512);
    processor.parameters.set (ids::output_gain, 2);
    processor.prepareToPlay (48000, 512);
    processor.storeABSlot (ABSlot::a);

    processor.recallABSlot (ABSlot::b);
    EXPECT_EQ (gain(), 1);
    EXPECT_EQ (processor.state.currentABSlot, ABSlot::b);

    processor.parameters.set (ids::output_gain, 3);
    // Saving between the edit and the recall gives the 3 a chance to reach slot b if the slot
    // shared its data with the live state. The recall must still give 1.
    saveChunk (processor);
    processor.recallABSlot (ABSlot::b);
    EXPECT_EQ (gain(), 1) << "an edit after a recall does not reach the slot";

    processor.copyABSlot (ABSlot::a, ABSlot::b);
    processor.recallABSlot (ABSlot::b);
    // Slot b now has the 2 that was stored in a, not its own earlier 1 or the edited 3.
    EXPECT_EQ (gain(), 2);
}

TEST (BandEditing, FillsEachZoneToItsLimit)
{
    BrimvaleAudioProcessor processor;
    // Band 6 is among the 19 bands in use at the end, so the last check shows that adding a band
    // also switches it on.
    processor.parameters.set (bandEnabledId (6), false);

    for (const auto& [zone, limit] : { std::pair { Zone::preEq, 6 }, { Zone::mainEq, 7 }, { Zone::postEq, 6 } })
    {
        // Ten tries are more than any zone takes, so the surplus calls must be ignored. The limits
        // 6, 7 and 6 add up to the 19 checked below.
        for (int i = 0; i < 10; ++i)
            processor.addBand (zone);

        EXPECT_EQ (countBandsIn (processor.parameters, zone), limit);
    }

    EXPECT_EQ (processor.parameters.activeBands(), 19);
    EXPECT_TRUE (processor.parameters.isOn (bandEnabledId (6)));
}

TEST (BandEditing, RemovingShiftsEveryParameterOfTheBandsBehind)
{
    BrimvaleAudioProcessor processor;
    randomiseSettings (processor, 2);
    processor.parameters.set (ids::active_bands, 3);
    auto expected = settingsOf (processor);

    // Three bands are active, with indices 0 to 2, so 3 is the first index past the end, and both
    // calls must change nothing.
    processor.removeBand (3);
    processor.removeBand (-1);
    EXPECT_EQ (settingsOf (processor), expected);

    // Builds the result of removing band 1: each of its values becomes band 2's, as band1_gain
    // takes band2_gain. Band 2's own entries stay as they are, since the removal lowers the count
    // without resetting what lies behind it.
    for (auto& [id, value] : expected)
        if (id.starts_with ("band1_"))
            value = expected.at ("band2_" + id.substr (6));

    expected["active_bands"] = 2;
    processor.removeBand (1);
    EXPECT_EQ (settingsOf (processor), expected);

    // Two bands are left, so the first call leaves one and the second is refused: the last band
    // cannot be removed.
    processor.removeBand (0);
    processor.removeBand (0);
    EXPECT_EQ (processor.parameters.activeBands(), 1);
}

TEST (BandEditing, ANewBandDoesNotInheritTheZoneOfARemovedOne)
{
    BrimvaleAudioProcessor processor;
    ASSERT_EQ (processor.parameters.zoneOf (5), Zone::postEq);

    // Removing band 3 moves the post band from 5 to 4 but leaves the old routing behind at 5. The
    // band added there must write its own zone over it.
    processor.removeBand (3);
    processor.addBand (Zone::mainEq);
    EXPECT_EQ (processor.parameters.zoneOf (5), Zone::mainEq);
}
} // namespace brv::test
