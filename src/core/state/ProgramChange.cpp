#include "core/state/ProgramChange.h"

namespace brv
{
namespace
{
/** Ample for a message thread that is free to take the load; short enough that a host whose message thread is
    waiting on the caller is held up only briefly. */
constexpr double handOverWaitMs = 200.0;

/** Once taken, a load sets parameter after parameter; this long without one, the host is holding it up. */
constexpr double stillLoadingWaitMs = 1000.0;
} // namespace

ProgramChange::ProgramChange (PluginState& stateToUse, Load loadProgram)
    : state (stateToUse), load (std::move (loadProgram))
{
}

ProgramChange::~ProgramChange()
{
    cancelPendingUpdate();
}

void ProgramChange::choose (int program)
{
    const auto ticket = state.takeTicket();

    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr
        || juce::MessageManager::existsAndIsLockedByCurrentThread())
    {
        load (program, ticket);
        return;
    }

    const auto request = post (program, ticket);

    if (runsBlocks())
        return;

    // Waits until the message thread has loaded it or given it up for a newer one. It may be slow to come to it, or
    // held up in the host while it tells the host of the values: either way, the caller goes on once nothing has
    // moved for a while.
    auto taken = request;
    taken.taken = true;
    auto progress = state.messageThreadProgress();
    auto seenTaken = false;
    auto deadline = juce::Time::getMillisecondCounterHiRes() + handOverWaitMs;

    for (auto now = pending.load(); now == request || now == taken; now = pending.load())
    {
        if (const auto latest = state.messageThreadProgress();
            now == taken && (! std::exchange (seenTaken, true) || latest != progress))
        {
            progress = latest;
            deadline = juce::Time::getMillisecondCounterHiRes() + stillLoadingWaitMs;
        }

        const auto leftMs = deadline - juce::Time::getMillisecondCounterHiRes();

        if (leftMs <= 0.0)
            return;

        // Several callers may wait, and each signal wakes only one of them.
        handled.wait (std::clamp (static_cast<int> (leftMs), 1, 10));
    }
}

ProgramChange::Request ProgramChange::post (int program, PluginState::Ticket ticket)
{
    const Request request { ticket, static_cast<std::int8_t> (program) };
    pending = request;
    triggerAsyncUpdate();
    return request;
}

void ProgramChange::noteAudioThread() noexcept
{
    if (runsBlocks())
        return;

    const auto slot = nextBlockThread.fetch_add (1, std::memory_order_relaxed) % blockThreads.size();
    blockThreads[slot].store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
}

bool ProgramChange::runsBlocks() const noexcept
{
    const auto self = juce::Thread::getCurrentThreadId();
    return std::ranges::any_of (blockThreads,
                                [&] (const auto& known) { return known.load (std::memory_order_relaxed) == self; });
}

void ProgramChange::handleAsyncUpdate()
{
    auto request = pending.load();
    auto taken = request;
    taken.taken = true;

    if (! request.isEmpty() && ! request.taken && pending.compare_exchange_strong (request, taken))
    {
        load (request.program, request.ticket);
        pending.compare_exchange_strong (taken, Request {});
    }

    handled.signal();
}
} // namespace brv
