/*
 * Checks how a spectrum is judged against a tonal target and how the stretches outside it become
 * regions and then EQ bands. Most spectra are built backwards from the target: onTheLine gives one
 * that should read as no deviation, and a flaw of known height on top should come back as that
 * height less the corridor's half-width. Region tests skip the spectrum and feed findRegions
 * made-up deviations, whose regions have the same form that BandSlots takes.
 */
#include "assistant/BandSlots.h"
#include "dsp/bands/TonalBalanceTargets.h"
#include "support/signals/Mixes.h"

#include <gmock/gmock.h>

namespace brv::test
{
using namespace Assistant;
using testing::FieldsAre;
using testing::FloatNear;
using testing::Optional;

namespace
{
constexpr float rate = 48000.0f;
constexpr auto houseTarget = TonalTarget::brimvale;

Spectrum spectrumOf (const Shape& levelDb)
{
    Spectrum spectrum (8193);

    // 8193 bins of 2.93 Hz reach up to 24 kHz. The floor of 1 Hz keeps a logarithm in the shape
    // finite for bin 0.
    for (std::size_t bin = 0; bin < spectrum.size(); ++bin)
        spectrum[bin] = static_cast<float> (levelDb (std::max (1.0, static_cast<double> (bin) * rate / 16384.0)));

    return spectrum;
}

// The target's middle line, rescaled and tilted so that the corridor reads it as no deviation,
// plus the flaw in dB. At 2 kHz the tilt takes off 0.41 dB and the top term is still 0; at 20 kHz,
// an octave above 10 kHz, the top term adds 3 dB.
Spectrum onTheLine (TonalTarget target, const Shape& flaw)
{
    return spectrumOf (
        [&] (double hz)
        {
            const auto middleDb = tonalBalanceTarget (target).middleDb (static_cast<float> (hz));
            return middleDb / 0.449 - 0.41 * std::log2 (hz / 1000.0) + 3.0 * std::max (0.0, std::log2 (hz / 10000.0))
                   - 50.0 + flaw (hz);
        });
}

/** Points a tenth of an octave apart, from 1 kHz up. */
CorridorDeviation deviationOf (std::vector<float> excessDb)
{
    std::vector<float> freqHz;

    // Point 1 lies at 1072 Hz and point 3 at 1231 Hz, which the region tests below count on.
    for (std::size_t i = 0; i < excessDb.size(); ++i)
        freqHz.push_back (1000.0f * std::exp2 (static_cast<float> (i) / 10.0f));

    return { freqHz, excessDb };
}
} // namespace

TEST (Corridor, TheMiddleLineIsInsideForEveryTargetAndTheVeryTopIsNotJudged)
{
    for (int index = 1; index < numTonalBalanceTargets; ++index)
    {
        const auto target = static_cast<TonalTarget> (index);
        // The flaw of 40 dB at 23 kHz lies above the last judged point at 16 kHz, so every excess
        // must still be 0.
        const auto deviation = Corridor { rate, target }.deviationLine (onTheLine (target, hump (23000.0, 40.0, 0.05)));
        EXPECT_THAT (deviation.excessDb, testing::AllOf (testing::SizeIs (160), testing::Each (0.0f)))
            << tonalTargetName (target);
        EXPECT_NEAR (deviation.freqHz.back(), 16000.0f, 0.1f);
    }

    const Corridor rock { rate, TonalTarget::rock };
    EXPECT_EQ (highestExcessIn (rock.deviationEnvelope (onTheLine (TonalTarget::rock, hump (17000.0, 30.0, 0.1))),
                                14500.0f, 16000.0f),
               0.0f);

    // At this rate the spectrum ends at 4 kHz. Points beyond that must read 0 instead of a made-up
    // shortfall.
    const auto atEightKilohertz = Corridor { 8000.0f, TonalTarget::rock }.deviationEnvelope (Spectrum (8193, -50.0f));
    EXPECT_GT (highestExcessIn (atEightKilohertz, 3000.0f, 4000.0f), 3.0f);
    EXPECT_EQ (highestExcessIn (atEightKilohertz, 5000.0f, 16000.0f), 0.0f);

    // With no target there are no points to judge. The lowest excess is then hugely positive and
    // the highest hugely negative, so no test for "short" or "over" can take them for a finding.
    const auto nothing =
        Corridor { rate, TonalTarget::off }.deviationEnvelope (onTheLine (TonalTarget::rock, hump (1000.0, 9.0, 1.0)));
    EXPECT_EQ (lowestExcessIn (nothing, 30.0f, 16000.0f), 1.0e9f);
    EXPECT_EQ (highestExcessIn (nothing, 30.0f, 16000.0f), -1.0e9f);
}

TEST (Corridor, OnlyTheHouseTargetHasNarrowerWidths)
{
    struct Case
    {
        TonalTarget target;
        float hz, heightDb;

        /** How far from the middle line each edge lies. */
        float lineDb, looseDb, envelopeDb;
    };

    // The edges carry the sign of the flaw, so one subtraction serves both sides: 6 dB at 1 kHz is
    // 4.5 over the house target's loose edge of 1.5, and -6 dB is -4.5 under it.
    for (const auto& c :
         { Case { houseTarget, 1000, 6, 1.0f, 1.5f, 1.94f }, Case { houseTarget, 1000, -6, -1.0f, -1.5f, -1.94f },
           Case { houseTarget, 200, 6, 1.0f, 1.2f, 1.2f }, Case { TonalTarget::rock, 1000, 6, 3.0f, 3.0f, 3.0f } })
    {
        const Corridor corridor { rate, c.target };
        const auto spectrum =
            onTheLine (c.target, [&] (double hz) { return std::abs (std::log2 (hz / c.hz)) < 0.6 ? c.heightDb : 0.0; });
        // Reads the first point at or above the case's frequency.
        const auto excessIn = [&] (const CorridorDeviation& deviation)
        {
            return deviation.excessDb[static_cast<std::size_t> (std::ranges::lower_bound (deviation.freqHz, c.hz)
                                                                - deviation.freqHz.begin())];
        };

        // Reading a sloping spectrum in broad bands moves it a little.
        const auto heightDb = excessIn (corridor.deviationLine (spectrum)) + c.lineDb;
        EXPECT_NEAR (heightDb, c.heightDb, 0.4f);
        EXPECT_NEAR (excessIn (corridor.deviationLoose (spectrum)), heightDb - c.looseDb, 0.02f);
        EXPECT_NEAR (excessIn (corridor.deviationEnvelope (spectrum)), heightDb - c.envelopeDb, 0.02f);
    }
}

TEST (Corridor, ABandWeighsEachOctaveAlike)
{
    // With the upper half of the band silent, half the power is left.
    for (const auto hz : { 1000.0f, 8000.0f })
        EXPECT_NEAR (BandLevels (spectrumOf ([&] (double f) { return f < hz ? 0.0 : -120.0; }), rate).bandLevelDb (hz),
                     -3.01, 0.05);

    // A narrow peak shows where a band ends. The band at 1000 Hz must miss 1280 Hz and the one at
    // 1020 Hz must reach it, so the upper edge lies about 1.255 to 1.28 times above the centre.
    const BandLevels peak (spectrumOf ([] (double f) { return f > 1280.0 && f < 1300.0 ? 0.0 : -120.0; }), rate);
    EXPECT_LT (peak.bandLevelDb (1000.0f), -119.0f);
    EXPECT_GT (peak.bandLevelDb (1020.0f), -20.0f);
}

TEST (CorridorRegions, CloseClustersMergeAndSlightOnesGo)
{
    const auto near = [] (float hz) { return FloatNear (hz, 1.0f); };

    // Slight is not a matter of height alone: a single point of 0.4 goes, as do three of 0.15, yet
    // three of 0.2 stay in the next check. Three clean points in between keep two clusters apart
    // there.
    EXPECT_THAT (findRegions (deviationOf ({ 0.15f, 0.15f, 0.15f, 0, 0, 0, 0.4f, -3 }), Side::over),
                 testing::IsEmpty());
    EXPECT_EQ (findRegions (deviationOf ({ 0.2f, 0.2f, 0.2f, 0, 0, 0, 0.6f }), Side::over).size(), 2u);

    // Two clean points do not part the clusters. The last field is a centre on the octave scale,
    // weighted by excess: (1 x 0 + 3 x 3) / 4 = 2.25 tenths of an octave above 1 kHz, or 1169 Hz.
    // The 2 at the end is on the other side and is left out.
    EXPECT_THAT (findRegions (deviationOf ({ -1, 0, 0, -3, 2 }), Side::under),
                 testing::ElementsAre (FieldsAre (1000.0f, near (1231), near (1231), -3.0f, near (1169))));
    // When clusters merge, their centres are weighted by their peaks. The first has its centre at
    // 0.75 tenths, the second at 3, and both peak at 3 dB, so the result is 1.875 tenths, or 1139
    // Hz. Of two equal peaks the first is kept.
    EXPECT_THAT (findRegions (deviationOf ({ 1, 3, 0, 3 }), Side::over),
                 testing::ElementsAre (FieldsAre (1000.0f, near (1231), near (1072), 3.0f, near (1139))));
}

TEST (BandSlots, ShelvesGoToTheEndsAndBellsTakeWhatIsLeft)
{
    const CorridorRegion top { 5000, 12000, 7000, 1, 7500 }, bottom { 40, 150, 80, 1, 75 };
    BandSlots slots;

    // Picking does not claim a band; only take does, so each step has to take what it was offered.
    const auto expectNext = [&] (const CorridorRegion& region, int band, BandType type, float hz)
    {
        EXPECT_THAT (slots.pickBandSlot (region), Optional (FieldsAre (band, type, hz)));
        slots.take (band);
    };

    // A shelf gets the region's inner edge, 5000 Hz here and 150 Hz at the bottom, while a bell
    // gets the frequency of the peak.
    expectNext (top, 3, BandType::highShelf, 5000);
    expectNext (top, 1, BandType::bell, 7000);
    expectNext (bottom, 0, BandType::lowShelf, 150);
    expectNext (bottom, 2, BandType::bell, 80);
    EXPECT_EQ (slots.activeBands(), 6);

    // Bands 4 and 5 are passed over and not offered, and they count as active even while fewer
    // bands are taken.
    for (int band = 6; band < 16; ++band)
        expectNext (top, band, BandType::bell, 7000);

    EXPECT_FALSE (slots.pickBandSlot (top));
    EXPECT_EQ (slots.activeBands(), 16);
}
} // namespace brv::test
