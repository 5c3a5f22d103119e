/*
 * Drives the assistant panel with clicks, ticks and played audio, and reads back its status,
 * progress and buttons. A run goes from waiting through listening to working, then delivers a
 * result. Audio moves it through the first stages and the message loop through the rest, so the
 * tests play first and then run messages until the stage they want.
 */
#include "PanelRig.h"
#include "assistant/AssistantController.h"
#include "support/signals/Mixes.h"
#include "ui/common/Colours.h"
#include "ui/panels/AssistantPanel.h"

namespace brv::test
{
namespace
{
using State = AssistantController::State;
constexpr double rate = 8000.0;

struct AssistantPanelTest : testing::Test, PanelRig<AssistantPanel, 156, 380>
{
    AssistantPanelTest() { processor.prepareToPlay (rate, 512); }

    /** The panel has no background of its own. */
    void look (const juce::String& name)
    {
        // The window only borrows the panel, so the panel outlives it, and the window takes its
        // size from the panel.
        juce::ResizableWindow window ({}, themeColours::windowBackground, false);
        window.setContentNonOwned (&*panel, true);
        screenshot (window, "assistant-" + name);
    }

    bool showsSummary()
    {
        // Works because the panel has no background: what it does not paint stays transparent and
        // leaves the mask empty.
        juce::RectangleList<int> ink;
        panel->createComponentSnapshot ({ 2, 140, 152, 238 }).createSolidAreaMask (ink, 0.5f);
        return ! ink.isEmpty();
    }

    AssistantController& controller = *processor.assistant;
};
} // namespace

TEST_F (AssistantPanelTest, WithoutATargetAClickOnlyFlashesTheHint)
{
    look ("no-target");
    click ("ASSISTANT");
    EXPECT_EQ (controller.getState(), State::idle);

    // The hint is still gold after seven ticks and falls back on the eighth.
    tick (7);
    EXPECT_EQ (panel->getStatus().text, "Pick a Tonal Balance target above to enable.");
    EXPECT_EQ (panel->getStatus().colour, themeColours::accentGold);
    tick();
    EXPECT_EQ (panel->getStatus().colour, themeColours::textSecondary);
}

TEST_F (AssistantPanelTest, FollowsARunAndCancelsItAtAnyStage)
{
    const auto mix = syntheticMix (rate, 15.0);
    parameters.set (ids::tonal_balance, 1);
    tick();
    look ("idle");

    click ("ASSISTANT");
    EXPECT_TRUE (panel->getStatus().text.startsWith ("Waiting for audio"));
    EXPECT_FALSE (panel->getProgress());

    // 60000 samples at 8 kHz are 7.5 s, half of the 15 s mix, and bring the progress to a quarter.
    // The whole mix below takes it past 0.5 into the working stage.
    play (slice (mix, 0, 60000));
    EXPECT_EQ (panel->getStatus().text, "Listening...");
    EXPECT_EQ (panel->getProgress(), 0.25f);
    look ("listening");

    click ("LISTENING\n(click to cancel)");
    EXPECT_EQ (controller.getState(), State::idle);

    click ("ASSISTANT");
    play (mix);
    // While there is no progress the comparison is false, so the loop goes on waiting.
    ASSERT_TRUE (runMessagesUntil ([&] { return panel->getProgress() > 0.5f; }));
    tick();
    look ("working");

    click ("WORKING\n(click to cancel)");
    EXPECT_EQ (controller.getState(), State::idle);
    EXPECT_EQ (processor.state.currentABSlot, ABSlot::a);
}

TEST_F (AssistantPanelTest, ShowsTheResultAndSwitchesBetweenItAndTheUsersSettings)
{
    parameters.set (ids::tonal_balance, 1);
    parameters.set (bandGainId (2), 12.0f);
    const auto usersSettings = settingsOf (processor);
    EXPECT_FALSE (shows (button ("A: Yours")) || showsSummary());

    click ("ASSISTANT");
    play (syntheticMix (rate, 15.0, { .flaws = { hump (300.0, 6.0, 0.7) } }));
    ASSERT_TRUE (runMessagesUntil ([&] { return controller.getOutcome() != nullptr; }));
    tick();
    look ("result");
    EXPECT_EQ (panel->getStatus().text, "Target: Rock");
    EXPECT_TRUE (showsSummary());

    auto& loudness = find<juce::Slider> (*panel);
    const auto thresholdDb = parameters.get (ids::mlim_thresh);
    EXPECT_FALSE (shows (loudness));
    loudness.setValue (-14.0, juce::sendNotificationSync);
    EXPECT_GT (parameters.get (ids::mlim_thresh), thresholdDb);

    // What was changed after the delivery belongs to slot B too.
    const auto assistantsSettings = settingsOf (processor);
    // The button names the settings that are live, so a click on it leaves them for the other
    // slot.
    click ("B: Assistant");
    EXPECT_EQ (settingsOf (processor), usersSettings);

    tick();
    click ("A: Yours");
    EXPECT_EQ (settingsOf (processor), assistantsSettings);
}
} // namespace brv::test
