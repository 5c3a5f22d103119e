/*
 * Keeps the fade time in a NumberFile whose range test runs on reading, so a stored 7 comes back
 * as the default 2.
 */
#include "core/AssistFade.h"

#include "core/NumberFile.h"

namespace brv
{
namespace
{
constexpr NumberFile assistFade { "BrimvaleCurve_assistfade.txt", 2.0f,
                                  [] (float seconds) { return seconds >= 0.5f && seconds <= 5.0f; } };
} // namespace

juce::File getAssistFadeFile()
{
    return assistFade.file();
}

float readAssistFadeSeconds()
{
    return assistFade.read();
}

void writeAssistFadeSeconds (float seconds)
{
    assistFade.write (seconds);
}
} // namespace brv
