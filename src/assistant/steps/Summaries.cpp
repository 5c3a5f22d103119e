/*
 * Turns the state of a finished run into the texts shown to the user: a plain summary with its
 * level, and a short list of what was done. summarise starts the list with the input gain, the
 * dynamic EQ bands and the harmonics, then two helpers append the EQ and master items. The EQ
 * counts come from the wording of the report lines, the other items from the run's values.
 */
#include "assistant/Wording.h"
#include "assistant/steps/HarmonicStages.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
namespace
{
juce::String hitBandsItem (const RunState& run)
{
    juce::StringArray freqs;

    for (const auto hz : run.hitFreqs)
        freqs.add (formatFreq (hz));

    return freqs.isEmpty() ? "Dyn EQ: none needed" : "Dyn EQ " + freqs.joinIntoString (juce::String::fromUTF8 (" · "));
}

juce::String harmonicsItem (const RunState& run)
{
    juce::StringArray stages;

    // Walking the table rather than usedStages gives the items the table's order.
    for (const auto& row : harmonicStages)
        if (run.usedStages.contains (row.stage))
            stages.add (row.name + (" " + formatFreq (run.params.at (ihFreqId (row.stage)))));

    return stages.isEmpty() ? "Harmonics: none needed" : "Harm " + stages.joinIntoString (", ");
}

void addEqItems (const juce::StringArray& reportLines, juce::StringArray& list)
{
    const auto count = [&] (const char* start)
    { return std::ranges::count_if (reportLines, [&] (const juce::String& line) { return line.startsWith (start); }); };

    // These prefixes have to match the report lines exactly. Reworded report text would silently
    // count as zero.
    const auto cuts = count ("EQ CUT:"), boosts = count ("EQ BOOST:"), dynamicCuts = count ("DYN CUT");

    // Two cuts and one boost give "EQ: 2 cut(s), 1 boost(s)", and a lone boost still shows "0
    // cut(s)".
    if (cuts + boosts == 0)
        list.add ("EQ: no cuts");
    else
        list.add ("EQ: " + juce::String (cuts) + " cut(s)"
                  + (boosts > 0 ? ", " + juce::String (boosts) + " boost(s)" : ""));

    if (dynamicCuts > 0)
        list.add ("Dyn cut (pre-EQ): " + juce::String (dynamicCuts));

    list.add ("Post spectral: off");
}

void addMasterItems (const ParamValues& params, float masteredLufs, juce::StringArray& list)
{
    constexpr float lowestMonoHz = 20.0f;

    list.add ((params.contains (ids::mclip_on) ? "Clipper " + formatDb1 (params.at (ids::mclip_ceiling)) + "  " : "")
              + "Comp off");

    if (params.contains (ids::space_on))
        list.add (params.at (ids::space_mono_hz) >= lowestMonoHz ? "Mono below 120 Hz" : "Width adjusted");

    if (params.contains (ids::tape_on))
        list.add ("Tape 15 ips, DEPTH " + formatRounded (params.at (ids::tape_depth)) + "%");

    if (params.contains (ids::mharm_on))
        list.add ("Warmth " + juce::String (params.at (ids::mharm_warmth), 2) + " (low lift)");

    // Shows the loudness as measured, whereas the plain summary gets it less sectionOverSongLu, so
    // the two differ by that offset.
    list.add ("Limiter " + formatDb1 (params.at (ids::mlim_thresh)) + " -> " + formatDb1 (masteredLufs) + " LUFS");
}
} // namespace

void summarise (RunState& run)
{
    auto& outcome = run.outcome;

    // The summary speaks of the song, which the master section brings to its level.
    const auto summary = buildPlainSummary (run.settings.target, run.issues, ! run.hitFreqs.empty(),
                                            run.masteredLufs - Settings::sectionOverSongLu);
    outcome.summary = summary.text;
    outcome.summaryLevel = summary.level;

    // This assignment replaces the list, so it has to come before the calls that append.
    outcome.shortList = { "Input " + formatDb1 (run.params.at (ids::input_gain)) + " dB", hitBandsItem (run),
                          harmonicsItem (run) };
    addEqItems (outcome.reportLines, outcome.shortList);
    addMasterItems (run.params, run.masteredLufs, outcome.shortList);
}
} // namespace brv::Assistant
