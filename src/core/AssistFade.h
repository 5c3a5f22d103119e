#pragma once

#include <juce_core/juce_core.h>

/** How long the assistant's result takes to fade in: a per-user preference. Not for the audio thread. */
namespace brv
{
juce::File getAssistFadeFile();

/** From 0.5 to 5 seconds, and 2 unless the user chose otherwise. */
float readAssistFadeSeconds();
void writeAssistFadeSeconds (float seconds);
} // namespace brv
