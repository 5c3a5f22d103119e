#include "assistant/steps/InputGain.h"
#include "assistant/Measurements.h"
#include "assistant/Wording.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
void reportInputGain (RunState& run)
{
    const auto gainDb = paramOr (run.params, ids::input_gain, 0.0f);

    // The gain may have stopped at its end or at the peaks, so the level is measured, not taken from the aim.
    auto section = run.capture;
    section.applyGain (juce::Decibels::decibelsToGain (gainDb));
    run.restate ("INPUT: ", "INPUT: " + formatDb1 (gainDb) + " dB so the loudest section goes in at "
                                + formatDb1 (measureBufferLoudness (section, run.renderer.sampleRate)) + " LUFS.");
}

void setInputGain (RunState& run)
{
    constexpr float leftForTheLimiterLu = 2.0f, highestPeakDb = -1.0f;
    constexpr double shortestMusicSeconds = 1.0;

    const auto sampleRate = run.renderer.sampleRate;
    const auto loudness = measureBufferLoudness (run.capture, sampleRate);

    if (! isMeasurable (loudness))
    {
        run.fail ("No audio was heard -- play the song and try again");
        return;
    }

    // A click or a step of DC has a loudness too, but only for a moment.
    if (measureSecondsHeard (run.capture, sampleRate) < shortestMusicSeconds)
    {
        run.fail ("No music was heard -- play the song and try again");
        return;
    }

    // The plug-in plays the section without the master chain, so its peaks must stay under full scale, with room for
    // what the EQ adds.
    const auto sectionTarget =
        std::min (run.settings.sectionLufs, run.settings.workingTargetLufs() - leftForTheLimiterLu);
    const auto gainDb = run.legalValue (
        ids::input_gain, std::min (sectionTarget - loudness, highestPeakDb - measureBufferPeak (run.capture)));
    run.params[ids::input_gain] = gainDb;
    reportInputGain (run);

    run.report (run.settings.style == AssistStyle::analog
                    ? "STYLE: Analog -- TAPE does the low lift and adds tape character (switch to Clean in Settings "
                      "for a transparent master)."
                    : "STYLE: Clean -- transparent; WARMTH does any low lift (Analog in Settings adds TAPE).");

    if (run.corridor.usesHouseTarget())
        run.report ("TARGET: Brimvale -- only what sits outside the Brimvale corridor gets fixed: EQ brings it to the "
                    "corridor edge.");
}
} // namespace brv::Assistant
