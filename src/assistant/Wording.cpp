/*
 * Turns frequencies, gains and lists into the short texts of the report, the longer forms being
 * built from the shorter ones.
 */
#include "assistant/Wording.h"

namespace brv::Assistant
{
namespace
{
constexpr float kilohertz = 1000.0f;
}

juce::String formatDb1 (double value)
{
    return { value, 1 };
}

juce::String formatRounded (double value)
{
    return juce::String (juce::roundToInt (value));
}

juce::String formatWholeHz (float hz)
{
    return juce::String (static_cast<int> (hz)) + " Hz";
}

juce::String formatFreq (float hz)
{
    // The unit is chosen before rounding, so 999.6 becomes "1000" and not "1.0k".
    return hz >= kilohertz ? juce::String (hz / kilohertz, 1) + "k" : formatRounded (hz);
}

juce::String formatHz (float hz)
{
    return hz >= kilohertz ? juce::String (hz / kilohertz, 1) + " kHz" : formatRounded (hz) + " Hz";
}

juce::String formatRange (const CorridorRegion& region)
{
    return juce::String (static_cast<int> (region.loHz)) + "-" + formatWholeHz (region.hiHz);
}

juce::String formatExcess (const CorridorRegion& region)
{
    // The word carries the sign, so the number is printed without one; exactly 0 reads as short.
    return formatDb1 (std::abs (region.peakExcessDb)) + (region.peakExcessDb > 0.0f ? " dB over" : " dB short");
}

juce::String formatHzAndQ (float hz, float q)
{
    return formatWholeHz (hz) + " (Q " + formatDb1 (q) + ")";
}

juce::String joinWithAnd (const juce::StringArray& items)
{
    const auto last = items.size() - 1;
    // A single item, or an empty list, skips the join; JUCE returns an empty string for an index
    // out of range.
    return last > 0 ? items.joinIntoString (", ", 0, last) + " and " + items[last] : items[0];
}
} // namespace brv::Assistant
