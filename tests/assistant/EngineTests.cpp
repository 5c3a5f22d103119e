/*
 * Runs the assistant on synthetic mixes and checks both what it reports and what its settings do
 * to the sound. A test takes a neutral mix, adds flaws of known place, height and width, and after
 * the run renders the proposal again to measure it with the test's own reference meter.
 * AssistantEngine covers whole runs and keeps the mix, the outcome and the report for the checks.
 * AssistantSteps calls single steps on one RunState, so each test has to set up what earlier steps
 * would have left there.
 */
#include "assistant/Engine.h"
#include "assistant/Measurements.h"
#include "assistant/steps/Steps.h"
#include "dsp/filters/BandTypes.h"
#include "support/runner/ReferenceMeter.h"
#include "support/signals/Drums.h"
#include "support/signals/Mixes.h"

#include <gmock/gmock.h>

namespace brv::test
{
using namespace Assistant;
using testing::ContainsRegex;
using testing::HasSubstr;

namespace
{
constexpr double rate = 32000.0, seconds = 4.2;

Buffer mixWith (std::vector<Shape> flaws)
{
    return syntheticMix (rate, seconds, { .flaws = std::move (flaws) });
}

std::string textOf (const juce::StringArray& lines)
{
    return lines.joinIntoString ("\n").toStdString();
}

/** The number that follows `words` in a text. */
double numberAfter (const std::string& text, const std::string& words)
{
    // Missing words give NaN, which fails every EXPECT_NEAR instead of ending the test with an
    // exception. Words that are found must be followed by a number, or stod throws.
    const auto start = text.find (words);
    return start == std::string::npos ? std::nan ("") : std::stod (text.substr (start + words.size()));
}

// Takes the audio by value, so the caller's buffer keeps its level.
Buffer gained (Buffer audio, float db)
{
    audio.applyGain (juce::Decibels::decibelsToGain (db));
    return audio;
}

/** Snare and tom hits that stand far above the body of the mix. */
Buffer withDrums (Buffer mix)
{
    // A hit every half second: snares on the halves, toms on the whole seconds up to 4.0, just
    // inside the 4.2 seconds of the mix.
    for (const auto second : { 0.5, 1.5, 2.5, 3.5 })
    {
        place (mix, snare (0.5, rate), second, rate);
        place (mix, tom (70.0, 0.3, rate), second + 0.5, rate);
    }

    return mix;
}

/** A whole run on one mix, and the means to hear what it proposes. */
struct AssistantEngine : testing::Test
{
    // Keeps the section in the fixture, because the render helpers below work on it. The assertion
    // returns from this function only: the calling test goes on, and has to look at outcome.ok
    // itself if it cannot.
    void runOn (Buffer section, const Settings& settings = {})
    {
        mix = std::move (section);
        outcome = engine.run (mix, settings);
        report = textOf (outcome.reportLines);
        ASSERT_TRUE (outcome.ok) << report;
    }

    float valueOf (ParamId id) const { return outcome.params.at (id); }

    // Plays the mix with the given settings but without the master chain; empty settings show the
    // mix as it came. master() puts the master chain on top of this.
    Render renderWith (const ParamValues& params) { return engine.renderer.render (mix, params, MasterParams::all); }
    Buffer master() { return engine.renderer.renderMasterChain (renderWith (outcome.params).audio, outcome.params); }

    // The largest distance beyond either edge of the rock corridor, as a positive number. The
    // shortfall is negated so that both sides can be compared. It suits only runs that aim at the
    // rock target.
    float furthestOutsideDb (const ParamValues& params)
    {
        const auto deviation = Corridor { rate, TonalTarget::rock }.deviationEnvelope (renderWith (params).spectrum);
        return std::max (highestExcessIn (deviation, 30.0f, 12000.0f), -lowestExcessIn (deviation, 30.0f, 12000.0f));
    }

    Engine engine { rate };
    Buffer mix;
    Outcome outcome;
    std::string report;
};
} // namespace

TEST_F (AssistantEngine, AMixInsideTheCorridorGetsTheGreetingAndLandsOnTheWorkingTarget)
{
    runOn (mixWith ({}));

    EXPECT_EQ (outcome.summaryLevel, SummaryLevel::greeting);
    EXPECT_TRUE (outcome.summary.startsWith ("You da man! Great mix!"));
    EXPECT_EQ (valueOf (ids::active_bands), 6.0f);
    // The outcome's loudness is that of the proposal without the master chain, so it stays at the
    // input level of -14. The master chain lifts the section to -9, one above the -10 named for
    // the whole song.
    EXPECT_NEAR (outcome.finalLufs, -14.0, 0.1);

    EXPECT_THAT (report, testing::MatchesRegex (
                             "INPUT: [0-9.]+ dB so the loudest section goes in at -14.0 LUFS.\nSTYLE: Clean[^\n]*\n"
                             "POST-EQ: [^\n]*\nCLIPPER: [^\n]*\nCOMP: left off[^\n]*\n"
                             "LIMITER: THRESH -[0-9.]+, ceiling -0.5 dBTP -- the loudest part at -9.0 LUFS so the "
                             "whole song lands near -10.0."));
    EXPECT_THAT (textOf (outcome.shortList),
                 testing::MatchesRegex (
                     "Input [0-9.]+ dB\nDyn EQ: none needed\nHarmonics: none needed\nEQ: no cuts\nPost spectral: off\n"
                     "Clipper -[0-9.]+  Comp off\nLimiter -[0-9.]+ -> -9.0 LUFS"));

    const auto reading = referenceReading (master(), rate);
    EXPECT_NEAR (reading.integratedLufs, -9.0, 0.3);
    EXPECT_LT (reading.truePeakDb, -0.2);
}

TEST_F (AssistantEngine, TheAnalogStyleAddsTapeAndLandsOnAQuietTargetToo)
{
    // The section must land 1 dB above the target for the whole song: -16 asked for, -15 measured
    // at the end.
    runOn (syntheticMix (rate, seconds, { .target = 8 }),
           { .target = TonalTarget::brimvale, .targetLufs = -16.0f, .style = AssistStyle::analog, .keep = {} });

    EXPECT_THAT (report, HasSubstr ("goes in at -17.0 LUFS.\nSTYLE: Analog"));
    EXPECT_THAT (report, HasSubstr ("TARGET: Brimvale"));
    EXPECT_THAT (report, HasSubstr ("DEPTH 100% -- bottom in the zone; full DEPTH fits"));
    EXPECT_TRUE (outcome.shortList.contains ("Tape 15 ips, DEPTH 100%"));
    EXPECT_NEAR (referenceReading (master(), rate).integratedLufs, -15.0, 0.3);
}

TEST_F (AssistantEngine, AMixThatStaysTooLoudIsTrimmed)
{
    runOn (syntheticMix (rate, seconds, { .rmsDb = 8.0 }), { .targetLufs = -17.0f, .keep = {} });

    // The input gain has reached its end, and the limiter cannot turn down.
    EXPECT_THAT (report, ContainsRegex ("INPUT: -24.0 dB.*OUTPUT: -[0-9.]+ dB trim"));
    EXPECT_NEAR (referenceReading (master(), rate).integratedLufs, -16.0, 0.3);
}

TEST_F (AssistantEngine, ABroadExcessIsCutToTheEdgeAndNoFurther)
{
    // 4 dB above the middle line, of which the corridor allows a good part, so the report speaks
    // of only 1.x dB over.
    runOn (mixWith ({ hump (90.0, 4.0, 0.6) }));

    EXPECT_THAT (report,
                 ContainsRegex (
                     "EQ CUT: [0-9]+-1[0-9]+ Hz was 1.[0-9] dB over -- cut -[0-9.]+ dB at [0-9]+ Hz \\(Q 0.7\\)\\.\n"));
    EXPECT_EQ (outcome.summaryLevel, SummaryLevel::allFixed);
    EXPECT_GT (furthestOutsideDb ({}), 1.5f);
    // What stays outside must be 0.04 to 0.16 dB. A result of 0 would mean that the cut had gone
    // on past the edge.
    EXPECT_NEAR (furthestOutsideDb (outcome.params), 0.1f, 0.06f);
}

TEST_F (AssistantEngine, TheLowMidsAreCutByTwoDecibelsAtMost)
{
    runOn (mixWith ({ hump (220.0, 6.0, 0.5) }));

    // The flaw is 6 dB high, yet the cut stops at 2 dB. The rest is reported in a note instead.
    EXPECT_NEAR (valueOf (bandGainId (1)), -2.0f, 0.001f);
    EXPECT_THAT (report, HasSubstr ("NOTE: after the master chain"));
}

TEST_F (AssistantEngine, ALargeExcessInTheMidsIsMostlyLeftToADynamicCut)
{
    runOn (mixWith ({ hump (700.0, 7.0, 0.5) }));

    EXPECT_THAT (report,
                 ContainsRegex ("over in this section.*Static cut only -1.5 dB.*PRE-EQ dynamic cut at 7[0-9]+ Hz"));
    // The dynamic cut takes band 6, the seventh, so the count of active bands goes up by one.
    EXPECT_EQ (valueOf (ids::active_bands), 7.0f);
    EXPECT_EQ (valueOf (bandRoutingId (6)), static_cast<float> (Zone::preEq));
    // The static cut covers 1.5 dB and the dynamic band the rest. Had the mix been 4 dB outside,
    // this band should show about -2.5 dB of gain change in the frame looked at.
    EXPECT_NEAR (renderWith (outcome.params).bandGr[200][6], 1.5f - furthestOutsideDb ({}), 0.6f);
    EXPECT_TRUE (outcome.summary.startsWith ("Your loudest section is heavy in the mids"));
}

TEST_F (AssistantEngine, AnExcessInThePresenceZoneGetsNoStaticEq)
{
    runOn (mixWith ({ hump (1800.0, 7.0, 0.4) }));

    EXPECT_THAT (report, ContainsRegex ("DYN CUT \\(pre-EQ\\): .* dynamic bell at 1[78][0-9]+ Hz \\(Q 3.0, ratio 2"));
    EXPECT_TRUE (outcome.shortList.contains ("Dyn cut (pre-EQ): 1"));
    EXPECT_LT (furthestOutsideDb (outcome.params), 0.2f);

    // A band that the proposal does not mention counts as 0, so this holds for bands left out and
    // for dynamic bands without a static gain.
    for (int band = 0; band < maxBands; ++band)
        EXPECT_NEAR (paramOr (outcome.params, bandGainId (band), 0.0f), 0.0f, 0.001f);
}

TEST_F (AssistantEngine, AHoleInTheBottomGetsWarmthAndANarrowBell)
{
    // The hole lies at the bottom, where a shelf would be possible too; the check of the band type
    // makes sure that a bell is chosen.
    runOn (mixWith ({ hump (55.0, -10.0, 0.8) }));

    EXPECT_THAT (report,
                 ContainsRegex (
                     "WARMTH 0.05 .*EQ will try.\nEQ BOOST: .* boost \\+[0-9.]+ dB at [56][0-9] Hz \\(Q 1.4\\)\\.\n"));
    EXPECT_EQ (valueOf (bandTypeId (1)), static_cast<float> (BandType::bell));
    EXPECT_TRUE (outcome.shortList.contains ("EQ: 0 cut(s), 1 boost(s)"));
    EXPECT_LT (furthestOutsideDb (outcome.params), 0.2f);
}

TEST_F (AssistantEngine, ADeepHoleInTheMidsGetsALimitedBoostAndThenHarmonics)
{
    // The static boost stops at 1.5 dB and harmonics fill in more. The result need only be 2 dB
    // better, not inside the corridor.
    runOn (mixWith ({ hump (900.0, -8.0, 0.6) }));

    EXPECT_THAT (report,
                 ContainsRegex ("boost only \\+1.5 dB at [89][0-9]+ Hz.*\nHARMONICS \\(fill\\): .* MID WARMTH at"));
    EXPECT_THAT (textOf (outcome.shortList), HasSubstr ("Harm MID WARMTH "));
    EXPECT_LT (furthestOutsideDb (outcome.params), furthestOutsideDb ({}) - 2.0f);
}

TEST_F (AssistantEngine, ResonancesThatRingOnHitsGetDynamicBandsAboveTheLowEnd)
{
    auto ringing = mixWith ({});

    // Each pass adds one more ringing tone to the result of the last. The tone at 240 Hz lies
    // below the 300 Hz limit and must get no band.
    for (const auto& [hz, amplitude] : { std::pair { 240.0, 0.3 }, { 3050.0, 0.12 }, { 6100.0, 0.1 } })
        ringing = withRinging (ringing, hz, amplitude, rate);

    runOn (ringing);

    EXPECT_THAT (
        report,
        ContainsRegex ("PRE-EQ DYN: 240 Hz .* left alone \\(below 300 Hz.*\nPRE-EQ DYN: 3048 Hz .* jumps out on hits"));
    EXPECT_TRUE (outcome.shortList.contains (juce::String::fromUTF8 ("Dyn EQ 3.0k · 6.1k")));

    const auto frames = renderWith (outcome.params).bandGr;

    // The two bands for 3.0 and 6.1 kHz. Each may cut in only 2 to 8 percent of the frames, which
    // shows that it acts on the hits and rests in between.
    for (const auto band : { 4u, 6u })
    {
        const auto cutting = std::ranges::count_if (frames, [&] (const auto& frame) { return frame[band] < -0.1f; });
        EXPECT_NEAR (static_cast<double> (cutting) / static_cast<double> (frames.size()), 0.05, 0.03)
            << "band " << band;
    }
}

TEST_F (AssistantEngine, AnOutOfPhaseLowEndGetsMonoBass)
{
    // Below 120 Hz the side is 3 dB louder than the mid, about twice its power, which makes the
    // correlation (1 - 2) / (1 + 2) = -0.33.
    runOn (syntheticMix (rate, seconds, { .sideDb = [] (double hz) { return hz < 120.0 ? 3.0 : -20.0; } }));

    EXPECT_THAT (report, HasSubstr ("SPACE: the low end is out of phase (correlation -0."));
    EXPECT_TRUE (outcome.shortList.contains ("Mono below 120 Hz"));

    // The side against the mid at 50 Hz in dB, from the difference and the sum of the two
    // channels' responses.
    const auto sideAt50Hz = [] (const Buffer& audio)
    {
        const auto spectrumAt = [&] (int channel) { return responseAt (audio, 50.0, rate, channel); };
        return toDb (std::abs (spectrumAt (0) - spectrumAt (1)) / std::abs (spectrumAt (0) + spectrumAt (1)));
    };

    EXPECT_LT (sideAt50Hz (master()), sideAt50Hz (mix) - 10.0);
}

TEST_F (AssistantEngine, ASongThatStopsEarlyIsJudgedOnWhatWasHeard)
{
    auto section = syntheticMix (rate, 15.0, { .flaws = { hump (90.0, 4.0, 0.6) } });
    // Clears everything from 4 s to the end at 15 s, so only the first 4 seconds hold music. The
    // silence after them must not dilute the measured balance.
    section.clear (4 * 32000, 11 * 32000);
    runOn (section);

    EXPECT_TRUE (outcome.summary.startsWith ("Your mix was a little heavy in the low end")) << report;
}

TEST_F (AssistantEngine, EveryLevelReportedIsOneThatWasReached)
{
    // So quiet that the input gain stops at its end, and the limiter makes up the rest.
    runOn (syntheticMix (rate, seconds, { .rmsDb = -48.0 }));
    // Applies the 24 dB by hand, so the reported input level is checked against a measurement that
    // owes nothing to the engine.
    const auto inputLufs = referenceReading (gained (mix, 24.0f), rate).integratedLufs;
    const auto masterLufs = referenceReading (master(), rate).integratedLufs;

    EXPECT_THAT (report, HasSubstr ("INPUT: 24.0 dB so the loudest section goes in at "));
    EXPECT_NEAR (numberAfter (report, "goes in at "), inputLufs, 0.15);
    EXPECT_NEAR (numberAfter (report, "the loudest part at "), masterLufs, 0.15);
    EXPECT_NEAR (numberAfter (report, "the whole song lands near "), masterLufs - 1.0, 0.15);
    EXPECT_NEAR (masterLufs, -9.0, 0.3);

    // The limiter runs only in the master chain, and the summary speaks of the song that the master section makes.
    EXPECT_NEAR (numberAfter (textOf (outcome.shortList), " -> "), masterLufs, 0.15);
    EXPECT_NEAR (numberAfter (outcome.summary.toStdString(), "bring it to "), masterLufs - 1.0, 0.65);

    // Slot B plays the proposal without the master chain.
    const auto live = referenceReading (renderWith (outcome.params).audio, rate);
    EXPECT_NEAR (outcome.finalLufs, live.integratedLufs, 0.15);
    // The live result stays well below the master, because the limiter's share of the gain is
    // heard only in the master chain.
    EXPECT_LT (live.integratedLufs, masterLufs - 3.0);
}

TEST_F (AssistantEngine, NoProposalTakesTheSectionAboveFullScale)
{
    // A mix that peaks under full scale, but whose drum hits stand far above its body.
    mix = withDrums (mixWith ({}));
    // Makes sure that an overshoot after the run could come only from the proposal and not from
    // the mix itself.
    ASSERT_LT (peakDb (mix), 0.0);
    runOn (mix);

    EXPECT_LT (peakDb (renderWith (outcome.params).audio), 0.0);
    EXPECT_NEAR (numberAfter (report, "goes in at "),
                 referenceReading (gained (mix, valueOf (ids::input_gain)), rate).integratedLufs, 0.15);
    EXPECT_NEAR (referenceReading (master(), rate).integratedLufs, -9.0, 0.3);
}

TEST_F (AssistantEngine, AProposalThatWouldPlayOverFullScaleIsTurnedDownAndTheLimiterMakesUpTheLevel)
{
    // The boost and the harmonics that fill the hole lift the drum hits by more than the input gain leaves room for.
    const struct
    {
        const char* name;
        double holeDb;
        AssistStyle style;
        bool samplesOverFullScale;
    } cases[] {
        { "clean", -14.0, AssistStyle::clean, true },
        { "analog", -14.0, AssistStyle::analog, true },
        { "over only between the samples", -12.0, AssistStyle::clean, false },
    };

    for (const auto& [name, holeDb, style, samplesOverFullScale] : cases)
    {
        SCOPED_TRACE (name);
        runOn (withDrums (mixWith ({ hump (900.0, holeDb, 0.8) })), { .style = style, .keep = {} });

        // A run that failed has been reported by runOn already; without an outcome the lookups
        // below would throw.
        if (! outcome.ok)
            continue;

        // Repeats only the first step to learn the input gain it chose before it was turned down.
        // The final proposal with that gain put back must go over full scale, or the case would
        // not test the lowering at all.
        RunState firstStep { engine.renderer, mix, { .style = style, .keep = {} }, neverCancelled };
        setInputGain (firstStep);
        auto firstTry = outcome.params;
        firstTry[ids::input_gain] = firstStep.params.at (ids::input_gain);
        const auto firstAudio = renderWith (firstTry).audio;
        // In the third case the samples stay below full scale and only the true peak goes over, so
        // a check of sample peaks would not notice it.
        EXPECT_EQ (peakDb (firstAudio) > 0.0, samplesOverFullScale);
        EXPECT_GT (referenceReading (firstAudio, rate).truePeakDb, 0.0);

        const auto live = renderWith (outcome.params).audio;
        EXPECT_LT (referenceReading (live, rate).truePeakDb, 0.0);
        // This line has to come after the first INPUT line in the report: the lookup of plain
        // "INPUT: " takes the first match, and the words "down to" are no number.
        EXPECT_NEAR (numberAfter (report, "INPUT: down to "), valueOf (ids::input_gain), 0.01);

        // The first line names the gain that is proposed, and the level that it gives.
        EXPECT_NEAR (numberAfter (report, "INPUT: "), valueOf (ids::input_gain), 0.01);
        EXPECT_NEAR (numberAfter (report, "goes in at "),
                     referenceReading (gained (mix, valueOf (ids::input_gain)), rate).integratedLufs, 0.15);
        EXPECT_NEAR (numberAfter (report, "so the result peaks at "), measureBufferTruePeak (live), 0.05);
        // The limiter makes up what the input gain gave away, so the master still lands on its
        // target.
        EXPECT_NEAR (referenceReading (master(), rate).integratedLufs, -9.0, 0.3);
    }
}

TEST_F (AssistantEngine, ACaptureThatCannotReachTheTargetOrHoldsNoMusicFailsAndProposesNothing)
{
    const auto length = static_cast<int> (seconds * rate);
    // A single sample of full scale in both channels, which is loud at its peak but holds no
    // music.
    auto click = silence (length);
    click.setSample (0, length / 2, 1.0f);
    click.setSample (1, length / 2, 1.0f);

    const struct
    {
        const char* name;
        Buffer capture;
        const char* failText;
    } cases[] {
        { "a quiet mix", syntheticMix (rate, seconds, { .rmsDb = -66.0 }),
          "Too quiet: the song only reaches -2[0-9].[0-9] LUFS -- turn it up and try again" },
        { "hiss", noise (0.0005, length),
          "Too quiet: the song only reaches -[0-9.]+ LUFS -- turn it up and try again" },
        { "a click", click, "No music was heard -- play the song and try again" },
        { "DC", generate (length, 2, [] (int, int) { return 0.5; }),
          "No music was heard -- play the song and try again" },
    };

    for (const auto& [name, capture, failText] : cases)
    {
        SCOPED_TRACE (name);
        // A new engine for each case, so nothing can carry over from the one before. The empty
        // settings stand for the defaults.
        const auto failure = Engine (rate).run (capture, {});

        EXPECT_FALSE (failure.ok);
        EXPECT_THAT (failure.failText.toStdString(), testing::MatchesRegex (failText));
        EXPECT_TRUE (failure.params.empty());
    }
}

TEST_F (AssistantEngine, TwoRunsOnOneCaptureAgree)
{
    runOn (withRinging (mixWith ({ hump (90.0, 4.0, 0.6) }), 3050.0, 0.12, rate));
    // The second engine is built afresh, so agreement means that the result depends on the capture
    // and the settings alone. Settings, report and probes must be equal exactly; the audio may
    // differ by less than -200 dB.
    const auto second = Engine (rate).run (mix, {});

    EXPECT_EQ (second.params, outcome.params);
    EXPECT_EQ (textOf (second.reportLines), report);
    EXPECT_EQ (second.limiterProbes, outcome.limiterProbes);
    EXPECT_LT (differenceDb (second.audio, outcome.audio), -200.0);
}

TEST_F (AssistantEngine, ACancelledRunStartsNoFurtherRenderAndProposesNothing)
{
    // The run is given the flag itself, so a change made from within the progress callback reaches
    // it while it works.
    CancelFlag cancel { false };
    int rendersAtCancel = 0;

    outcome = engine.run (
        mixWith ({ hump (900.0, -8.0, 0.6) }), {},
        [&] (float, const juce::String& stage)
        {
            // Once set, the flag stays set through later calls. The render count is noted at every
            // call, so in the end it is the count at the last stage announced, and no render may
            // follow that.
            cancel = cancel || stage == "Filling the rest with harmonics";
            rendersAtCancel = engine.renderer.getRenderCount();
        },
        cancel);

    EXPECT_FALSE (outcome.ok);
    EXPECT_TRUE (outcome.params.empty());
    // The boosts come just before the harmonics, so their line must be the last one in the report.
    EXPECT_TRUE (outcome.reportLines.strings.getLast().startsWith ("EQ BOOST:"));
    EXPECT_EQ (engine.renderer.getRenderCount(), rendersAtCancel);
}

/** Single steps, from a state that a whole run would be hard to steer into. */
struct AssistantSteps : testing::Test
{
    std::string reportOf (std::initializer_list<void (*) (RunState&)> steps)
    {
        // Runs the steps in the order given, without the checks that a whole run makes between
        // them. The report lines are moved out afterwards, so the next call returns only its own.
        for (const auto step : steps)
            step (run);

        return textOf (std::exchange (run.outcome.reportLines, {}));
    }

    OfflineRenderer renderer { rate };
    Buffer mix;
    CancelFlag cancel { false };
    // Declared last, because it is built from the members above. Tests fill the mix and set the
    // cancel flag only later and expect the steps to see that, so the run must refer to both and
    // not copy them.
    RunState run { renderer, mix, {}, cancel };
};

TEST_F (AssistantSteps, NoBoostGoesNextToACutOrIntoThePresenceZone)
{
    mix = mixWith ({ hump (600.0, -8.0, 0.5), hump (1900.0, -8.0, 0.4) });
    // Stands in for cuts made by an earlier step. One of them, at 1200 Hz, is close enough to the
    // first hole to forbid a boost, and the second hole lies in the presence zone.
    run.cutFreqs = { 300.0f, 1200.0f, 5000.0f };

    EXPECT_THAT (reportOf ({ boostShortfalls }),
                 ContainsRegex ("next to the cut at 1200 Hz -- left alone.*\nEQ: .* short -- left alone \\(no static "
                                "EQ in 1.25-2.5 kHz\\)"));
    // A region that is left alone must not leave half-written band settings behind.
    EXPECT_TRUE (run.params.empty());
}

TEST_F (AssistantSteps, ALowBoostStopsShortOfPushingItsNeighboursOver)
{
    mix = mixWith ({ hump (55.0, -10.0, 0.8), hump (140.0, 4.0, 0.4) });

    // The range between the hole at 55 Hz and the hump at 140 Hz, where the skirt of a boost adds
    // to what is already too much.
    const auto overDb = [&] { return highestExcessIn (run.envelopeWith ({}), 100.0f, 130.0f); };
    const auto beforeDb = overDb();

    EXPECT_THAT (reportOf ({ boostShortfalls }), HasSubstr ("EQ BOOST"));
    // The neighbours may rise by less than a tenth of the boost: with +3 dB at 55 Hz, by less than
    // 0.3 dB. The check after this one shows the price, a hole that stays at least 0.5 dB short.
    EXPECT_LT (overDb(), beforeDb + 0.1f * run.params.at (bandGainId (1)));
    EXPECT_LT (lowestExcessIn (run.envelopeWith ({}), 40.0f, 80.0f), -0.5f);
}

TEST_F (AssistantSteps, WithoutAFreeBandARegionIsOnlyReported)
{
    mix = mixWith ({ hump (200.0, 4.0, 0.4), hump (600.0, -8.0, 0.5), hump (1800.0, 7.0, 0.4) });

    // Takes all 16 bands, so a low-mid cut, a boost and a presence cut must each end in a report
    // line. The pattern expects exactly three.
    for (int band = 0; band < 16; ++band)
        run.bands.take (band);

    EXPECT_THAT (reportOf ({ cutExcesses, boostShortfalls }),
                 testing::MatchesRegex ("(EQ: no free band left for [0-9]+-[0-9]+ Hz -- left for you.\n?){3}"));
    EXPECT_TRUE (run.params.empty());
}

TEST_F (AssistantSteps, AResonanceInAThinRangeIsLeftAlone)
{
    mix = withRinging (mixWith ({}), 3050.0, 0.12, rate);
    // The thin region ends at 2700 Hz and the resonance lies at 3048 Hz, about 0.17 of an octave
    // above it. The region must therefore count with some margin around its edges.
    run.thinRegions = { { 2000.0f, 2700.0f, 2400.0f, -1.0f, 2400.0f } };

    EXPECT_EQ (reportOf ({ addHitBands }),
               "PRE-EQ DYN: 3048 Hz moves on hits, but that range is already thin -- left alone.");
}

TEST_F (AssistantSteps, WhatIsLeftOutsideIsGradedForTheSummary)
{
    mix = mixWith ({ hump (900.0, -14.0, 0.7), hump (6000.0, 10.0, 0.4) });
    // Written as an earlier step would leave them, with severities that do not fit the mix. It has
    // a deep hole at 900 Hz, but nothing wrong at 150 Hz.
    run.issues = { { 700, 1100, 900, -2, Severity::moderate },
                   { 100, 200, 150, -7, Severity::farOutside },
                   { 5000, 7000, 6000, 5, Severity::moderate, true } };
    reportOf ({ settleTone, verify });

    ASSERT_EQ (run.issues.size(), 4u);
    // Severity follows what is measured at the end and not the listed numbers: the issue noted as
    // moderate is raised because the hole is still deep, and the one noted as -7 dB counts as
    // fixed.
    EXPECT_EQ (run.issues[0].severity, Severity::farOutside);
    EXPECT_EQ (run.issues[1].severity, Severity::fixed);
    // What is still outside near 900 Hz is also added as an issue of its own, with the same excess
    // as the first.
    EXPECT_THAT (run.issues[3], testing::FieldsAre (testing::_, testing::_, testing::FloatNear (900, 100),
                                                    run.issues[0].excessDb, Severity::farOutside, false, false));
}

TEST_F (AssistantSteps, TheLimiterSaysWhereTheSectionLandedAndFailsFarFromTheTarget)
{
    mix = mixWith ({});
    // The lowest input gain leaves the section so quiet that the limiter cannot bring it to the
    // target.
    run.params[ids::input_gain] = -24.0f;
    // The limiter step works on the audio before the master chain, so that has to be rendered
    // first.
    renderPreMaster (run);

    const auto line = reportOf ({ setLimiter });
    // Rendered after the step, because only then do the run's settings hold the limiter threshold
    // that the report line describes.
    const auto landedLufs =
        referenceReading (renderer.renderMasterChain (run.render ({}, MasterParams::all).audio, run.params), rate)
            .integratedLufs;

    EXPECT_NEAR (numberAfter (line, "the loudest part at "), landedLufs, 0.15);
    EXPECT_NEAR (numberAfter (line, "the whole song lands near "), landedLufs - 1.0, 0.15);
    EXPECT_THAT (run.outcome.failText.toStdString(), testing::StartsWith ("Too quiet: the song only reaches "));
    EXPECT_NEAR (numberAfter (run.outcome.failText.toStdString(), "reaches "), landedLufs - 1.0, 0.15);
}

TEST_F (AssistantSteps, AProposalThatStaysOverFullScaleIsRefused)
{
    // A short burst whose samples stay under full scale, while its crests between them go over.
    const auto length = static_cast<int> (seconds * rate), burstLength = 10;
    // A sine at a quarter of the sample rate, caught 45 degrees off its crests, has samples at
    // 1.25 x 0.707 = 0.88, while the wave between them reaches 1.25. The gain moves the mix and
    // the burst together.
    const auto crestsOverAt = [&] (int start, float gainDb)
    {
        auto audio = mixWith ({});
        addQuarterRateBurst (audio, start, burstLength, 1.25);
        return gained (audio, gainDb);
    };

    using Steps = std::initializer_list<void (*) (RunState&)>;
    // Copying an initializer_list does not copy its elements, so these two lists have to outlive
    // the cases that hold them.
    const Steps lowering { renderPreMaster, keepUnderFullScale }, verifying { verify };
    // The latest start at which the whole burst still fits, so that a peak after the last full
    // stretch of audio is not missed.
    const auto last = length - burstLength;

    const struct
    {
        const char* name;
        Buffer capture;
        float inputGainDb;
        Steps steps;
        bool overOnlyBetweenTheSamples;
    } cases[] {
        { "the input gain at its lowest", gained (mixWith ({}), 40.0f), -24.0f, lowering, false },
        { "the finished proposal", mixWith ({}), 24.0f, verifying, false },
        { "the finished proposal, between the samples", crestsOverAt (length / 2, 0.0f), 0.0f, verifying, true },
        { "the finished proposal, in its last samples", crestsOverAt (last, 0.0f), 0.0f, verifying, true },
        { "the input gain at its lowest, in the last samples", crestsOverAt (last, 24.0f), -24.0f, lowering, true },
    };

    for (const auto& [name, capture, inputGainDb, steps, overOnlyBetweenTheSamples] : cases)
    {
        SCOPED_TRACE (name);
        mix = capture;
        // A fresh state for each case, so no failure text or setting is left from the last one. It
        // refers to the fixture's mix, which therefore has to be replaced first.
        RunState fresh { renderer, mix, {}, cancel };
        fresh.params[ids::input_gain] = inputGainDb;

        for (const auto step : steps)
            step (fresh);

        const auto played = fresh.render ({}, MasterParams::all).audio;
        // Tells the two kinds of overshoot apart: in some cases the samples themselves clip, in
        // others only the wave between them does.
        EXPECT_EQ (peakDb (played) < 0.0, overOnlyBetweenTheSamples);

        // The edges of a burst reach up to the Nyquist frequency, where the two interpolators differ a little.
        const auto failText = fresh.outcome.failText.toStdString();
        EXPECT_THAT (failText,
                     testing::MatchesRegex ("The result would clip at \\+[0-9.]+ dBTP -- nothing was changed"));
        EXPECT_NEAR (numberAfter (failText, "clip at +"), referenceTruePeakDb (played, rate),
                     overOnlyBetweenTheSamples ? 0.3 : 0.1);
        // A refusal must leave the input gain as it was, also where it stood at its lowest and
        // could not go down further.
        EXPECT_EQ (fresh.params.at (ids::input_gain), inputGainDb);
    }
}

TEST_F (AssistantSteps, TheClipperDoesFourTimesTheWorkOfCatchingTheLoudestHit)
{
    // On a body at -20 dBFS. A ceiling at the second hit takes 1 dB in all; one at -5.5 takes 2.5 + 1.5 + 0.25.
    run.preMaster = generate (32000, 2, [] (int, int) { return 0.1; });

    // The hits are negative and only in the right channel, so they are found only if both channels
    // and both signs are looked at. The one at -9 dB lies below the ceiling and is not counted
    // among the 3.
    for (const auto& [index, db] : { std::pair { 4000, -3.0f }, { 12000, -4.0f }, { 20000, -5.25f }, { 28000, -9.0f } })
        run.preMaster.setSample (1, index, -juce::Decibels::decibelsToGain (db));

    EXPECT_EQ (reportOf ({ setClipper }), "CLIPPER: ceiling -5.5 dBFS -- 4.3x the old rule's work, catches 3 hits, 2.5 "
                                          "dB off the loudest, body line -20.0 dBFS.");

    // Only the hit at sample 4000 is left. With a single hit the step must neither set a ceiling
    // nor report one.
    run.preMaster = slice (run.preMaster, 0, 8000);
    EXPECT_EQ (reportOf ({ setClipper }), "");
}

TEST_F (AssistantSteps, TheWidthMovesTowardsThatOfFinishedMasters)
{
    // Clears the settings first, so that each width is judged afresh. The last call leaves its
    // audio and its settings in the run for the measurement at the end.
    const auto reportAt = [&] (double sideDb)
    {
        run.params.clear();
        run.preMaster = syntheticMix (rate, seconds, { .sideDb = [=] (double) { return sideDb; } });
        return reportOf ({ setStereoSpace });
    };

    // 80 percent takes about 1.9 dB off the side, which brings -3.0 to about -4.9: a move towards
    // -5.5 and not all the way.
    EXPECT_EQ (reportAt (-3.0), "SPACE: wider than your masters (side -3.0 dB vs mid) -- width 80% toward -5.5 dB.");
    EXPECT_EQ (reportAt (-4.2), "");
    EXPECT_THAT (reportAt (-30.0), HasSubstr ("width 160% up to 2.0 kHz"));
    EXPECT_THAT (reportAt (-10.0), HasSubstr ("SPACE: narrower than your masters (side -10.0 dB vs mid)"));

    // Uses what the call with -10 dB left behind. The side must come out at about -8 dB, so narrow
    // mixes too are moved only part of the way.
    const auto widened = renderer.renderMasterChain (run.preMaster, run.params);
    const auto midAndSide =
        generate (widened.getNumSamples(), 2,
                  [&] (int channel, int i)
                  { return widened.getSample (0, i) + (channel == 0 ? 1.0f : -1.0f) * widened.getSample (1, i); });
    // Channel 0 holds the sum of left and right, channel 1 their difference, so this is the side
    // against the mid.
    EXPECT_NEAR (rmsDb (midAndSide, 1) - rmsDb (midAndSide, 0), -8.0, 0.2);
}

TEST_F (AssistantSteps, EveryStepCopesWithTheEmptyRendersOfACancel)
{
    mix = mixWith ({});
    // Runs before the cancel, because later steps count on an input gain being set. Its report
    // line is dropped, so that any text at the end comes from a cancelled step.
    setInputGain (run);
    run.outcome.reportLines.clear();
    cancel = true;

    EXPECT_EQ (
        reportOf ({ noteThinRegions, addHitBands, liftLowEnd, cutExcesses, boostShortfalls, fillWithHarmonics,
                    settleTone, renderPreMaster, keepUnderFullScale, setClipper, setStereoSpace, setLimiter, verify }),
        "");
    // A count of 0 shows that none of the steps, the input gain included, started a render.
    EXPECT_EQ (renderer.getRenderCount(), 0);
}
} // namespace brv::test
