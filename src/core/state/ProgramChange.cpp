#include "core/state/ProgramChange.h"

#include "core/state/PluginState.h"

namespace brv
{
namespace
{
/** Ample for a message thread that is free to take the load; short enough that a host whose message thread is
    waiting on the caller is held up only briefly. */
constexpr double handOverWaitMs = 200.0;
} // namespace

ProgramChange::ProgramChange (PluginState& stateToUse, std::function<void (int)> loadProgram)
    : state (stateToUse), load (std::move (loadProgram))
{
}

ProgramChange::~ProgramChange()
{
    cancelPendingUpdate();
}

void ProgramChange::choose (int program)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr
        || juce::MessageManager::existsAndIsLockedByCurrentThread())
    {
        // No posted load can run before this one, which is the latest choice.
        pending = Request {};
        load (program);
    }
    else if (audioThread.load (std::memory_order_relaxed) == juce::Thread::getCurrentThreadId())
    {
        post (program);
    }
    else
    {
        handOver (program);
    }
}

ProgramChange::Request ProgramChange::post (int program)
{
    const Request request { state.replacementCount(), ++tickets, static_cast<std::int8_t> (program) };
    pending = request;
    triggerAsyncUpdate();
    return request;
}

void ProgramChange::handOver (int program)
{
    const std::scoped_lock serialised (oneHandOverAtATime);
    const auto request = post (program);
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + handOverWaitMs;

    if (waitWhile (request, deadline))
    {
        if (auto expected = request; pending.compare_exchange_strong (expected, Request {}))
        {
            load (program);
            return;
        }
    }

    // The message thread has taken it: let it finish, so that the host hears of the values before this returns.
    auto taken = request;
    taken.taken = true;
    waitWhile (taken, deadline + handOverWaitMs);
}

bool ProgramChange::waitWhile (Request request, double deadlineMs)
{
    while (pending.load() == request)
    {
        const auto leftMs = deadlineMs - juce::Time::getMillisecondCounterHiRes();

        if (leftMs <= 0.0)
            return true;

        handled.wait (std::max (1, static_cast<int> (leftMs)));
    }

    return false;
}

void ProgramChange::handleAsyncUpdate()
{
    // Held from the check to the end of the load, so that no replacement of the settings can come in between.
    const juce::ScopedLock guard (state.lock);
    auto request = pending.load();
    auto taken = request;
    taken.taken = true;

    if (! request.isEmpty() && ! request.taken && pending.compare_exchange_strong (request, taken))
    {
        if (request.replacements == state.replacementCount())
            load (request.program);

        pending.compare_exchange_strong (taken, Request {});
    }

    handled.signal();
}
} // namespace brv
