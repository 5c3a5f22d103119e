#pragma once

#include "assistant/Outcome.h"
#include "dsp/bands/TonalBalanceTargets.h"

namespace brv::Assistant
{
enum class Severity
{
    fixed = 0,
    moderate = 1,
    farOutside = 2
};

/** A part of the spectrum that lay outside the corridor, and what became of it. */
struct IssueRecord
{
    float loHz, hiHz, centreHz;

    /** Positive over the corridor, negative short of it. */
    float excessDb;

    Severity severity = Severity::fixed;

    /** Taken for a trait of this loud section rather than of the song. */
    bool sectionOnly = false;

    /** Handled by a dynamic band. */
    bool dynamic = false;
};

struct PlainSummary
{
    juce::String text;
    SummaryLevel level;
};

/** Which of the six named ranges, from the sub (0) to the top end (5), holds a frequency. */
std::size_t regionIndex (float hz);

/** One paragraph on the tone of the mix, in the words of the target's genre. */
PlainSummary buildPlainSummary (TonalTarget, const std::vector<IssueRecord>&, bool hasHitBands, float quotedLufs);
} // namespace brv::Assistant
