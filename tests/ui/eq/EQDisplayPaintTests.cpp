/*
 * Plays audio through a processor, or writes its display feeds directly, then paints the EQ
 * display and looks for expected colours at expected pixels. The fixture takes its axes from the
 * display, so a point given in hertz and decibels can be looked up in a screenshot. Checks often
 * come in pairs, one spot that must carry the colour and one that must not, so that a flood of
 * colour cannot pass. Where the drawing depends on what was heard, the audio has to be played
 * before the screenshot.
 */
#include "dsp/filters/EqStyles.h"
#include "support/signals/Signals.h"
#include "ui/common/Colours.h"
#include "ui/eq/EQDisplay.h"
#include "ui/eq/EqTestTools.h"
#include "ui/eq/display/Handles.h"

namespace brv::test
{
namespace
{
constexpr double sampleRate = 48000.0;

/** How far the pixels around a point come towards a colour from the dark ground: 0 not at all, 1 all the way. */
float strengthOf (juce::Colour colour, const juce::Image& image, juce::Point<float> point, int radius = 1)
{
    const auto distance = [colour] (juce::Colour other)
    {
        return std::hypot (colour.getFloatRed() - other.getFloatRed(), colour.getFloatGreen() - other.getFloatGreen(),
                           colour.getFloatBlue() - other.getFloatBlue());
    };

    // Starting from the ground keeps the result from falling below 0, even where the pixels lie
    // further from the colour than the ground does.
    auto nearest = distance (themeColours::windowBackground);

    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            nearest = std::min (nearest, distance (image.getPixelAt (point.toInt().x + dx, point.toInt().y + dy)));

    // A pixel halfway between ground and colour gives 0.5. The colour must differ from the ground,
    // or this divides by zero.
    return 1.0f - nearest / distance (themeColours::windowBackground);
}

struct EQDisplayPaint : testing::Test
{
    EQDisplayPaint() { processor.editorOpen = true; }

    // Prepares the processor anew on each call, feeds it the audio in blocks of 512 and returns
    // the output, which callers that only want a picture ignore.
    Buffer play (Buffer audio)
    {
        juce::MidiBuffer midi;
        processor.prepareToPlay (sampleRate, 512);
        return inBlocks (std::move (audio), 512, [&] (Buffer& block) { processor.processBlock (block, midi); });
    }

    // One second in both channels. The tone's amplitude of 0.25 is -12 dB, well above the noise
    // around it.
    void playToneInNoise (double hz)
    {
        auto audio = noise (0.05, 48000);

        for (int channel = 0; channel < 2; ++channel)
            audio.addFrom (channel, 0, sine (hz, 0.25, sampleRate, 48000), 0, 0, 48000);

        play (audio);
    }

    juce::Point<float> at (float hz, float db) const { return { axes.freqToX (hz), axes.dbToY (db) }; }

    BrimvaleAudioProcessor processor;
    Parameters& parameters = processor.parameters;
    Stage<EQDisplay> stage { processor, 944, 480 };
    EQDisplay& display = stage.subject;
    // Read once, when the fixture is built, so the display must come before it. Tests of the gate
    // and master views give plain pixel positions instead.
    const EqAxes axes = display.getAxes();
};
} // namespace

TEST_F (EQDisplayPaint, ShowsTheSpectrumTheCurveAndTheDragBubble)
{
    setAll (parameters, { { bandGainId (0), 4 },
                          { bandGainId (3), -5 },
                          { bandGainId (2), 3 },
                          { ids::hp_enabled, true },
                          { ids::hp_freq, 35 },
                          { ids::lp_enabled, true },
                          { ids::lp_freq, 16000 } });
    playToneInNoise (750.0);

    // A tone at -12 dB, a little raised by the bands, on a scale of 90 dB.
    const auto image = screenshot (display, "display-spectrum");
    // 466 pixels carry the 90 dB, the height less 14, so 13 dB below the top is y 67. The same
    // height at 900 Hz must be empty, which shows a peak and not a high, flat line.
    EXPECT_GT (strengthOf (themeColours::spectrumLine, image, { axes.freqToX (750), 466.0f * 13.0f / 90.0f }, 6), 0.5f);
    EXPECT_LT (strengthOf (themeColours::spectrumLine, image, { axes.freqToX (900), 466.0f * 13.0f / 90.0f }, 6), 0.3f);

    // The button stays down until the release below, because the bubble is only expected during a
    // drag.
    stage.mouse.press (at (500, 0));
    stage.mouse.dragTo (at (250, -7.5f));
    const auto dragged = screenshot (display, "display-drag-bubble");
    const auto bubbleTop = at (250, -7.5f).translated (0.0f, -30.0f);

    // Band 1 shows the dragged values in whole hertz. Band 2 was never touched and covers the
    // other form: kilohertz with two decimals, and a plus sign on a gain.
    EXPECT_EQ (dragBubbleText (BandState::read (parameters, 1)), "250 Hz  -7.5 dB  Q 0.50");
    EXPECT_EQ (dragBubbleText (BandState::read (parameters, 2)), "3.00 kHz  +3.0 dB  Q 1.20");
    EXPECT_GT (strengthOf (bandColour (1), dragged, bubbleTop), 0.35f);

    stage.mouse.release();
    EXPECT_LT (strengthOf (bandColour (1), screenshot (display, "display-dragged"), bubbleTop), 0.25f);
}

TEST_F (EQDisplayPaint, DrawsTheCurveThatTheModePlays)
{
    // A British high shelf also lifts the presence range below it.
    setAll (parameters, { { ids::active_bands, 1 },
                          { bandTypeId (0), BandType::highShelf },
                          { bandFreqId (0), 10000 },
                          { bandGainId (0), 6 },
                          { bandEqStyleId (0), ownStyleChoice (EqStyle::british) } });
    play (silence (512));

    const auto shelf = screenshot (display, "display-british-shelf");
    // The point lies above the shelf's own 6 dB and at less than half its frequency, where a plain
    // shelf would not reach.
    EXPECT_GT (strengthOf (themeColours::spectrumPaleLine, shelf, at (4600, 6.6f)), 0.6f);

    // 512 taps cannot make a narrow bell at 40 Hz.
    setAll (parameters, { { bandTypeId (0), BandType::bell },
                          { bandFreqId (0), 40 },
                          { bandGainId (0), 9 },
                          { bandQId (0), 10 },
                          { bandEqStyleId (0), ownStyleChoice (EqStyle::clean) },
                          { ids::processing_mode, ProcessingMode::linearPhase } });

    // Nothing is played after the change of settings, so the new curve has to come from the
    // parameters alone.
    const auto bell = screenshot (display, "display-linear-phase-bell");
    // 512 taps at 48 kHz resolve about 94 Hz, while this bell is about 4 Hz wide. What is left of
    // its 9 dB is close to 0.2.
    EXPECT_GT (strengthOf (themeColours::spectrumPaleLine, bell, at (40, 0.2f)), 0.6f);
    // Half way up the bell. A curve that did rise to 9 dB would have its flanks within these 6
    // pixels.
    EXPECT_LT (strengthOf (themeColours::spectrumPaleLine, bell, at (40, 4.5f), 6), 0.2f);
}

TEST_F (EQDisplayPaint, ShowsADynamicBandWorking)
{
    // Band 3 is set to boost for the picture only; the checks below look at band 1.
    setAll (parameters, { { bandDynOnId (1), true },
                          { bandThreshId (1), -30 },
                          { bandRatioId (1), 4 },
                          { bandDynRangeId (1), 9 },
                          { bandQId (1), 1.5f },
                          { bandGainId (1), 3 },
                          { bandDynOnId (3), true },
                          { bandDynBoostId (3), true },
                          { bandThreshId (3), -60 } });
    display.setSelectedBand (1);
    playToneInNoise (500.0);

    const auto changeDb = processor.bandProcessors[1].gainReductionDb.load();
    const auto image = screenshot (display, "display-dynamic");

    // With less movement than this, the line would lie too near its resting place at 3 dB for the
    // next check to prove anything, so the test stops here.
    ASSERT_LT (changeDb, -3.0f);
    // The line moves with the dynamics, while the red mark checked next sits 17 pixels left of the
    // set gain, which stays at 3 dB.
    EXPECT_GT (strengthOf (bandColour (1), image, at (500, 3.0f + changeDb)), 0.6f);
    EXPECT_GT (strengthOf (themeColours::alertRed, image, at (500, 3).translated (-17.0f, 0.0f)), 0.6f);
}

TEST_F (EQDisplayPaint, DrawsADynamicBandFromWhereItRestsToWhereItPlays)
{
    // A faint tone lies far below the threshold, and leaves the band at rest; a loud one lies far above it, so that
    // the band moves by the whole range of its dynamics, 18 dB.
    const struct
    {
        const char* name;
        BandType type;
        float hz, gainDb, makeUpDb;
        EqStyle style;
        bool boosts;
        float toneHz;
        // Given where the level is a plain sum: make-up 6 less 18 is -12, and gain -6 plus 18 is
        // 12. The styled shelves have none and go by the measurement alone.
        std::optional<float> closedFormDb {};
    } cases[] {
        { "compressing full band", BandType::full, 1000, 0, 6, EqStyle::clean, false, 1000, -12.0f },
        { "expanding bell", BandType::bell, 1000, -6, 0, EqStyle::clean, true, 1000, 12.0f },
        { "cutting British high shelf", BandType::highShelf, 2000, -4, 12, EqStyle::british, false, 12000 },
        { "American low shelf", BandType::lowShelf, 200, 6, 0, EqStyle::american, false, 40 },
    };

    // A yellow band, and no spectrum, which could stand in for its line.
    constexpr int band = 1;
    setAll (parameters, { { ids::active_bands, 2 }, { bandEnabledId (0), false }, { ids::analyzer_on, false } });

    for (const auto& each : cases)
    {
        SCOPED_TRACE (each.name);
        // Every case writes all of these, so nothing is left over from the case before.
        setAll (parameters, { { bandTypeId (band), each.type },
                              { bandFreqId (band), each.hz },
                              { bandGainId (band), each.gainDb },
                              { bandDynMakeupId (band), each.makeUpDb },
                              { bandEqStyleId (band), ownStyleChoice (each.style) },
                              { bandDynOnId (band), true },
                              { bandDynBoostId (band), each.boosts },
                              { bandThreshId (band), -60 },
                              { bandRatioId (band), 10 } });

        // Gain at the tone's frequency: output level less input level, both taken from the last
        // half second, when the dynamics have settled.
        const auto playedDbAt = [&] (double amplitude)
        {
            const auto input = sine (each.toneHz, amplitude, sampleRate, 48000);
            const auto output = play (input);
            return toneDb (tail (output, 24000), each.toneHz, sampleRate)
                   - toneDb (tail (input, 24000), each.toneHz, sampleRate);
        };

        // An amplitude of 1.0e-5 is -100 dB, 40 below the threshold. The loud tone of 0.5 is -6
        // dB, 54 above it; at a ratio of 10 that asks for 48.6 dB, so the range of 18 is what
        // limits it.
        const auto restingDb = playedDbAt (1.0e-5);
        ASSERT_NEAR (processor.bandProcessors[band].gainReductionDb.load(), 0.0f, 0.01f);
        // The loud tone has to come second, because the screenshot shows the band as the last
        // audio left it.
        const auto playedDb = playedDbAt (0.5);
        ASSERT_NEAR (processor.bandProcessors[band].gainReductionDb.load(), each.boosts ? 18.0f : -18.0f, 0.01f);

        if (each.closedFormDb)
        {
            EXPECT_NEAR (playedDb, *each.closedFormDb, 0.02);
        }

        // The loop variable is a reference into the array, so this difference is the index of the
        // case. A copy would break it.
        const auto image = screenshot (display, "display-dynamic-" + juce::String (&each - cases));
        const auto colour = each.boosts ? themeColours::activeGreen : bandColour (band);
        EXPECT_GT (strengthOf (colour, image, at (each.toneHz, static_cast<float> (playedDb))), 0.6f) << playedDb;

        // The shading starts at what the band plays at rest, make-up and style included: it covers the side of that
        // level towards the moved line, and not the other. The offset is towards the moved line.
        const auto shadeBesideRest = [&] (float offsetDb)
        {
            // The full band rests at 6 dB and plays at -12, so an offset of 2 looks at 4 dB,
            // inside the shading, and -2 looks at 8 dB, outside it.
            const auto db = static_cast<float> (restingDb) + (playedDb > restingDb ? offsetDb : -offsetDb);
            return strengthOf (colour, image, at (each.toneHz, db));
        };

        // Compares the two sides with each other, so a tint that covers both does not count as
        // shading.
        EXPECT_GT (shadeBesideRest (2.0f) - shadeBesideRest (-2.0f), 0.15f) << restingDb;
    }
}

TEST_F (EQDisplayPaint, ShowsASpectralBandCutting)
{
    setAll (parameters, { { bandSpectralId (2), true }, { bandSpecDepthId (2), 9 }, { bandSoloId (2), true } });
    const auto hint = at (3000, 0).translated (0.0f, 28.0f);

    // Only silence has been played, so there is no cut to draw yet, and the hint is looked for 28
    // pixels below the handle.
    play (silence (4096));
    EXPECT_GT (strengthOf (juce::Colours::white, screenshot (display, "display-spectral-hint"), hint, 8), 0.9f);

    parameters.set (bandSoloId (2), false);
    playToneInNoise (2400.0);

    // The drawn cut closes in on the real one from paint to paint.
    for (int frame = 0; frame < 6; ++frame)
        display.createComponentSnapshot (display.getLocalBounds());

    // This is the seventh paint with the tone. Taken without the six before it, the picture could
    // show a cut that is still too shallow.
    const auto image = screenshot (display, "display-spectral");
    // Radius 0 reads a single pixel. The cut must show at the tone, not at the band's own 3000 Hz,
    // and an octave below the tone there must be none.
    EXPECT_GT (strengthOf (bandColour (2), image, at (2400, -2.5f), 0), 0.5f);
    EXPECT_LT (strengthOf (bandColour (2), image, at (1200, -2.5f), 0), 0.3f);
}

TEST_F (EQDisplayPaint, ShowsTheGateWithItsNewestAudioOnTheRight)
{
    setAll (parameters, { { ids::mgate_on, true }, { ids::mgate_thresh, -20 }, { ids::mgate_range, -30 } });
    display.setGateView (true);

    // Strokes that die away into a bed of noise; the last one is still ringing.
    play (generate (124000, 2,
                    [] (int, int i) { return (0.7 * std::exp (-(i % 40000) / 5000.0) + 0.01) * std::sin (0.05 * i); }));

    // Strokes start every 40000 samples, so the fourth is 4000 samples old at the end and still at
    // about 0.32, or -10 dB, above the threshold of -20. Just before it the level was down to
    // 0.01, or -40 dB.
    const auto image = screenshot (display, "display-gate");
    // The right edge must show the ringing stroke. The next point, 45 pixels further left, must be
    // empty, which would fail if the newest audio were drawn elsewhere.
    EXPECT_GT (strengthOf (themeColours::textSecondary, image, { 935.0f, 300.0f }), 0.45f);
    EXPECT_LT (strengthOf (themeColours::textSecondary, image, { 890.0f, 400.0f }), 0.2f);
    EXPECT_GT (strengthOf (themeColours::accentGold, image, { 935.0f, 0.0f }), 0.7f);

    parameters.set (ids::mgate_db_on, true);
    EXPECT_GT (strengthOf (themeColours::accentGold, screenshot (display, "display-gate-drums"), { 472.0f, 20.0f }, 6),
               0.8f);
}

TEST_F (EQDisplayPaint, TheClipViewMarksWhatTheClipperTookOff)
{
    setAll (parameters, { { ids::mclip_on, true }, { ids::mlim_on, true }, { ids::mlim_thresh, -4 } });

    // The ring has wrapped, and its newest entry is at a peak.
    processor.masterDisplay.masterDisplayWriteIndex.store (301);

    for (int i = 0; auto& record : processor.masterDisplay.masterDisplayHistory)
    {
        // Entry 300, just behind the write index, gets cos 0 and so the peak of 1.0. The values
        // run from 0.1 to 1.0 and never reach 0, which the division below needs.
        const auto before = 0.55f + 0.45f * std::cos (0.03f * static_cast<float> (i++ - 300));
        const auto after = std::min (before, 0.8f);
        record.highest.store (after);
        record.lowest.store (-after);
        record.highestBeforeClipper.store (before);
        record.lowestBeforeClipper.store (-before);
        // At the peak 1.0 / 0.8 gives 1.9 dB. Entries below 0.8 pass unchanged and give 0 dB.
        record.clipperReductionDb.store (juce::Decibels::gainToDecibels (before / after));
        record.limiterReductionDb.store (6.0f * before);
    }

    const juce::Colour yellow (0xFFFFC21A);
    display.setMasterView (EQDisplay::MasterView::clip);
    // Choosing the clip view is not enough in the zone the display starts in. The view is chosen
    // again below, after the zone.
    EXPECT_LT (strengthOf (yellow, screenshot (display, "display-flat"), { 940.0f, 405.0f }), 0.2f);

    display.setZone (Zone::postEq);
    display.setMasterView (EQDisplay::MasterView::clip);
    const auto image = screenshot (display, "display-clip");
    // The wave stays above 0.8 for about 32 entries on either side of its peak, so yellow belongs
    // at the right edge and is gone 100 pixels further left.
    EXPECT_GT (strengthOf (yellow, image, { 940.0f, 405.0f }), 0.9f);
    EXPECT_LT (strengthOf (yellow, image, { 840.0f, 405.0f }), 0.2f);
}

TEST_F (EQDisplayPaint, TheStereoViewPutsLeftUpperLeftAndHoldsItsWarning)
{
    auto& feed = processor.stereoDisplay;

    for (int i = 0; auto& pair : feed.stereoDisplayHistory)
    {
        // Left is about six times as loud as right and runs at another rate, so the trace leans to
        // one side without closing into a line.
        pair.left.store (0.5f * std::sin (0.11f * static_cast<float> (i)));
        pair.right.store (0.08f * std::sin (0.173f * static_cast<float> (i++)));
    }

    feed.stereoNoSignal.store (false);
    feed.stereoCorrelation.store (-0.35f);
    feed.stereoSideToMidDb.store (2.5f);
    display.setZone (Zone::postEq);
    display.setMasterView (EQDisplay::MasterView::stereo);

    const auto image = screenshot (display, "display-stereo");
    const juce::Point centre (283.0f, 240.0f), lamp (567.0f, 287.0f);
    EXPECT_GT (strengthOf (themeColours::spectrumLine, image, centre.translated (-120.0f, -120.0f), 10), 0.4f);
    EXPECT_LT (strengthOf (themeColours::spectrumLine, image, centre.translated (120.0f, -120.0f), 10), 0.2f);

    StereoView view;

    // Paints the same view at a time of the test's choosing, so the hold can be checked without
    // waiting. The view has to outlive the calls, since it remembers its warning between them.
    const auto warnsAt = [&] (double nowMs)
    {
        // A software image keeps its pixels in memory, where strengthOf can read them.
        juce::Image frame (juce::Image::RGB, 944, 480, true, juce::SoftwareImageType());
        juce::Graphics g (frame);
        view.paint (g, frame.getBounds(), feed, nowMs);
        return strengthOf (themeColours::alertRed, frame, lamp, 7) > 0.5f;
    };

    EXPECT_TRUE (warnsAt (1000.0));
    feed.stereoCorrelation.store (0.9f);
    // The correlation is good again, but the warning of 1000 ms still shows after 2.4 seconds. At
    // 2.6 seconds it has gone, although the side level was never lowered.
    EXPECT_TRUE (warnsAt (3400.0));
    EXPECT_FALSE (warnsAt (3600.0));
}
} // namespace brv::test
