#include "update/MakerFolder.h"

#if ! JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace brv
{
namespace
{
#if JUCE_WINDOWS
// Pipes and devices live outside the file system's folders here, so whatever exists there as a file is a plain one.
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, std::size_t limit)
{
    if (! file.existsAsFile())
        return {};

    juce::FileInputStream stream (file);

    if (stream.failedToOpen())
        return {};

    juce::MemoryOutputStream bytes;
    bytes.writeFromInputStream (stream, static_cast<juce::int64> (limit));
    return bytes.getMemoryBlock();
}

bool holdsARegularFileOrNothing (const juce::File& file)
{
    return file.existsAsFile() || ! file.exists();
}
#else
bool isRegular (const struct stat& status)
{
    return S_ISREG (status.st_mode);
}

/** At most `limit` bytes of the file, or nothing if it is not a regular file or cannot be read. */
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, std::size_t limit)
{
    const auto path = file.getFullPathName().toRawUTF8();
    struct stat status
    {
    };

    // Looked at first, because merely opening a device may do something.
    if (::stat (path, &status) != 0 || ! isRegular (status))
        return {};

    // A FIFO put in the file's place since the look would hold a plain open until a writer came.
    const auto descriptor = ::open (path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (descriptor < 0)
        return {};

    const juce::ScopeGuard closing { [descriptor] { ::close (descriptor); } };

    if (::fstat (descriptor, &status) != 0 || ! isRegular (status))
        return {};

    juce::MemoryBlock bytes (limit);
    std::size_t size = 0;

    while (size < limit)
    {
        const auto count = ::read (descriptor, static_cast<char*> (bytes.getData()) + size, limit - size);

        if (count < 0 && errno == EINTR)
            continue;

        if (count < 0)
            return {};

        if (count == 0)
            break;

        size += static_cast<std::size_t> (count);
    }

    bytes.setSize (size);
    return bytes;
}

/** Whether the path names a regular file, a link to one, or nothing at all, a dangling link included. */
bool holdsARegularFileOrNothing (const juce::File& file)
{
    struct stat status
    {
    };

    if (::stat (file.getFullPathName().toRawUTF8(), &status) == 0)
        return isRegular (status);

    return errno == ENOENT;
}
#endif
} // namespace

juce::File getMakerDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Brimvale Audio");
}

std::optional<juce::String> readSmallRegularFile (const juce::File& file, std::size_t maxBytes)
{
    // One byte more than allowed tells a file that is too long from one that just fits.
    const auto bytes = readRegularFile (file, maxBytes + 1);

    if (! bytes)
        return {};

    if (bytes->getSize() > maxBytes)
        return juce::String();

    return juce::String::createStringFromData (bytes->getData(), static_cast<int> (bytes->getSize()));
}

bool writeMakerFile (const juce::File& file, const juce::String& text)
{
    // The framework would try for half a second to swap a new file in for a folder, and swap one in for whatever
    // else stands there, which is not ours to remove.
    if (! holdsARegularFileOrNothing (file))
        return false;

    const auto folder = file.getParentDirectory();
    return folder.createDirectory() && folder.hasWriteAccess() && file.replaceWithText (text);
}
} // namespace brv
