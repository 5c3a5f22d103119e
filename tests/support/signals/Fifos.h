#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace brv::test
{
/** Puts a FIFO where a file was, or was expected. Opening it as a plain file waits for a writer that never comes. */
inline void putFifoAt (const juce::File& file)
{
    file.deleteRecursively();
    file.getParentDirectory().createDirectory();

    if (::mkfifo (file.getFullPathName().toRawUTF8(), 0600) != 0)
        throw std::runtime_error ("No FIFO could be made");
}

/** Whether a FIFO stands at the path, or at the end of the link that stands there. */
inline bool isFifo (const juce::File& file)
{
    struct stat status
    {
    };

    return ::stat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO (status.st_mode);
}

/** Runs the call on this thread, and tells whether it got by without waiting at one of the FIFOs. A reader that waits
    there is let go after a while, by opening the FIFO's other end, so that a test fails rather than hangs. */
inline bool returnsWithoutWaitingAt (const std::vector<juce::File>& fifos, const std::function<void()>& call)
{
    std::atomic<bool> returned { false }, letGo { false };

    const std::jthread watchdog (
        [&]
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);

            while (! returned)
            {
                std::this_thread::sleep_for (std::chrono::milliseconds (10));

                // Only a reader can be waiting at a FIFO, and only then does a writer's open succeed.
                if (std::chrono::steady_clock::now() > deadline)
                    for (const auto& fifo : fifos)
                        if (const auto end = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
                            end >= 0)
                        {
                            letGo = true;
                            ::close (end);
                        }
            }
        });

    call();
    returned = true;
    return ! letGo;
}
} // namespace brv::test
