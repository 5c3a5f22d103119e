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
    const std::vector<float>& drawn (std::optional<Zone> zone = Zone::mainEq, double sampleRate = 48000.0)
    {
        curve.recomputeCurve ({ parameters, axes, zone }, sampleRate);
        return curve.curveDb();
    }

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

    for (int slope = 0; slope < 4; ++slope)
    {
        const auto sampleRate = slope % 2 == 0 ? 44100.0 : 96000.0;
        setAll (parameters, { { ids::hp_slope, slope }, { ids::lp_slope, 3 - slope } });
        processor.prepareToPlay (sampleRate, 512);

        juce::MidiBuffer midi;
        const auto process = [&] (Buffer& block) { processor.processBlock (block, midi); };
        inBlocks (silence (32768), 512, process);
        const auto response = inBlocks (impulse (32768), 512, process);
        const auto& curveDb = drawn (Zone::mainEq, sampleRate);

        for (std::size_t x = 0; x < curveDb.size(); x += 9)
        {
            const auto hz = axes.xToFreq (static_cast<float> (x));
            const auto measuredDb = toDb (std::abs (responseAt (response, hz, sampleRate)));
            EXPECT_NEAR (curveDb[x], std::max (measuredDb, -60.0), 0.1) << hz << " Hz, slope " << slope;
        }
    }
}

TEST_F (EqCurveTest, SumsOnlyWhatTheViewShows)
{
    setAll (parameters, { { bandTypeId (1), BandType::full },
                          { bandGainId (1), 1 },
                          { bandTypeId (4), BandType::full },
                          { bandGainId (4), 2 },
                          { bandTypeId (5), BandType::full },
                          { bandGainId (5), 4 },
                          { bandTypeId (6), BandType::full },
                          { bandGainId (6), 8 },
                          { bandGainId (0), 9 },
                          { bandEnabledId (0), false },
                          { ids::hp_enabled, true },
                          { ids::hp_freq, 100 },
                          { ids::hp_slope, FilterSlope::dB18 } });

    EXPECT_NEAR (drawnAt (100.0f), 1.0f - 6.0f, 0.1f);
    EXPECT_NEAR (drawnAt (100.0f, Zone::preEq), 2.0f, 0.01f);
    EXPECT_NEAR (drawnAt (100.0f, Zone::postEq), 4.0f, 0.01f);
    EXPECT_NEAR (drawnAt (100.0f, std::nullopt), 7.0f, 0.01f);

    setAll (parameters, { { bandGainId (4), 18 }, { bandGainId (5), 18 } });
    EXPECT_EQ (drawnAt (100.0f, std::nullopt), 24.0f);
}

TEST_F (EqCurveTest, FollowsDynamicsAndStyles)
{
    setAll (parameters, { { bandGainId (1), 2 }, { bandDynMakeupId (1), 3 } });
    EXPECT_NEAR (drawnAt (500.0f), 2.0f, 0.02f);

    parameters.set (bandDynOnId (1), true);
    EXPECT_NEAR (drawnAt (500.0f), 5.0f, 0.02f);

    parameters.set (bandTypeId (1), BandType::full);
    EXPECT_NEAR (drawnAt (500.0f), 0.0f, 0.02f);

    // Hybrid gives a low shelf no dip; Tube gives it one at 13.3 times its frequency.
    setAll (parameters, { { ids::global_eq_style, EqStyle::hybrid }, { bandGainId (0), 10 } });
    EXPECT_NEAR (drawnAt (1330.0f), 0.0f, 0.05f);

    parameters.set (ids::global_eq_style, EqStyle::tube);
    EXPECT_NEAR (drawnAt (1330.0f), -7.1f, 0.4f);
}
} // namespace brv::test
