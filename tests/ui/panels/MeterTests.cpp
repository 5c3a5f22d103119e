/*
 * Feeds levels, gain reductions and loudness readings to three displays and checks the pixels,
 * texts and numbers that come out. Pixels become letters for colours, so one string can describe a
 * whole bar. A snapshot paints the level meter and each paint advances its peak hold, so there the
 * number and order of snapshots matter. Displays that read a processor sit in a panel rig.
 */
#include "PanelRig.h"
#include "ui/common/Colours.h"
#include "ui/panels/BandGrMeter.h"
#include "ui/panels/LoudnessDisplay.h"
#include "ui/panels/MeterBar.h"

namespace brv::test
{
namespace
{
/** 'g', 'y' or 'r' for the meters' three colours at any strength, and '-' for the background. */
char hueAt (const juce::Image& image, int x, int y)
{
    const auto colour = image.getPixelAt (x, y);
    const auto degrees = colour.getHue() * 360.0f;
    return degrees > 180.0f ? '-' : degrees > 90.0f ? 'g' : degrees > 25.0f ? 'y' : 'r';
}

/** As `hueAt`, but '-' also for a colour too dark to read as a bar or a hold line. */
char barAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getBrightness() > 0.35f ? hueAt (image, x, y) : '-';
}

/** In a meter 476 high, whose bars span -60 to +6 dB over 333 pixels. */
int yOf (float db)
{
    // +6 dB gives row 0, 0 dB row 30 (30.27 cut down) and -60 dB row 333, about 5 rows to the dB.
    return static_cast<int> ((6.0f - db) / 66.0f * 333.0f);
}

struct LevelMeter : testing::Test
{
    LevelMeter() { meter.setSize (27, 476); }

    MeterBar meter;
};
} // namespace

TEST_F (LevelMeter, DrawsEachChannelInThreeZonesAndTheCorrelation)
{
    // The bars stand at about -3.0 and +3.5 dB, so both end between two probes. The peaks, near
    // -0.9 and +5.6 dB, also miss the probed rows, which keeps hold lines out of the strings.
    meter.setLevels ({ .rmsLeft = 0.707f, .rmsRight = 1.5f, .peakLeft = 0.9f, .peakRight = 1.9f, .correlation = 1.0f });
    const auto loud = screenshot (meter, "meter-loud");
    std::string left, right;

    for (const auto db : { -58.0f, -6.5f, -5.5f, -3.4f, -2.6f, 0.6f, 3.2f, 4.0f })
    {
        left += hueAt (loud, 3, yOf (db));
        right += hueAt (loud, 22, yOf (db));
    }

    EXPECT_EQ (left, "ggyy----");
    EXPECT_EQ (right, "ggyyyrr-");
    // Row 400 is below the level bars and shows the correlation: right and green for +1, left and
    // red for -1.
    EXPECT_EQ (hueAt (loud, 5, 400), '-');
    EXPECT_EQ (hueAt (loud, 22, 400), 'g');

    meter.setLevels ({ .rmsLeft = 0.1f, .rmsRight = 0.02f, .correlation = -1.0f });
    const auto opposed = screenshot (meter, "meter-opposed");
    EXPECT_EQ (hueAt (opposed, 5, 400), 'r');
    EXPECT_EQ (hueAt (opposed, 22, 400), '-');
}

TEST_F (LevelMeter, HoldsAPeakForSixtyPaintsAndThenLetsItFall)
{
    // Each call is also one paint, and so moves the hold on by a step.
    const auto holdAt = [&] (float db)
    { return hueAt (meter.createComponentSnapshot (meter.getLocalBounds()), 3, yOf (db) + 1); };

    meter.setLevels ({ .peakLeft = juce::Decibels::decibelsToGain (-4.0f) });
    EXPECT_EQ (holdAt (-4.0f), 'y');
    meter.setLevels ({});

    for (int paint = 0; paint < 60; ++paint)
        ASSERT_EQ (holdAt (-4.0f), 'y');

    for (const auto db : { -4.5f, -5.0f, -5.5f })
        EXPECT_EQ (holdAt (db), 'y');

    // Called only for its paint, as -6.0 dB is the border between yellow and green. At half a dB
    // per paint, the next one reaches -6.5.
    holdAt (-6.0f);
    EXPECT_EQ (holdAt (-6.5f), 'g');
}

TEST_F (LevelMeter, ItsScaleMarksLeaveTheBarsAndTheHoldsInSight)
{
    constexpr float marksDb[] = { 0.0f, -12.0f, -24.0f, -48.0f };
    const auto columns = [] (auto&& each)
    {
        for (const auto x : { 2, 4, 6, 7, 9, 11, 14, 16, 18, 19, 21, 23 })
            each (x);
    };

    // Silent, the meter shows each mark: a line across the columns and a number above it.
    const auto silent = screenshot (meter, "meter-silent");

    for (const auto db : marksDb)
    {
        SCOPED_TRACE (db);
        const auto drawn = [&] (int x, int y) { return silent.getPixelAt (x, y) != themeColours::windowBackground; };
        int lineColumns = 0, numberPixels = 0;
        columns ([&] (int x) { lineColumns += drawn (x, yOf (db)); });

        for (int y = yOf (db) - 9; y < yOf (db); ++y)
            for (int x = 0; x < meter.getWidth(); ++x)
                numberPixels += drawn (x, y);

        EXPECT_EQ (lineColumns, 12);
        EXPECT_GT (numberPixels, 10);
    }

    // Bars above every mark, and holds on each of them in turn: nothing of either may be covered.
    meter.setLevels ({ .rmsLeft = 1.4f, .rmsRight = 1.4f });
    const auto loud = screenshot (meter, "meter-marks");

    for (const auto db : marksDb)
    {
        SCOPED_TRACE (db);
        std::string bars;

        for (int y = yOf (db) - 4; y <= yOf (db) + 4; ++y)
            columns ([&] (int x) { bars += barAt (loud, x, y); });

        EXPECT_EQ (bars.find ('-'), std::string::npos) << bars;

        // A new meter for each mark, because a hold outlasts its level by sixty paints and the one
        // at 0 dB would still stand while the lower marks are tried.
        MeterBar held;
        held.setSize (27, 476);
        const auto peak = juce::Decibels::decibelsToGain (db);
        held.setLevels ({ .peakLeft = peak, .peakRight = peak });
        const auto image = held.createComponentSnapshot (held.getLocalBounds());
        std::string hold;
        columns ([&] (int x) { hold += barAt (image, x, yOf (db) + 1); });
        EXPECT_EQ (hold, std::string (hold.size(), db < 0.0f ? 'g' : 'y'));
    }
}

TEST (BandGrMeter, FollowsTheCutOfTheSelectedBand)
{
    PanelRig<BandGrMeter, 56, 156> rig;
    auto& meter = *rig.panel;
    rig.parameters.set (bandDynOnId (1), true);
    rig.parameters.set (bandThreshId (1), -40.0f);
    rig.processor.prepareToPlay (48000.0, 512);
    rig.play (sine (500.0, 0.5, 48000.0, 24000));

    // No band is selected yet, so the cut that the audio caused must not show.
    rig.tick();
    EXPECT_EQ (meter.shownReductionDb(), 0.0f);

    auto& gainDb = rig.processor.bandProcessors[1].gainReductionDb;
    ASSERT_LT (gainDb.load(), -6.0f);
    meter.setBand (1);
    rig.tick();
    // A cut is stored as a negative gain and shown as a positive number. One tick covers 0.42 of
    // the way up from 0, so -10 dB would show as 4.2.
    EXPECT_NEAR (meter.shownReductionDb(), -0.42f * gainDb.load(), 0.001f);

    // 3 dB fills 0.55 of a bar that is 124 high from y 16.
    gainDb.store (-3.0f);
    rig.tick (60);

    const auto image = screenshot (meter, "band-gr");
    // 0.55 of 124 is about 68, so the bar ends near y 84, between the two probes.
    EXPECT_EQ (hueAt (image, 18, 82), 'y');
    EXPECT_EQ (hueAt (image, 18, 86), '-');

    // A gain above 0 is no cut, so the reading falls towards 0 and keeps 0.876 of itself per tick:
    // 3.0 becomes about 2.63.
    gainDb.store (3.0f);
    rig.tick();
    EXPECT_NEAR (meter.shownReductionDb(), 3.0f * 0.876f, 0.05f);

    for (const auto band : { -1, maxBands })
    {
        // Without a valid band the reading must drop to 0 in one tick, not sink by degrees from
        // 2.63.
        meter.setBand (band);
        rig.tick();
        EXPECT_EQ (meter.shownReductionDb(), 0.0f);
    }
}

TEST (LoudnessDisplay, RoundsItsNumbersAndCallsOnlyWhatShowsAboveZeroAnOver)
{
    EXPECT_EQ (LoudnessDisplay::loudnessText (-14.23f), "-14.2");
    EXPECT_EQ (LoudnessDisplay::loudnessText (-69.4f), "-69.4");
    EXPECT_EQ (LoudnessDisplay::loudnessText (-69.5f), "-inf");

    // Peaks are gains: 0.999 is just below 0 dB but must not read "-0.0", 1.001 is just above it
    // but rounds to 0.0 and is no over, and 1.2 is about 1.58 dB.
    for (const auto& [peak, text, over] : { std::tuple { 0.0f, "-inf", false },
                                            { 0.999f, "0.0", false },
                                            { 1.001f, "0.0", false },
                                            { 1.2f, "1.6", true } })
    {
        EXPECT_EQ (LoudnessDisplay::truePeakText (peak), text);
        EXPECT_EQ (LoudnessDisplay::isOver (peak), over);
    }
}

TEST (LoudnessDisplay, AClickRestartsTheMeasurement)
{
    PanelRig<LoudnessDisplay, 56, 156> rig;
    auto& meter = rig.processor.loudnessMeter;
    // A sine of amplitude 0.2 has a mean square of 0.02; two channels add up to 0.04, about -14
    // dB, the loudness expected after these 3.5 seconds.
    const auto tone = sine (1000.0, 0.2, 16000.0, 56000);
    meter.prepare (16000.0);
    meter.process (tone.getArrayOfReadPointers(), 2, tone.getNumSamples());
    rig.processor.truePeakMeter.peak.store (1.2f);
    ASSERT_NEAR (meter.integratedLufs.load(), -14.0f, 0.3f);
    screenshot (*rig.panel, "loudness");

    rig.mouse->click (*rig.panel);
    EXPECT_EQ (meter.integratedLufs.load(), -70.0f);
    EXPECT_TRUE (rig.processor.loudnessResetRequested);
}
} // namespace brv::test
