#pragma once

#include "core/state/PluginState.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace brv
{
/** Carries out the host's program changes in the order of the host's calls, so that whatever replaces the settings
    afterwards wins, and so that the host hears of the preset's values before its call returns wherever it can.

    The framework tells the host of a parameter change at once only on the message thread. Elsewhere it keeps the
    value and sends it with a later block, even when a project has been restored in between, so a preset is never
    loaded on another host thread. So:
    - on the message thread, or on a thread that holds the message thread's lock, the program loads at once;
    - on another host thread it is handed to the message thread, and the caller waits until it has loaded. If that
      thread does not take it in time (it may be waiting on the caller, busy or parked), or stops getting on with it
      (the host may hold it in a callback), the caller goes on, and the program loads when the message thread comes
      to it;
    - on a thread that runs blocks nothing may wait, so it is only handed over.
    A replacement of the settings asked for after the program change withdraws it, however the load was to come. */
class ProgramChange final : private juce::AsyncUpdater
{
public:
    /** `load` replaces the settings with the program's, unless a replacement asked for after the ticket has taken
        place. It must not be called with `PluginState::lock` held. */
    using Load = std::function<void (int program, PluginState::Ticket)>;

    ProgramChange (PluginState&, Load);
    ~ProgramChange() override;

    /** Any thread. */
    void choose (int program);

    /** Audio thread, once a block: marks the calling thread as one that runs blocks. Lock-free. */
    void noteAudioThread() noexcept;

    /** Whether the calling thread has run a block lately. */
    bool runsBlocks() const noexcept;

private:
    /** A load on its way to the message thread. Fits one lock-free word. */
    struct Request
    {
        PluginState::Ticket ticket = 0;
        std::int8_t program = -1;
        /** Set while the message thread loads it. */
        bool taken = false;

        bool operator== (const Request&) const = default;
        bool isEmpty() const { return program < 0; }
    };

    static_assert (std::atomic<Request>::is_always_lock_free);

    Request post (int program, PluginState::Ticket);
    void handleAsyncUpdate() override;

    PluginState& state;
    Load load;
    std::atomic<Request> pending {};
    juce::WaitableEvent handled;

    /** Hosts may run blocks on a pool of threads; more than this many is unheard of. */
    std::array<std::atomic<juce::Thread::ThreadID>, 32> blockThreads {};
    std::atomic<std::uint32_t> nextBlockThread { 0 };
};
} // namespace brv
