/*
 * Compares the curve that EqCurve computes with the response the processor really has. The tests
 * set parameters, send an impulse through the processor, measure its response at the frequency of
 * a pixel column and hold that against the curve's value for the column. Smaller tests use plain
 * sums of decibels to find out which bands, filters and settings the curve counts. Measured levels
 * are held at -60 dB before they are compared, because the curve goes no lower.
 */
#include "support/signals/Signals.h"
#include "ui/eq/EqTestTools.h"
#include "ui/eq/display/EqCurve.h"

namespace brv::test
{
namespace
{
constexpr EqAxes axes { 944, 480 };

struct EqCurveTest : testing::Test
{
    // Returns a reference to the curve's own values, one for each pixel column, so the next call
    // changes what an earlier result shows.
    const std::vector<float>& drawn (std::optional<Zone> zone = Zone::mainEq, double sampleRate = 48000.0)
    {
        curve.recomputeCurve ({ parameters, axes, zone }, sampleRate);
        return curve.curveDb();
    }

    // Rounds to the nearest column. The checked access throws if a frequency falls past the end of
    // the curve.
    float drawnAt (float hz, std::optional<Zone> zone = Zone::mainEq)
    {
        return drawn (zone).at (static_cast<std::size_t> (juce::roundToInt (axes.freqToX (hz))));
    }

    BrimvaleAudioProcessor processor;
    Parameters& parameters = processor.parameters;
    EqCurve curve;
};
} // namespace

TEST_F (EqCurveTest, AgreesWithTheMeasuredResponseOfCleanBandsAndFilters)
{
    // Band 4 is routed into the main EQ here, as its gain would otherwise be missing from the
    // curve of that zone.
    setAll (parameters, { { bandGainId (0), 5 },
                          { bandGainId (1), -9 },
                          { bandQId (1), 3 },
                          { bandGainId (2), 7 },
                          { bandTypeId (2), BandType::autoQ },
                          { bandGainId (3), -4 },
                          { bandRoutingId (4), Zone::mainEq },
                          { bandTypeId (4), BandType::notch },
                          { bandGainId (4), -12 },
                          { ids::hp_enabled, true },
                          { ids::hp_freq, 60 },
                          { ids::hp_q, 1.3f },
                          { ids::lp_enabled, true },
                          { ids::lp_freq, 12000 } });

    // The two slopes run in opposite directions, so each filter meets all four settings in four
    // rounds, and the sample rate changes with every round.
    for (int slope = 0; slope < 4; ++slope)
    {
        const auto sampleRate = slope % 2 == 0 ? 44100.0 : 96000.0;
        setAll (parameters, { { ids::hp_slope, slope }, { ids::lp_slope, 3 - slope } });
        processor.prepareToPlay (sampleRate, 512);

        juce::MidiBuffer midi;
        const auto process = [&] (Buffer& block) { processor.processBlock (block, midi); };
        // A run of silence first lets anything that still moves towards the new settings settle,
        // so that the impulse meets a steady filter.
        inBlocks (silence (32768), 512, process);
        const auto response = inBlocks (impulse (32768), 512, process);
        const auto& curveDb = drawn (Zone::mainEq, sampleRate);

        for (std::size_t x = 0; x < curveDb.size(); x += 9)
        {
            const auto hz = axes.xToFreq (static_cast<float> (x));
            const auto measuredDb = toDb (std::abs (responseAt (response, hz, sampleRate)));
            // Levels below -60 dB count as -60, or the steep filters would fail far down their
            // slopes, where the curve has stopped.
            EXPECT_NEAR (curveDb[x], std::max (measuredDb, -60.0), 0.1) << hz << " Hz, slope " << slope;
        }
    }
}

namespace
{
constexpr std::array modes { ProcessingMode::zeroLatency, ProcessingMode::naturalPhase, ProcessingMode::linearPhase };

/** Band 0, as the only band in use, in the main EQ, and the mode it plays in. A Full band takes the gain as its
    make-up, and its own gain control holds something else. */
struct PlayedBand
{
    BandType type;
    float hz, gainDb, q;
    EqStyle style;
    ProcessingMode mode;
    Settings more {};

    // Writes out every setting that another band in the list may have changed, such as dynamics,
    // own Q and oversampling, so each band can be measured after any other.
    Settings settings() const
    {
        const auto full = type == BandType::full;
        // The decoys are 12 dB of gain on a Full band and 3 dB of make-up on the others. A curve
        // that read the wrong control would be off by that much.
        auto all = Settings { { ids::active_bands, 1 },
                              { bandTypeId (0), type },
                              { bandFreqId (0), hz },
                              { bandGainId (0), full ? 12.0f : gainDb },
                              { bandDynMakeupId (0), full ? gainDb : 3.0f },
                              { bandQId (0), q },
                              { bandDynOnId (0), false },
                              { bandQOverrideId (0), false },
                              { ids::oversampling_mode, OversamplingMode::off },
                              { ids::global_eq_style, style },
                              { ids::processing_mode, mode } };
        // The extras go last, so that they replace an earlier entry with the same id, as when a
        // dynamic band turns on what was set to false above.
        all.insert (all.end(), more.begin(), more.end());
        return all;
    }
};

// Lets a failed check name its band; types, styles and modes appear as their numbers.
std::ostream& operator<< (std::ostream& out, const PlayedBand& band)
{
    return out << "type " << static_cast<int> (band.type) << " at " << band.hz << " Hz, " << band.gainDb << " dB, Q "
               << band.q << ", style " << static_cast<int> (band.style) << ", mode " << static_cast<int> (band.mode)
               << " and " << band.more.size() << " more settings";
}

/** Every type in every style at three gains, in each mode, and a few bands that show what a mode leaves out. */
std::vector<PlayedBand> playedBands()
{
    struct Kind
    {
        BandType type;
        float hz, q;
    };

    // The frequencies put each style's moved cuts and companions inside the range that is compared.
    constexpr std::array kinds { Kind { BandType::bell, 1000, 2 },      Kind { BandType::bell, 8000, 1 },
                                 Kind { BandType::highShelf, 6000, 1 }, Kind { BandType::lowShelf, 150, 1 },
                                 Kind { BandType::notch, 300, 3 },      Kind { BandType::full, 1000, 1 },
                                 Kind { BandType::autoQ, 500, 1 } };

    const Settings dynamic { { bandDynOnId (0), true } };
    const Settings ownQ { { bandQOverrideId (0), true } };
    const Settings fourTimes { { ids::oversampling_mode, OversamplingMode::x4 } };

    std::vector<PlayedBand> bands;

    for (const auto mode : modes)
    {
        // Counts up to autoQ, which must therefore stay the last style. Each style gives seven
        // kinds at three gains, or 21 bands in each mode.
        for (int style = 0; style <= static_cast<int> (EqStyle::autoQ); ++style)
            for (const auto& kind : kinds)
                for (const auto gainDb : { -9.0f, -3.0f, 6.0f })
                    bands.push_back ({ kind.type, kind.hz, gainDb, kind.q, static_cast<EqStyle> (style), mode });

        // Narrower than 512 taps can make; dynamic; with the Q control as the depth of the dip; oversampled.
        bands.push_back ({ BandType::bell, 40, 9, 10, EqStyle::clean, mode });
        // With dynamics on, the make-up of 3 dB counts too, so this bell should play at 2 + 3 = 5
        // dB.
        bands.push_back ({ BandType::bell, 1000, 2, 1, EqStyle::clean, mode, dynamic });
        bands.push_back ({ BandType::full, 1000, 4, 1, EqStyle::clean, mode, dynamic });
        bands.push_back ({ BandType::lowShelf, 200, 6, 3, EqStyle::tube, mode, ownQ });
        bands.push_back ({ BandType::highShelf, 10000, 6, 1, EqStyle::british, mode, fourTimes });
    }

    return bands;
}

/** The response up to where it has died away below -140 dB re `level`, which is all that a measurement needs. */
Buffer ringingPart (const Buffer& response, float level)
{
    auto length = response.getNumSamples();

    // Reads the first channel only, and keeps at least one sample even if the response is silent
    // throughout. At a level of 0.01 the limit is 1.0e-9.
    while (length > 1 && std::abs (response.getSample (0, length - 1)) < 1.0e-7f * level)
        --length;

    return slice (response, 0, length);
}
} // namespace

TEST_F (EqCurveTest, DrawsTheResponseThatTheProcessingModePlays)
{
    constexpr double sampleRate = 48000.0;

    // Quiet enough that no dynamics act.
    constexpr float level = 0.01f;

    for (const auto& band : playedBands())
    {
        setAll (parameters, band.settings());
        // No silence is played here, so the band's settings must be in place before the processor
        // is prepared, and the impulse starts on them at once.
        processor.prepareToPlay (sampleRate, 512);

        // The phase filters have 512 taps; the narrowest bands ring for a good part of a second.
        juce::MidiBuffer midi;
        // Both lengths are whole numbers of 512-sample blocks.
        const auto length = band.mode == ProcessingMode::zeroLatency ? 32768 : 1024;
        const auto process = [&] (Buffer& block) { processor.processBlock (block, midi); };
        const auto response = ringingPart (inBlocks (impulse (length, level), 512, process), level);
        const auto& curveDb = drawn (Zone::mainEq, sampleRate);

        // Keeps only the largest error, so a band that is wrong fails once, with the frequency
        // where it is worst, and not at every column.
        auto worstDb = 0.0, worstHz = 0.0;

        for (std::size_t x = 0; x < curveDb.size(); x += 3)
        {
            const auto hz = static_cast<double> (axes.xToFreq (static_cast<float> (x)));

            if (hz < 30.0 || hz > 15000.0)
                continue;

            // The impulse was scaled down, so its level is divided out again before the
            // comparison.
            const auto measuredDb = toDb (std::abs (responseAt (response, hz, sampleRate)) / level);

            if (const auto error = std::abs (curveDb[x] - std::max (measuredDb, -60.0)); error > worstDb)
                std::tie (worstDb, worstHz) = std::tuple (error, hz);
        }

        EXPECT_LT (worstDb, 0.1) << band << ", at " << worstHz << " Hz";
    }
}

TEST_F (EqCurveTest, SumsOnlyWhatTheViewShows)
{
    // The make-ups are 1, 2, 4 and 8 dB, so any sum tells which bands are in it. Band 0 holds 9 dB
    // but is disabled, and would show up if it were counted.
    setAll (parameters, { { bandTypeId (1), BandType::full },
                          { bandDynMakeupId (1), 1 },
                          { bandTypeId (4), BandType::full },
                          { bandDynMakeupId (4), 2 },
                          { bandTypeId (5), BandType::full },
                          { bandDynMakeupId (5), 4 },
                          { bandTypeId (6), BandType::full },
                          { bandDynMakeupId (6), 8 },
                          { bandGainId (0), 9 },
                          { bandEnabledId (0), false },
                          { ids::hp_enabled, true },
                          { ids::hp_freq, 100 },
                          { ids::hp_slope, FilterSlope::dB18 } });

    // The 18 dB high-pass is 6 dB down at its own frequency, and takes the 1 dB of band 1 to -5.
    EXPECT_NEAR (drawnAt (100.0f), 1.0f - 6.0f, 0.1f);
    EXPECT_NEAR (drawnAt (100.0f, Zone::preEq), 2.0f, 0.01f);
    EXPECT_NEAR (drawnAt (100.0f, Zone::postEq), 4.0f, 0.01f);
    // Without a zone the bands of all three add up, 1 + 2 + 4, while the high-pass is left out.
    // The 8 dB of band 6 appears in none of these sums.
    EXPECT_NEAR (drawnAt (100.0f, std::nullopt), 7.0f, 0.01f);

    setAll (parameters, { { bandDynMakeupId (4), 18 }, { bandDynMakeupId (5), 18 } });
    // The sum would be 1 + 18 + 18 = 37 dB. The curve stops at exactly 24, hence the comparison
    // without a tolerance.
    EXPECT_EQ (drawnAt (100.0f, std::nullopt), 24.0f);
}

TEST_F (EqCurveTest, FollowsDynamicsAndStyles)
{
    setAll (parameters, { { bandGainId (1), 2 }, { bandDynMakeupId (1), 3 } });
    // Make-up counts only while the dynamics are on: 2 dB now, and 2 + 3 = 5 after the next
    // change.
    EXPECT_NEAR (drawnAt (500.0f), 2.0f, 0.02f);

    parameters.set (bandDynOnId (1), true);
    EXPECT_NEAR (drawnAt (500.0f), 5.0f, 0.02f);

    // A Full band plays at its make-up, whatever its gain holds.
    parameters.set (bandTypeId (1), BandType::full);
    EXPECT_NEAR (drawnAt (500.0f), 3.0f, 0.02f);

    parameters.set (bandDynOnId (1), false);
    EXPECT_NEAR (drawnAt (500.0f), 3.0f, 0.02f);

    // Takes the 3 dB of this Full band out of the curve, as it would lift the readings at 1330 Hz
    // below.
    parameters.set (bandEnabledId (1), false);

    // Hybrid gives a low shelf no dip; Tube gives it one at 13.3 times its frequency.
    setAll (parameters, { { ids::global_eq_style, EqStyle::hybrid }, { bandGainId (0), 10 } });
    // Band 0 is the low shelf at 100 Hz, so 1330 Hz is where the dip would be. The shelf's own 10
    // dB has faded to nothing there.
    EXPECT_NEAR (drawnAt (1330.0f), 0.0f, 0.05f);

    parameters.set (ids::global_eq_style, EqStyle::tube);
    EXPECT_NEAR (drawnAt (1330.0f), -7.1f, 0.4f);
}
} // namespace brv::test
