#pragma once

#include <juce_events/juce_events.h>

namespace juce::detail
{
// The public way to run a nested loop needs modal loops, which a plug-in is built without.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace brv::test
{
/** Delivers messages and timer callbacks until `done` holds. Returns false if it still does not at the time-out.
    For waiting on another thread: a test calls a component's timer callback itself, since a real timer may land
    before or after any step of the test. */
template <typename Predicate>
bool runMessagesUntil (Predicate&& done, int timeoutMs = 120'000)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    while (! done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return false;

        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

inline void runMessagesFor (int milliseconds)
{
    runMessagesUntil ([] { return false; }, milliseconds);
}

/** Delivers every message posted so far. */
inline void deliverPendingMessages()
{
    const auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    runMessagesUntil ([&] { return *delivered; });
}
} // namespace brv::test
