/*
 * Turns the list of tonal issues into one friendly paragraph and a matching summary level.
 * buildPlainSummary ranks the issues and picks one of three texts: a greeting when nothing is
 * worth a word, an account of the fixes when every issue was fixed, or advice about the single
 * worst issue that remains. Frequencies become words through regionIndex, whose result indexes
 * both the region table and a genre's instruments, so the two must keep the same order.
 */
#include "assistant/PlainSummary.h"

#include "assistant/Wording.h"
#include "dsp/bands/TonalBalanceTargets.h"

namespace brv::Assistant
{
namespace
{
struct RegionWords
{
    // Inclusive lower edge. The range ends where the next entry begins, and the last one is open.
    float fromHz;
    const char* name;

    /** What more of it gives a mix, and how too much of it sounds. */
    const char* word;
    const char* adjective;
};

// Must ascend in frequency, because regionIndex searches it by bisection. Its size also sets the
// length of Instruments, so a new range needs an entry in each genre's list.
constexpr std::array<RegionWords, 6> regions { { { 0.0f, "sub", "weight", "boomy" },
                                                 { 60.0f, "low end", "warmth", "muddy" },
                                                 { 150.0f, "low mids", "warmth", "boxy" },
                                                 { 500.0f, "mids", "body", "honky" },
                                                 { 2000.0f, "presence", "edge", "harsh" },
                                                 { 6000.0f, "top end", "air", "brittle" } } };

using Instruments = std::array<const char*, regions.size()>;

struct Genre
{
    // A plural noun that reads well after "typical".
    const char* masters;
    const char* greeting;
    // What to check in the mix for each region, in the order of the region table.
    Instruments instruments;
};

constexpr Instruments rockBand {
    "bass", "kick and bass", "guitars and snare body", "guitars and vocals", "vocals and guitar bite", "cymbals"
};

/** In the order of TonalBalanceTargets. */
constexpr std::array<Genre, numTonalBalanceTargets> genres { {
    { "masters", "Great mix!", rockBand },
    { "rock masters", "You da man! Great mix!", rockBand },
    { "modern masters",
      "Great mix -- nothing to fix!",
      { "sub and kick", "kick and bass", "guitars, keys and snare", "vocals and keys", "vocals",
        "cymbals and vocal air" } },
    { "country masters",
      "Well now, that's a great mix!",
      { "bass", "kick and bass", "acoustic guitars", "vocals and fiddle", "vocals, steel and banjo",
        "cymbals and acoustic sparkle" } },
    { "EDM masters",
      "That mix slaps!",
      { "sub bass", "kick and bass synths", "pads and chords", "leads and vocals", "leads", "hats and risers" } },
    { "hip-hop masters",
      "That mix knocks!",
      { "808", "kick and 808", "samples and keys", "vocals", "vocals and snare crack", "hats" } },
    { "orchestral recordings",
      "Beautifully balanced recording.",
      { "timpani and bass drum", "basses and cellos", "horns, violas and cellos", "strings and winds",
        "violins and brass", "strings and hall" } },
    { "bass-heavy masters",
      "That low end is dialed in -- great mix!",
      { "sub bass", "bass and kick", "mid-bass", "leads and vocals", "leads", "hats" } },
    { "Brimvale masters", "That's the Brimvale sound -- great mix!", rockBand },
} };

using Issues = std::vector<IssueRecord>;

bool isHeavy (const IssueRecord& issue)
{
    return issue.excessDb > 0.0f;
}

/** A small shortfall that has been made up is not worth a word. */
bool isTrifle (const IssueRecord& issue)
{
    // A fixed shortfall of 1.9 dB is a trifle, one of 2.0 dB is not. A fixed excess is reported
    // however small it is.
    constexpr float noticeableDb = 2.0f;
    return issue.severity == Severity::fixed && ! isHeavy (issue) && -issue.excessDb < noticeableDb;
}

juce::String comparedWith (const Genre& genre)
{
    // The leading space and the closing full stop let this sit directly between a finding and the
    // sentence that follows.
    return juce::String (" compared with typical ") + genre.masters + ". ";
}

juce::String greeting (const Genre& genre, bool touchedTheTone, const juce::String& loudness)
{
    return juce::String (genre.greeting) + " It already sits right where typical " + genre.masters
           + " live. I only needed " + (touchedTheTone ? "a light touch plus the master section" : "the master section")
           + " to bring it to " + loudness + ".";
}

/** What was light, heavy or both, and what was done about it. */
juce::String describeFixes (const Genre& genre, const Issues& issues)
{
    // Flags per region rather than per issue, so two light issues in the same region name it once.
    std::array<bool, regions.size()> wasLight {}, wasHeavy {};

    for (const auto& issue : issues)
        (isHeavy (issue) ? wasHeavy : wasLight)[regionIndex (issue.centreHz)] = true;

    juce::StringArray light, heavy, uneven, added;

    for (std::size_t i = 0; i < regions.size(); ++i)
    {
        // A region with issues of both kinds is listed as uneven only, never as light or heavy
        // too.
        if (wasHeavy[i])
        {
            (wasLight[i] ? uneven : heavy).add (regions[i].name);
        }
        else if (wasLight[i])
        {
            light.add (regions[i].name);
            // The low end and the low mids share the word "warmth", which must not appear twice
            // when both were light.
            added.addIfNotAlreadyThere (regions[i].word);
        }
    }

    juce::StringArray clauses;

    for (const auto& [names, how] : { std::pair { &light, "light" }, { &heavy, "heavy" }, { &uneven, "uneven" } })
        if (! names->isEmpty())
            clauses.add (juce::String ("a little ") + how + " in the " + joinWithAnd (*names));

    // Kept when the regions lean different ways, where "eased back" or "added" would tell only
    // half of it.
    juce::String action = "I evened that out";

    if (clauses.size() == 1 && uneven.isEmpty())
        action = light.isEmpty() ? "I eased it back there" : "I added some " + joinWithAnd (added) + " there";

    // Left without a full stop, since allFixed continues the sentence with the loudness.
    return "Your mix was " + joinWithAnd (clauses) + comparedWith (genre) + action;
}

juce::String allFixed (const Genre& genre, const Issues& issues, const juce::String& loudness)
{
    const juce::String dynamicCut = "a dynamic cut that only acts when it pokes out";

    // This would also hold for an empty list, where back() is invalid. buildPlainSummary answers
    // an empty list with the greeting before it gets here.
    if (std::ranges::all_of (issues, &IssueRecord::dynamic))
        return "Your mix was a little heavy around " + formatHz (issues.back().centreHz) + comparedWith (genre)
               + "I eased it back with " + dynamicCut + ", and brought it to " + loudness + ".";

    auto text = describeFixes (genre, issues) + " and brought it to " + loudness + ".";

    // Searched from the back, so of several dynamic issues only the last in the list is mentioned.
    if (const auto last = std::ranges::find_if (issues.rbegin(), issues.rend(), &IssueRecord::dynamic);
        last != issues.rend())
        text << " Around " << formatHz (last->centreHz) << " that's " << dynamicCut << ".";

    return text;
}

juce::String issueLeft (const Genre& genre, const IssueRecord& issue, const juce::String& loudness)
{
    const auto index = regionIndex (issue.centreHz);
    const juce::String name = regions[index].name, instrument = genre.instruments[index];
    const auto heavy = isHeavy (issue);

    // Tested before sectionOnly, so an issue this far outside gets the same advice whether or not
    // it belongs to the section alone.
    if (issue.severity == Severity::farOutside)
        return "Your " + name + " is about " + formatRounded (std::abs (issue.excessDb)) + " dB "
               + (heavy ? "heavier" : "lighter") + " than typical " + genre.masters
               + ". Fixing that here would hurt everything else. Go back to the mix and check the " + instrument
               + ". I still brought it to " + loudness + " so you can hear where it stands.";

    const auto finding = (heavy ? "heavy in the " : "light in the ") + name + comparedWith (genre);
    const auto ending = instrument + " in the mix. I brought it to " + loudness + ".";

    if (issue.sectionOnly)
        return "Your loudest section is " + finding
               + (heavy ? "I only cut it lightly and let a dynamic cut handle the loud parts" : "I only added a little")
               + ", so the rest of the song keeps its tone. If the whole song sounds like this, check the " + ending;

    // The adjective tells what a bigger boost would have risked: a shortfall at 80 Hz falls in the
    // low end and gives "without it getting muddy".
    const auto effort = heavy ? juce::String ("I cut what I safely could, but it's still over")
                              : juce::String ("I added what I could without it getting ") + regions[index].adjective
                                    + ", but it's still short";

    return "Your mix is " + finding + effort + " -- worth a look at the " + ending;
}
} // namespace

std::size_t regionIndex (float hz)
{
    // The search skips the first entry, so anything below 60 Hz yields 0. For 1000 Hz the first
    // edge above is 2000 Hz at index 4, which gives 3, the mids; exactly 60 Hz already belongs to
    // region 1.
    const auto above = std::ranges::upper_bound (regions.begin() + 1, regions.end(), hz, {}, &RegionWords::fromHz);
    return static_cast<std::size_t> (above - regions.begin() - 1);
}

PlainSummary buildPlainSummary (TonalTarget target, const Issues& issues, bool hasHitBands, float quotedLufs)
{
    // The clamp keeps a target outside the table from reading past either end.
    const auto& genre =
        genres[static_cast<std::size_t> (std::clamp (static_cast<int> (target), 0, numTonalBalanceTargets - 1))];
    const auto loudness = formatRounded (quotedLufs) + " LUFS";

    // True for an empty list too, so the code below can rely on at least one issue. Trifles still
    // count as a touch on the tone.
    if (std::ranges::all_of (issues, isTrifle))
        return { greeting (genre, hasHitBands || ! issues.empty(), loudness), SummaryLevel::greeting };

    // Severity outranks size: a moderate issue of -3 dB is worse than a fixed one of +8 dB. Size
    // only decides between equals.
    const auto& worst = *std::ranges::max_element (
        issues, {}, [] (const IssueRecord& issue) { return std::pair (issue.severity, std::abs (issue.excessDb)); });

    // If the worst is fixed, all are.
    if (worst.severity == Severity::fixed)
        return { allFixed (genre, issues, loudness), SummaryLevel::allFixed };

    return { issueLeft (genre, worst, loudness),
             worst.severity == Severity::moderate ? SummaryLevel::partlyFixed : SummaryLevel::backToTheMix };
}
} // namespace brv::Assistant
