/*
 * Checks which filter sections a band's controls turn into under the different styles: a main
 * section and, for some shelves, a companion. Both shaping functions run through one table helper
 * that holds the frequency at 1 kHz and the Q at 3, so a row's result depends on style, type, gain
 * and Q override alone. A last test covers the step before shaping, the choice of the style
 * itself.
 */
#include "dsp/filters/BandShaping.h"
#include "dsp/filters/EqStyles.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
using enum EqStyle;
// In the rows a bare autoQ is the style, brought in by the using enum; the band type of that name
// must be written BandType::autoQ.
constexpr auto bell = BandType::bell, high = BandType::highShelf, low = BandType::lowShelf;

struct Section
{
    float hz, gainDb, q;
};

/** A band at 1 kHz with its Q control at 3. */
struct Case
{
    EqStyle style;
    BandType type;
    float gainDb;
    Section main;
    // Empty means that the shape must have no second section, not that the check is skipped. A row
    // that sets qOverride alone therefore still passes {} here.
    std::optional<Section> companion {};
    bool qOverride = false;
};

void expectSection (const FilterSettings& actual, Section expected)
{
    // The tolerances are absolute and fit the rounding of the rows, which give gain and Q to three
    // decimals at most.
    EXPECT_NEAR (actual.freqHz, expected.hz, 0.1);
    EXPECT_NEAR (actual.gainDb, expected.gainDb, 0.002);
    EXPECT_NEAR (actual.q, expected.q, 0.002);
}

template <typename Shaping>
void expectShapes (Shaping shaping, std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
    {
        // Rows count from zero. The subtraction works only while c is a reference into the list; a
        // copy would have an unrelated address.
        SCOPED_TRACE (testing::Message() << "row " << &c - cases.begin());
        const BandShape shape { shaping (BandControls { c.type, 1000.0f, c.gainDb, 3.0f, c.style, c.qOverride }) };

        expectSection (shape.main, c.main);
        // A mismatch leaves the helper at once, so the dereference below happens only when both
        // companions exist. The rows after it are then not checked.
        ASSERT_EQ (shape.companion.has_value(), c.companion.has_value());

        if (c.companion)
            expectSection (*shape.companion, *c.companion);
    }
}
} // namespace

TEST (BandShaping, TheLiveBandsTakeAllOfTheirStyle)
{
    // Rows that differ in one input belong together. The tube low shelf at 6 dB has a companion of
    // -4.26 dB, which the override turns into -3 dB, and at 0.01 dB the override row has none. The
    // override does not restore the Q control everywhere: the British bell at -6 dB goes back to
    // 3, but the tube low shelf stays at 0.3. The American low shelf cut by 4 dB moves to 610 Hz,
    // while a cut of 0.01 dB stays at 1000 Hz.
    expectShapes (liveShape, {
                                 { clean, bell, 6, { 1000, 6, 3 } },
                                 { tube, BandType::notch, -6, { 1000, -6, 18.788f } },
                                 { tube, BandType::autoQ, -18, { 1000, -18, 8 } },
                                 { clean, BandType::autoQ, 9, { 1000, 9, 1.542f } },
                                 { clean, BandType::autoQ, 9, { 1000, 9, 3 }, {}, true },
                                 { tube, bell, 6, { 1000, 6, 0.3f } },
                                 { tube, high, 6, { 1000, 6, 3 }, {}, true },
                                 { tube, low, 6, { 1000, 6, 0.3f }, Section { 13300, -4.26f, 0.62f } },
                                 { tube, low, 18, { 1000, 18, 0.3f }, Section { 13300, -10, 0.62f } },
                                 { tube, low, 6, { 1000, 6, 0.3f }, Section { 13300, -3, 0.62f }, true },
                                 { tube, low, 0.01f, { 1000, 0.01f, 0.3f }, {}, true },
                                 { british, bell, 6, { 1000, 6, 0.509f } },
                                 { british, bell, -3.1f, { 912, -3.1f, 0.217f } },
                                 { british, bell, -6, { 1000, -6, 3 }, {}, true },
                                 { british, high, 10, { 1000, 10, 0.3f }, Section { 460, 7.9f, 0.28f } },
                                 { british, high, -10, { 1125, -25.27f, 0.138f }, {}, true },
                                 { british, low, -6, { 1935, -10.728f, 0.54f }, Section { 130, -8.04f, 1.901f } },
                                 { american, bell, -6.5f, { 1000, -6.5f, 0.553f } },
                                 { american, high, 4, { 1000, 3.64f, 0.707f }, Section { 550, 3.3f, 0.5f } },
                                 { american, low, 4, { 1000, 3.64f, 0.707f }, Section { 2000, 2.9f, 0.45f } },
                                 { american, high, -4, { 270, -4, 0.5f } },
                                 { american, low, -4, { 610, -4, 0.19f } },
                                 { american, low, -0.01f, { 1000, -0.01f, 0.707f } },
                                 { consoleE, bell, 4.5f, { 1000, 4.5f, 0.777f } },
                                 { consoleE, low, 5, { 1000, 5, 0.6f } },
                                 { consoleE, bell, -10, { 812, -8.26f, 1.506f } },
                                 { consoleE, high, -10, { 1554, -19.29f, 0.187f } },
                                 { consoleE, low, -10, { 743, -18.39f, 0.287f } },
                                 { consoleG, bell, -10, { 1000, -10, 0.56f } },
                                 { consoleG, high, -3, { 225, -1.11f, 0.95f } },
                                 { consoleG, high, -10.5f, { 235.6f, -4.275f, 0.95f } },
                                 { consoleG, low, -10, { 3392, -8.19f, 0.679f } },
                                 { consoleG, low, -10, { 1000, -10, 3 }, {}, true },
                                 { autoQ, bell, 30, { 1000, 30, 5 } },
                                 { autoQ, high, 9, { 1000, 9, 0.65f } },
                                 { autoQ, low, -18, { 1000, -18, 1.3f } },
                             });
}

TEST (BandShaping, ThePhaseModesTakeOnlyTheQLawsAndTheCuttingShelves)
{
    // Compare with the live rows: the tube low shelf with override loses its companion and keeps Q
    // 3 instead of 0.3, and the American high shelf boost keeps its full 4 dB instead of 3.64 dB
    // plus a companion. The American cut at -4 dB is the same in both tables.
    expectShapes (phaseModeShape, {
                                      { tube, low, 6, { 1000, 6, 3 }, {}, true },
                                      { british, bell, -12, { 1000, -12, 0.25f } },
                                      { american, high, 4, { 1000, 4, 0.707f } },
                                      { american, high, -4, { 270, -4, 0.5f } },
                                      { consoleG, high, -18, { 395, -14.76f, 0.95f } },
                                  });
}

TEST (BandShaping, ABandsOwnStyleWinsAndHybridDependsOnTheBand)
{
    // Zero as the first argument leaves the choice to the second one. Other values count the
    // styles from one, so 1 gives clean although the second argument says British.
    EXPECT_EQ (effectiveStyle (0, british, bell, 100.0f), british);
    EXPECT_EQ (effectiveStyle (1, british, bell, 100.0f), clean);
    EXPECT_EQ (effectiveStyle (7, british, low, 100.0f), consoleG);
    // Hybrid resolves to tube for a high shelf even at 100 Hz, and for a bell from 6000 Hz on,
    // that value included. A notch stays clean at 8000 Hz, so frequency alone does not decide.
    EXPECT_EQ (effectiveStyle (0, hybrid, high, 100.0f), tube);
    EXPECT_EQ (effectiveStyle (0, hybrid, bell, 5999.0f), clean);
    EXPECT_EQ (effectiveStyle (0, hybrid, bell, 6000.0f), tube);
    EXPECT_EQ (effectiveStyle (0, hybrid, BandType::notch, 8000.0f), clean);
}
} // namespace brv::test
