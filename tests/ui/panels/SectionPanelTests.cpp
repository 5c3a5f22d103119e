/*
 * Drives the filter, harmonics and gate panels through simulated clicks, drags and typed text,
 * then compares parameters, shown texts and control positions. Changes go both ways: a user's
 * action must reach the parameter, and a parameter set from outside must reach the control. Some
 * effects are checked only after a timer callback or the delivery of pending messages, which the
 * tests trigger by hand. Reopening a rig replaces the panel but keeps its processor, which tells
 * apart what each of them remembers.
 */
#include "PanelRig.h"
#include "core/state/StateTree.h"
#include "support/signals/Drums.h"
#include "ui/panels/GatePanel.h"
#include "ui/panels/HPLPPanel.h"
#include "ui/panels/InputHarmPanel.h"

namespace brv::test
{
TEST (FilterPanel, EveryControlIsBound)
{
    PanelRig<HPLPPanel> rig;
    rig.click (ids::hp_enabled);
    EXPECT_EQ (rig.control<juce::Button> (ids::hp_enabled).getButtonText(), "ON");
    EXPECT_EQ (rig.control<juce::Button> (ids::lp_enabled).getButtonText(), "OFF");
    screenshot (*rig.panel, "filters");

    rig.parameters.set (ids::lp_enabled, true);
    EXPECT_EQ (rig.control<juce::Button> (ids::lp_enabled).getButtonText(), "ON");
    // The delta buttons' own timers run once here, before the buttons have to be enabled and
    // answer to clicks.
    rig.tickDeltas ({ ids::hp_delta, ids::lp_delta });
    ASSERT_TRUE (rig.control (ids::hp_delta).isEnabled() && rig.control (ids::lp_delta).isEnabled());

    // The lp controls repeat the hp ones 552 pixels further right, for example at 90 and 642.
    expectBound (rig, { { ids::hp_enabled, { 90, 69, 32, 22 } },
                        { ids::hp_delta, { 136, 69, 22, 22 } },
                        { ids::hp_freq, { 172, 39, 66, 82 } },
                        { ids::hp_q, { 252, 39, 66, 82 } },
                        { ids::hp_slope, { 332, 69, 130, 22 } },
                        { ids::lp_enabled, { 642, 69, 32, 22 } },
                        { ids::lp_delta, { 688, 69, 22, 22 } },
                        { ids::lp_freq, { 724, 39, 66, 82 } },
                        { ids::lp_q, { 804, 39, 66, 82 } },
                        { ids::lp_slope, { 884, 69, 130, 22 } } });
}

TEST (FilterPanel, ADeltaListenBlinksAndEndsWithItsOwnFilterEvenWhileHidden)
{
    PanelRig<HPLPPanel> rig;

    for (const auto id : { ids::hp_enabled, ids::lp_enabled, ids::hp_delta, ids::lp_delta })
        rig.parameters.set (id, true);

    auto& delta = rig.control<DeltaButton> (ids::hp_delta);
    int brightTicks = 0;

    for (int tick = 0; tick < 40; ++tick)
    {
        delta.timerCallback();
        brightTicks += delta.findColour (juce::TextButton::textColourOnId) == juce::Colours::white;
    }

    EXPECT_EQ (brightTicks, 20);

    // Hidden first, so the listen must end through the button's timer with the panel out of sight.
    // The other filter is still on and keeps its own listen.
    rig.panel->setVisible (false);
    rig.parameters.set (ids::hp_enabled, false);
    rig.tickDeltas ({ ids::hp_delta, ids::lp_delta });
    EXPECT_FALSE (rig.parameters.isOn (ids::hp_delta));
    EXPECT_TRUE (rig.parameters.isOn (ids::lp_delta));

    rig.panel->setVisible (true);
    // With its filter off, the button must ignore the click instead of starting a new listen.
    rig.click (ids::hp_delta);
    EXPECT_FALSE (rig.parameters.isOn (ids::hp_delta));
}

TEST (InputHarmPanel, EveryControlIsBound)
{
    PanelRig<InputHarmPanel> rig;
    screenshot (*rig.panel, "harmonics-off");
    expectBound (rig, { { ids::ih_on, { 6, 56, 40, 22 } } });

    rig.click (ids::ih_on);
    rig.tickDeltas ({ ids::ih_delta });
    expectBound (rig, { { ids::ih_delta, { 6, 82, 40, 22 } } });

    // Stages are 263 pixels apart, so the first knob of stage 1 is at x 331.
    for (int stage = 0; stage < numInputStages; ++stage)
        expectBound (rig, { { ihFreqId (stage), { 68 + 263 * stage, 20, 66, 82 } },
                            { ihDriveId (stage), { 150 + 263 * stage, 20, 66, 82 } },
                            { ihMixId (stage), { 232 + 263 * stage, 20, 66, 82 } },
                            { ihMsId (stage), { 138 + 263 * stage, 136, 90, 20 } } });

    screenshot (*rig.panel, "harmonics-on");
}

TEST (InputHarmPanel, ReportsOnlyTheUsersSwitchingOffAndEndsTheDeltaListenEitherWay)
{
    PanelRig<InputHarmPanel> rig;
    int reports = 0;
    rig.panel->onSwitchedOff = [&] { ++reports; };

    rig.click (ids::ih_on);
    rig.parameters.set (ids::ih_delta, true);
    rig.parameters.set (ids::ih_on, false);
    // A report that came late through the message queue has to count too, so the queue is emptied
    // before the zero is checked.
    deliverPendingMessages();
    rig.tickDeltas ({ ids::ih_delta });
    EXPECT_FALSE (rig.parameters.isOn (ids::ih_delta));
    EXPECT_EQ (reports, 0);

    rig.parameters.set (ids::ih_on, true);
    rig.click (ids::ih_on);
    EXPECT_EQ (reports, 1);
}

TEST (GatePanel, EveryControlIsBoundAndDrumsRevealsTheDeBleedControls)
{
    PanelRig<GatePanel> rig;
    screenshot (*rig.panel, "gate");
    EXPECT_FALSE (rig.shows (rig.button ("FIND")));
    EXPECT_FALSE (rig.shows (rig.control (ids::mgate_db_atk)));

    // The DRUMS switch is checked while off: here it spans x 786 to 836, which overlaps the place
    // of a de-bleed knob, at 792, once it is on.
    expectBound (rig, { { ids::mgate_thresh, { 260, 39, 66, 82 } },
                        { ids::mgate_hysteresis, { 330, 39, 66, 82 } },
                        { ids::mgate_on, { 400, 69, 32, 22 } },
                        { ids::mgate_ratio, { 436, 39, 66, 82 } },
                        { ids::mgate_attack, { 506, 39, 66, 82 } },
                        { ids::mgate_hold, { 576, 39, 66, 82 } },
                        { ids::mgate_release, { 646, 39, 66, 82 } },
                        { ids::mgate_range, { 716, 39, 66, 82 } },
                        { ids::mgate_db_on, { 786, 69, 50, 22 } } });

    rig.parameters.set (ids::mgate_on, true);
    rig.parameters.set (ids::mgate_db_on, true);
    expectBound (rig, { { ids::mgate_db_thresh, { 792, 39, 66, 82 } }, { ids::mgate_db_atk, { 862, 39, 66, 82 } } });
    screenshot (*rig.panel, "gate-drums");
}

TEST (GatePanel, ShowsTheCloseLevelAndTheTimeKnobsPosition)
{
    PanelRig<GatePanel> rig;
    rig.parameters.set (ids::mgate_thresh, -40.0f);

    // The hysteresis knob shows the threshold minus its value, so 20 reads as -40 - 20 = -60 dB.
    // Typing -12 would need a negative hysteresis and ends at 0; -75 would need 35 and ends at 20.
    // The time knob shows a position up to 1000 instead of its value.
    expectTextsBothWays (rig, { { ids::mgate_hysteresis, 0.0f, "-40.0 dB", "-12" },
                                { ids::mgate_hysteresis, 20.0f, "-60.0 dB", "-75" },
                                { ids::mgate_hysteresis, 6.0f, "-46.0 dB" },
                                { ids::mgate_db_atk, 1.0f, "1 ", "0" },
                                { ids::mgate_db_atk, 250.0f, "536 " },
                                { ids::mgate_db_atk, 2000.0f, "1000 ", "5000" } });

    // The hysteresis is still 6. Setting the threshold as a parameter leaves it alone, so the
    // shown level moves along to -36.
    rig.parameters.set (ids::mgate_thresh, -30.0f);
    rig.tick();
    EXPECT_EQ (rig.textOf (ids::mgate_hysteresis), "-36.0 dB");
}

TEST (GatePanel, MovingTheThresholdByHandKeepsTheCloseLevel)
{
    PanelRig<GatePanel> rig;
    const auto closeLevel = [&]
    { return rig.parameters.get (ids::mgate_thresh) - rig.parameters.get (ids::mgate_hysteresis); };

    rig.type (ids::mgate_thresh, "-40");
    EXPECT_NEAR (closeLevel(), -46.0f, 0.01f);

    // Up beyond the largest hysteresis, and back within the same drag.
    const auto knob = rig.mouse->centreOf (rig.control (ids::mgate_thresh));
    rig.mouse->press (knob);
    rig.mouse->dragTo (knob.translated (0.0f, -100.0f));
    // 100 pixels raise the threshold by 32 dB to -8. Keeping -46 would take a hysteresis of 38, so
    // it stops at 20 and the close level rises to -28.
    EXPECT_NEAR (closeLevel(), -8.0f - 20.0f, 0.01f);
    rig.mouse->dragTo (knob.translated (0.0f, -25.0f));
    rig.mouse->release();
    // 25 pixels from the start are 8 dB. The close level returns to -46 with a hysteresis of 14,
    // so a drag must work from the level it began with, not from the limited one.
    EXPECT_NEAR (rig.parameters.get (ids::mgate_thresh), -32.0f, 0.01f);
    EXPECT_NEAR (closeLevel(), -46.0f, 0.01f);
}

TEST (GatePanel, OnlyTheFirstClickOnDrumsSetsTheTime)
{
    PanelRig<GatePanel> rig;
    rig.parameters.set (ids::mgate_db_atk, 40.0f);
    rig.click ("DRUMS");
    EXPECT_EQ (rig.parameters.get (ids::mgate_db_atk), 250.0f);

    rig.parameters.set (ids::mgate_db_atk, 40.0f);
    rig.click ("DRUMS");
    // The processor outlives the panel, so a first click remembered by the panel alone would be
    // forgotten here and the next one would set 250 again.
    rig.reopen();
    rig.click ("DRUMS");
    EXPECT_TRUE (rig.parameters.isOn (ids::mgate_db_on));
    EXPECT_EQ (rig.parameters.get (ids::mgate_db_atk), 40.0f);
}

TEST (GatePanel, ALoadThatSwitchesDrumsOnIsLeftAsItIs)
{
    BrimvaleAudioProcessor saved;
    saved.parameters.set (ids::mgate_db_on, true);
    saved.parameters.set (ids::mgate_db_atk, 40.0f);
    saved.parameters.set (ids::mgate_thresh, -20.0f);

    PanelRig<GatePanel> rig;
    // The load runs on another thread, and its messages are delivered here before the comparison.
    // A time of 250 instead of 40 would mean that the panel took the load for a click.
    std::thread ([&] { loadChunk (rig.processor, saveChunk (saved)); }).join();
    deliverPendingMessages();

    EXPECT_TRUE (rig.shows (rig.button ("FIND")));
    EXPECT_EQ (settingsOf (rig.processor), settingsOf (saved));
}

TEST (GatePanel, FindLearnsALoopedDrumAndGoesOffByItself)
{
    PanelRig<GatePanel> rig;
    rig.processor.prepareToPlay (48000.0, 512);
    rig.click ("DRUMS");
    rig.click ("FIND");
    auto& find = rig.button ("FIND");

    // One hit is not enough: the button stays on until a second, equal one has been played.
    rig.play (tom (110.0, 0.5, 48000.0));
    rig.tick();
    EXPECT_TRUE (find.getToggleState());

    rig.play (tom (110.0, 0.5, 48000.0));
    rig.tick();
    EXPECT_FALSE (find.getToggleState());
    EXPECT_NEAR (rig.processor.state.getProperty (keys::drumsNoteHz), 110.0, 0.5);

    // Switching drums off during a new search must stop the learning itself, not just the button.
    rig.click ("FIND");
    EXPECT_TRUE (rig.processor.drumLearning.drumLearnActive());
    rig.click ("DRUMS");
    rig.tick();
    EXPECT_FALSE (rig.processor.drumLearning.drumLearnActive());
    EXPECT_FALSE (find.getToggleState());
}
} // namespace brv::test
