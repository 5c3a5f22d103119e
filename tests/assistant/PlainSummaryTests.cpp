/*
 * These tests pin the exact sentences that the summary builds from a tonal target, a list of
 * issues and a loudness. A table of cases runs through buildPlainSummary, and each compares the
 * whole text and the level, so a change of wording there needs the same change here. The last test
 * covers the helpers that write frequencies.
 */
#include "assistant/PlainSummary.h"
#include "assistant/Wording.h"

#include <gtest/gtest.h>

namespace brv::test
{
using namespace Assistant;

TEST (PlainSummary, SaysWhatWasFoundInTheGenresWords)
{
    // Low edge, high edge and centre share one frequency, since most cases need just a single
    // point. The defaults describe an issue of the lowest severity that concerns the whole song.
    const auto issue = [] (float hz, float excessDb, int severity = 0, bool sectionOnly = false)
    { return IssueRecord { hz, hz, hz, excessDb, Severity { severity }, sectionOnly }; };
    // Edges and centre differ here: the text names the centre, 2.5 kHz. The last flag is what
    // brings in the sentence about the dynamic cut.
    const IssueRecord dynamic { 2400, 2600, 2500, 1, Severity::fixed, false, true };

    struct Case
    {
        // A plain int, so that a case can pass a value such as -3, for which the text falls back
        // to "typical masters" without a genre.
        int target;
        std::vector<IssueRecord> issues;
        int level;
        const char* text;
    };

    // Issues are grouped by frequency region and direction. In the case for target 2, 700 Hz at +1
    // and 900 Hz at -1 share the mids and so make them "uneven", and light regions are named
    // before heavy and uneven ones. Severity outranks size: for target 5 the 8 dB issue of
    // severity 0 goes unmentioned while the sub at -3 dB with severity 1 leads. For target 7, -4.6
    // dB is worded as about 5 dB.
    const Case cases[] {
        { 1,
          {},
          0,
          "You da man! Great mix! It already sits right where typical rock masters live. I only needed the master "
          "section to bring it to -10 LUFS." },
        { 12,
          { issue (100, -1.5f) },
          0,
          "That's the Brimvale sound -- great mix! It already sits right where typical Brimvale masters live. I only "
          "needed a light touch plus the master section to bring it to -10 LUFS." },
        { -3,
          { issue (45, -3), issue (60, -1), issue (150, -1) },
          1,
          "Your mix was a little light in the sub, low end and low mids compared with typical masters. I added some "
          "weight and warmth there and brought it to -10 LUFS." },
        { 2,
          { issue (300, 3), issue (80, -3), issue (700, 1), issue (900, -1), dynamic },
          1,
          "Your mix was a little light in the low end, a little heavy in the low mids and presence and a little uneven "
          "in the mids compared with typical modern masters. I evened that out and brought it to -10 LUFS. Around 2.5 "
          "kHz that's a dynamic cut that only acts when it pokes out." },
        { 3,
          { issue (6000, 0.5f) },
          1,
          "Your mix was a little heavy in the top end compared with typical country masters. I eased it back there and "
          "brought it to -10 LUFS." },
        { 4,
          { dynamic },
          1,
          "Your mix was a little heavy around 2.5 kHz compared with typical EDM masters. I eased it back with a "
          "dynamic cut that only acts when it pokes out, and brought it to -10 LUFS." },
        { 5,
          { issue (300, 8), issue (40, -3, 1), issue (900, 3, 1) },
          2,
          "Your mix is light in the sub compared with typical hip-hop masters. I added what I could without it getting "
          "boomy, but it's still short -- worth a look at the 808 in the mix. I brought it to -10 LUFS." },
        { 6,
          { issue (3000, 3, 1, true) },
          2,
          "Your loudest section is heavy in the presence compared with typical orchestral recordings. I only cut it "
          "lightly and let a dynamic cut handle the loud parts, so the rest of the song keeps its tone. If the whole "
          "song sounds like this, check the violins and brass in the mix. I brought it to -10 LUFS." },
        { 7,
          { issue (900, 7, 1), issue (100, -4.6f, 2) },
          3,
          "Your low end is about 5 dB lighter than typical bass-heavy masters. Fixing that here would hurt everything "
          "else. Go back to the mix and check the bass and kick. I still brought it to -10 LUFS so you can hear where "
          "it stands." },
    };

    for (const auto& c : cases)
    {
        // The loudness of -10.5 lies halfway between two whole numbers, and the texts expect it as
        // -10, not -11.
        const auto summary = buildPlainSummary (static_cast<TonalTarget> (c.target), c.issues, false, -10.5f);
        EXPECT_EQ (summary.text.toStdString(), c.text);
        EXPECT_EQ (summary.level, SummaryLevel { c.level }) << c.text;
    }
}

TEST (PlainSummary, FrequenciesTurnToKilohertzAtAThousand)
{
    // The unit is chosen before rounding: 999.6 is below a thousand and so prints as 1000 without
    // a k, while 1000.0 becomes 1.0k.
    EXPECT_EQ (formatFreq (999.6f) + " " + formatFreq (1000.0f) + " " + formatFreq (12345.0f), "1000 1.0k 12.3k");
    EXPECT_EQ (formatHz (180.5f) + " " + formatHz (1000.0f), "180 Hz 1.0 kHz");
}
} // namespace brv::test
