#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace brv
{
/** The per-user folder that the maker's products share. It need not exist. Any thread. */
juce::File getMakerDataFolder();

/** The most that a file holding one number may hold; a longer one is none of ours. */
constexpr std::size_t maxNumberFileBytes = 4096;

/** The text of a regular file, or of a link to one, decoded as juce::File::loadFileAsString decodes it, or an empty
    text if the file holds more than `maxBytes`. Nothing for a missing file, a folder, a FIFO, a device or a socket:
    whoever shares the folder may leave one in a file's place, and opening or reading it could hold the caller for
    ever. It never waits, even for a file swapped for one of those while it looks. Any thread. */
std::optional<juce::String> readSmallRegularFile (const juce::File&, std::size_t maxBytes);

/** Creates the file's folder and swaps the new text in whole, so that no other process reads half of it. Writes only
    where a regular file, a link to one or nothing stands: a folder, a FIFO, a device or a socket in the file's place
    is left as it is, at once and with no retry. True if the text was stored. What these files hold is a
    convenience, so callers need not report a failure. Any thread but the audio thread. */
bool writeMakerFile (const juce::File&, const juce::String& text);
} // namespace brv
