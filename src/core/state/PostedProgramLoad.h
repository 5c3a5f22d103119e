#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace brv
{
/** Carries a program change that arrives on a host thread over to the message thread, where presets load.
    Only the latest request is loaded; one made on the message thread in the meantime wins. */
class PostedProgramLoad final : private juce::AsyncUpdater
{
public:
    explicit PostedProgramLoad (std::function<void (int)> loadOnMessageThread) : load (std::move (loadOnMessageThread))
    {
    }
    ~PostedProgramLoad() override { cancelPendingUpdate(); }

    /** Any thread but the audio thread. */
    void post (int program)
    {
        pending = program;
        triggerAsyncUpdate();
    }

    /** Message thread: a request made here and now replaces any that is on its way. */
    void withdraw() { pending = none; }

private:
    static constexpr int none = -1;

    void handleAsyncUpdate() override
    {
        if (const auto program = pending.exchange (none); program != none)
            load (program);
    }

    std::function<void (int)> load;
    std::atomic<int> pending { none };
};
} // namespace brv
