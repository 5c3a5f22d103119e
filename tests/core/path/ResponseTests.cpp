/*
 * Measures the frequency response of the whole path with impulses and compares it with curves
 * calculated from closed forms. One helper does the comparison: it adds up the decibels of the
 * expected sections and a flat gain, so the order of the sections does not matter. The tests cover
 * band types, styles, the phase modes and the cut filters, at several host rates. Filters are
 * expected at the rate at which they run, which is the host rate times the oversampling factor in
 * the zero-latency mode.
 */
#include "dsp/filters/EqStyles.h"
#include "support/signals/ClosedForm.h"
#include "support/signals/Rig.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
constexpr double rates[] { 44100.0, 48000.0, 96000.0 };

/** `filterRate` is the rate at which the sections run. */
void expectCurve (const Buffer& response, double hostRate, double filterRate, const std::vector<ClosedForm>& sections,
                  double toleranceDb, double flatDb = 0.0)
{
    for (const auto hz : { 20.0, 50.0, 130.0, 1000.0, 3100.0, 9000.0, 18000.0 })
    {
        // Sections in series multiply their gains, so their decibels add up.
        auto expectedDb = flatDb;

        for (const auto& section : sections)
            expectedDb += section.dbAt (hz, filterRate);

        EXPECT_NEAR (toDb (std::abs (responseAt (response, hz, hostRate, 1))), expectedDb, toleranceDb)
            << hz << " Hz, host at " << hostRate << ", filters at " << filterRate;
    }
}
} // namespace

class BandResponse : public testing::TestWithParam<int>
{
};

TEST_P (BandResponse, EveryTypeMatchesTheClosedFormDownTo20Hz)
{
    Rig rig;
    rig.set (ids::oversampling_mode, GetParam());
    rig.setBand (0, BandType::bell, 20, 6);
    rig.setBand (1, BandType::lowShelf, 40, 6, 0.7f);
    rig.setBand (2, BandType::highShelf, 8000, -5, 0.7f);
    // The notch is expected as a bell with twice the Q set here, 20 instead of 10.
    rig.setBand (3, BandType::notch, 3000, -12, 10);
    // No Q is given for this type; at 18 dB a bell with a Q of 5 is expected.
    rig.setBand (4, BandType::autoQ, 1100, 18);
    rig.setBand (5, BandType::full, 500, -3);

    // The test parameter is the number of doublings: 3 means a factor of 8, so at 48000 Hz the
    // filters run at 384000. The full band has no section of its own and appears as the flat -3
    // dB.
    for (const auto rate : rates)
        expectCurve (rig.render (impulse (static_cast<int> (rate / 4)), rate), rate, rate * (1 << GetParam()),
                     { { Prototype::bell, 20, 6, 1 },
                       { Prototype::lowShelf, 40, 6, 0.7 },
                       { Prototype::highShelf, 8000, -5, 0.7 },
                       { Prototype::bell, 3000, -12, 20 },
                       { Prototype::bell, 1100, 18, 5 } },
                     GetParam() == 0 ? 0.05 : 0.1, -3.0);
}

INSTANTIATE_TEST_SUITE_P (OversamplingModes, BandResponse, testing::Range (0, 4));

class StyleResponse : public testing::TestWithParam<int>
{
};

TEST_P (StyleResponse, EveryTypePlaysTheShapeOfEveryStyleAtEveryRate)
{
    const auto oversampling = GetParam();
    const auto closedFormOf = [] (const FilterSettings& filter)
    {
        // The filter type serves as the index, so this order must follow the numbering of
        // FilterType. A flat gain has no prototype and must be dealt with before the call.
        constexpr std::array prototypes { Prototype::bell, Prototype::highShelf, Prototype::lowShelf, Prototype::bell };
        // The closed form gets the Q limited to 0.05 to 20, so that a style asking for more is
        // compared with what can be played.
        return ClosedForm { prototypes.at (static_cast<std::size_t> (filter.type)), filter.freqHz, filter.gainDb,
                            std::clamp (filter.q, 0.05f, 20.0f) };
    };

    for (const auto rate : rates)
    {
        // One rig serves all styles and types at this rate, so each combination also has to
        // replace the one before it completely.
        Rig rig;
        rig.set (ids::oversampling_mode, oversampling);

        for (int style = 0; style < 8; ++style)
        {
            for (int type = 0; type < 6; ++type)
            {
                for (const auto gainDb : { -9.0f, 9.0f })
                {
                    const auto bandType = static_cast<BandType> (type);
                    SCOPED_TRACE (testing::Message() << "style " << style << ", type " << type << ", " << gainDb
                                                     << " dB, " << rate << " Hz");
                    rig.set (ids::global_eq_style, style);
                    rig.setBand (0, bandType, 1200, gainDb, 2);

                    // The expected shape comes from the function that defines the styles. This
                    // test therefore shows that the path plays those shapes; fixed numbers for
                    // some of them stand in the next test.
                    const auto shape = liveShape ({ bandType, 1200, gainDb, 2,
                                                    effectiveStyle (0, static_cast<EqStyle> (style), bandType, 1200) });
                    std::vector<ClosedForm> sections;
                    auto flatDb = 0.0;

                    // A flat main part has no curve to evaluate and goes into the constant gain
                    // instead.
                    if (shape.main.type == FilterType::flatGain)
                        flatDb = shape.main.gainDb;
                    else
                        sections.push_back (closedFormOf (shape.main));

                    // Some shapes consist of two filters, and both count.
                    if (shape.companion)
                        sections.push_back (closedFormOf (*shape.companion));

                    expectCurve (rig.render (impulse (static_cast<int> (rate / 8)), rate), rate,
                                 rate * (1 << oversampling), sections, oversampling == 0 ? 0.05 : 0.1, flatDb);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (OversamplingModes, StyleResponse, testing::Range (0, 4));

TEST (PathResponse, OnlyEnabledBandsInUsePlayEachWithItsOwnStyleAndMakeUp)
{
    Rig rig;
    rig.set (ids::global_eq_style, EqStyle::british);
    rig.setBand (0, BandType::lowShelf, 200, -6);
    rig.setBand (1, BandType::highShelf, 8000, 4);
    // The band's parameter counts one higher than EqStyle, so without the added 1 it would select
    // a different entry.
    rig.set (bandEqStyleId (1), static_cast<int> (EqStyle::american) + 1);
    rig.setBand (2, BandType::bell, 1000, 2, 3);
    // The override keeps the band's own Q of 3 although the global style is british.
    rig.set (bandQOverrideId (2), true);
    rig.setDynamics (2, 0, 1);
    rig.set (bandDynMakeupId (2), 3);
    rig.setBand (3, BandType::bell, 3000, 12);
    rig.set (bandEnabledId (3), false);
    // Band 4 only gets a gain and is never put to use, so its 12 dB must not be heard; nor must
    // band 3, which is disabled.
    rig.set (bandGainId (4), 12);

    // Five sections from three bands: the two shelves give a pair each, the first in the global
    // style and the second in its own. The bell plays its 2 dB and the make-up of 3 as one gain of
    // 5.
    for (const auto rate : rates)
        expectCurve (rig.render (impulse (static_cast<int> (rate / 2)), rate), rate, rate,
                     { { Prototype::lowShelf, 387, -10.728, 0.54 },
                       { Prototype::lowShelf, 26, -8.04, 1.901 },
                       { Prototype::highShelf, 8000, 3.64, 0.707 },
                       { Prototype::bell, 4400, 3.3, 0.5 },
                       { Prototype::bell, 1000, 5, 3 } },
                     0.05);
}

TEST (PathResponse, ThePhaseModesPlayTheStaticCurveAndIgnoreSoloAndDynamics)
{
    Rig rig;
    // The curve below is expected at the host rate, so this setting must have no effect in the
    // phase modes. The same goes for the american style, which would otherwise reshape the shelf.
    rig.set (ids::oversampling_mode, OversamplingMode::x8);
    rig.set (ids::global_eq_style, EqStyle::american);
    rig.setBand (0, BandType::full, 100, 3);
    rig.setBand (1, BandType::highShelf, 8000, 4);
    rig.setDynamics (1, -60, 10);
    rig.set (bandDynMakeupId (1), 6);
    rig.set (bandSoloId (1), true);

    for (const auto mode : { ProcessingMode::naturalPhase, ProcessingMode::linearPhase })
    {
        rig.set (ids::processing_mode, mode);

        // The solo of band 1 would remove the 3 dB of band 0, and the make-up would add 6 dB to
        // the shelf. The expected curve has neither.
        for (const auto rate : rates)
            expectCurve (rig.render (impulse (1024), rate), rate, rate, { { Prototype::highShelf, 8000, 4 } }, 0.05,
                         3.0);

        rig.set (bandEnabledId (1), false);
        // The band is switched off without a new preparation, so the curve must be rebuilt during
        // playback. The rig still runs at the last rate of the loop, 96000 Hz.
        expectCurve (rig.run (impulse (1024)), 96000.0, 96000.0, {}, 0.05, 3.0);
        // The next mode needs the shelf again.
        rig.set (bandEnabledId (1), true);
    }
}

TEST (PathResponse, TheCutFiltersHaveTheirFourSlopes)
{
    const ClosedForm highPass { Prototype::highPass, 60, 0, 1.5 }, gentleHighPass { Prototype::gentleHighPass, 60 };
    const ClosedForm lowPass { Prototype::lowPass, 9000, 0, 0.6 }, gentleLowPass { Prototype::gentleLowPass, 9000 };
    // Indexed by the slope setting: the gentle filter alone, the one with a Q alone, both in
    // series, and the one with a Q twice.
    const std::vector<ClosedForm> bySlope[] { { gentleHighPass, gentleLowPass },
                                              { highPass, lowPass },
                                              { highPass, gentleHighPass, lowPass, gentleLowPass },
                                              { highPass, highPass, lowPass, lowPass } };
    Rig rig;
    rig.set (ids::hp_enabled, true);
    rig.set (ids::hp_freq, 60);
    rig.set (ids::hp_q, 1.5);
    rig.set (ids::lp_enabled, true);
    rig.set (ids::lp_freq, 9000);
    rig.set (ids::lp_q, 0.6);

    for (const auto rate : rates)
    {
        // One preparation serves all four slopes, so they change while the rig plays.
        rig.prepare (rate);

        for (int slope = 0; slope < 4; ++slope)
        {
            rig.set (ids::hp_slope, slope);
            rig.set (ids::lp_slope, slope);
            expectCurve (rig.run (impulse (static_cast<int> (rate / 4))), rate, rate, bySlope[slope], 0.05);
        }
    }
}
} // namespace brv::test
