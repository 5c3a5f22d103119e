/*
 * Runs the calibration prompt in the whole editor window: picking the preset opens it, START
 * begins a run, and noise carries it through an input level phase and a tone phase. The tests end
 * it by completion, a click, closing the window or a change from the host, then check what remains
 * of the overlay, the measuring or the parameters.
 */
#include "WindowFixture.h"

#include <thread>

namespace brv::test
{
namespace
{
constexpr int vocalChain = 8;

struct CalibrationPrompt : WindowFixture
{
    CalibrationPrompt() : WindowFixture (16000.0) {}

    void start()
    {
        pick ("VOCAL CHAIN");
        deliverPendingMessages();
        // Taken before START, which already changes parameters, so that a cancelled run can be
        // compared with the untouched preset.
        preset = values();
        click ("START");
    }

    bool playUntilStatus (double seconds, const juce::String& status)
    {
        play (noise (0.5, static_cast<int> (seconds * sampleRate)));
        catchUp();
        return part<CalibrationOverlay>().statusText() == status;
    }

    /** In steps of a thousandth, because putting a value back may move its last bit. */
    std::vector<int> values() const
    {
        std::vector<int> all;

        for (int index = 0; index < numParameters; ++index)
            all.push_back (juce::roundToInt (1000.0f * parameters.get (ParamId { index })));

        return all;
    }

    bool isMeasuring() const
    {
        return processor.calibration.calibrationListening() || processor.calibration.tonalMeasureActive();
    }

    std::vector<int> preset;
};
} // namespace

TEST_F (CalibrationPrompt, RunsFromStartThroughBothPhases)
{
    start();
    EXPECT_EQ (part<CalibrationOverlay>().statusText(), "Waiting for audio... press play");

    ASSERT_TRUE (playUntilStatus (2.5, "Measuring input level... 6s"));
    click (580, 360);
    ASSERT_TRUE (playUntilStatus (1.6, "Matching vocal tone... 4s"));
    ASSERT_TRUE (playUntilStatus (3.5, "Matching vocal tone... 1s"));

    // Played without `playUntilStatus`, because that reads the overlay's text and the overlay has
    // to be gone by now.
    play (noise (0.5, static_cast<int> (sampleRate)));
    catchUp();
    ASSERT_FALSE (shows<CalibrationOverlay>());
    EXPECT_FALSE (isMeasuring());

    const auto result = values();
    int thresholdsRaised = 0, gainsMatched = 0;

    for (int band = 0; band < parameters.activeBands(); ++band)
    {
        // `values` goes through the parameters by index, so a parameter's own index finds it in
        // both lists.
        const auto change = [&] (IndexedParamId id) {
            return result[static_cast<std::size_t> (id (band).index)]
                   - preset[static_cast<std::size_t> (id (band).index)];
        };

        EXPECT_EQ (change (bandDynOnId), 0);
        thresholdsRaised += change (bandThreshId) > 0;
        gainsMatched += change (bandGainId) != 0;
    }

    EXPECT_GT (thresholdsRaised, 0);
    EXPECT_GT (gainsMatched, 0);
}

TEST_F (CalibrationPrompt, AClickBesideTheCardCancelsEvenOverABandTab)
{
    start();
    // START must have changed something, or the equality after the click would prove nothing.
    ASSERT_NE (values(), preset);

    click (440, 546);

    EXPECT_FALSE (shows<CalibrationOverlay>() || isMeasuring());
    EXPECT_EQ (values(), preset);
}

TEST_F (CalibrationPrompt, ClosingTheWindowAbandonsTheRunAndReopeningDoesNotPrompt)
{
    start();
    editor.reset();

    EXPECT_FALSE (isMeasuring());
    EXPECT_EQ (values(), preset);

    reopen();
    parameters.set (ids::analyzer_range, 60.0f);
    catchUp();
    // The new range reaching the analyser shows that the reopened window has caught up, so a
    // missing prompt is not merely late.
    ASSERT_EQ (processor.spectrumAnalyser.displayRangeDb.load(), 60.0f);
    EXPECT_FALSE (shows<CalibrationOverlay>());
}

TEST_F (CalibrationPrompt, FollowsTheHostsProgramChangesAndLoads)
{
    const auto chunk = save();
    const auto becomesShown = [&] (bool shown)
    {
        catchUp();
        return shows<CalibrationOverlay>() == shown;
    };

    processor.setCurrentProgram (vocalChain);
    EXPECT_TRUE (becomesShown (true));

    processor.setCurrentProgram (1);
    EXPECT_TRUE (becomesShown (false));

    start();
    // The load comes from another thread in the middle of a run. It must close the prompt, and the
    // 6 bands of the saved state must stand afterwards.
    std::jthread ([&] { load (chunk); }).join();
    EXPECT_TRUE (becomesShown (false));
    EXPECT_EQ (parameters.activeBands(), 6);
}
} // namespace brv::test
