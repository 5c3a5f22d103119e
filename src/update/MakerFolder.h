#pragma once

#include <juce_core/juce_core.h>

namespace brv
{
/** The per-user folder that the maker's products share. It need not exist. Any thread. */
juce::File getMakerDataFolder();

/** Creates the file's folder and swaps the new text in whole, so that no other process reads half of it.
    What these files hold is a convenience, so a failure is not reported. */
void writeMakerFile (const juce::File&, const juce::String& text);
} // namespace brv
