#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace brv
{
class PluginState;

/** Carries out the host's program changes in the order of the host's calls, so that whatever replaces the settings
    afterwards wins, and so that the host hears of the preset's values before its call returns.

    The framework tells the host of a parameter change at once only on the message thread; elsewhere it keeps the
    value until a later block. So:
    - on the message thread, or on a thread that holds the message thread's lock, the program loads at once;
    - on another host thread it is handed to the message thread while the caller waits. If that thread does not take
      it in time (it may be waiting on the caller, parked by a lock, busy or gone), the program loads on the calling
      thread instead, as a host's state load does, and the host hears of the values with its next block;
    - on the audio thread nothing may load or wait, so it is posted, and any replacement of the settings that comes
      before it arrives withdraws it. The framework keeps program changes that arrive with a block from the processor,
      so this is only a guard. */
class ProgramChange final : private juce::AsyncUpdater
{
public:
    /** `load` replaces the settings with the program's; it takes `PluginState::lock` itself. */
    ProgramChange (PluginState&, std::function<void (int program)> load);
    ~ProgramChange() override;

    /** Any thread. */
    void choose (int program);

    /** Audio thread, once a block: marks the thread on which nothing may load or wait. */
    void noteAudioThread() noexcept
    {
        audioThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
    }

private:
    /** A load on its way to the message thread. Fits one lock-free word. */
    struct Request
    {
        /** `PluginState::replacementCount` when the request was made. */
        std::uint32_t replacements = 0;
        std::uint16_t ticket = 0;
        std::int8_t program = -1;
        /** Set while the message thread loads it. */
        bool taken = false;

        bool operator== (const Request&) const = default;
        bool isEmpty() const { return program < 0; }
    };

    static_assert (std::atomic<Request>::is_always_lock_free);

    Request post (int program);
    void handOver (int program);
    /** Waits while `pending` holds the request, until the deadline; gives whether it still does. */
    bool waitWhile (Request, double deadlineMs);
    void handleAsyncUpdate() override;

    PluginState& state;
    std::function<void (int)> load;
    std::atomic<Request> pending {};
    std::atomic<std::uint16_t> tickets { 0 };
    std::atomic<juce::Thread::ThreadID> audioThread { nullptr };
    juce::WaitableEvent handled;
    std::mutex oneHandOverAtATime;
};
} // namespace brv
