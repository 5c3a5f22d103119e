/*
 * Reads a WAV file into a stereo clip and writes a clip back. Reading checks channels and length
 * before it allocates. Writing encodes the clip in memory, saves it to a temporary file and then
 * moves that over the target, so a step that fails before the move leaves the old file alone.
 */
#include "Clip.h"

#include "Failure.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <filesystem>

namespace brv::host
{
namespace
{
// About 93 minutes at 48 kHz. It fits an int, which makes the cast in readWav lossless.
constexpr juce::int64 maxSamples = 1 << 28;

juce::MemoryBlock encodeWav (const Clip& clip)
{
    juce::MemoryBlock bytes;
    auto stream = std::make_unique<juce::MemoryOutputStream> (bytes, false);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (stream.get(), clip.sampleRate, 2, 32, {}, 0));

    if (writer == nullptr)
        throw Failure ("cannot encode a WAV file");

    // The writer owns the stream from here on. Released any earlier, the stream would leak when
    // createWriterFor returns null.
    std::ignore = stream.release();
    writer->writeFromAudioSampleBuffer (clip.audio, 0, clip.audio.getNumSamples());
    // Destroying the writer completes the header and closes the stream, so the bytes are whole
    // only after this.
    writer.reset();
    return bytes;
}

bool writeWhole (const juce::MemoryBlock& bytes, const juce::File& file)
{
    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! stream.write (bytes.getData(), bytes.getSize()))
        return false;

    stream.flush();
    // A FileOutputStream appends to a file that exists, so this size check also fails if the file
    // was not empty before.
    return stream.getStatus().wasOk() && file.getSize() == static_cast<juce::int64> (bytes.getSize());
}

/** False for a folder or a device too, which moving a file into its place would destroy. */
bool isReplaceable (const juce::File& file)
{
    const std::filesystem::path path (reinterpret_cast<const char8_t*> (file.getFullPathName().toRawUTF8()));
    return ! file.exists() || (std::filesystem::is_regular_file (path) && file.hasWriteAccess());
}
} // namespace

Clip readWav (const juce::File& file)
{
    auto stream = file.existsAsFile() ? file.createInputStream() : nullptr;

    if (stream == nullptr)
        throw Failure ("cannot open " + file.getFullPathName());

    // The stream is handed over for good: the flag has it deleted even when no reader can be made.
    const std::unique_ptr<juce::AudioFormatReader> reader (
        juce::WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader == nullptr || reader->numChannels > 2)
        throw Failure (file.getFullPathName() + " is not a mono or stereo WAV file");

    if (reader->lengthInSamples <= 0 || reader->lengthInSamples > maxSamples)
        throw Failure (file.getFullPathName() + " is empty or too long");

    Clip clip { { 2, static_cast<int> (reader->lengthInSamples) }, reader->sampleRate };

    // Asking for left and right makes a mono file fill both channels with the same samples.
    if (! reader->read (&clip.audio, 0, clip.audio.getNumSamples(), 0, true, true))
        throw Failure ("cannot read " + file.getFullPathName());

    return clip;
}

void writeWav (const Clip& clip, const juce::File& file)
{
    // Deletes its file on leaving the scope, also when the throw below is reached.
    const juce::TemporaryFile temporary (file);

    if (! isReplaceable (file) || ! writeWhole (encodeWav (clip), temporary.getFile())
        || ! temporary.overwriteTargetFileWithTemporary())
        throw Failure ("cannot write " + file.getFullPathName());
}
} // namespace brv::host
