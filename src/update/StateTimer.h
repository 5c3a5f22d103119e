#pragma once

#include "update/UpdateCheck.h"

#include <juce_events/juce_events.h>

namespace brv
{
/** Polls the update check every ten minutes. All processors share one, so it ends with the last of them. That is
    when a running fetch must end too: by the time static objects are destroyed, Windows holds its loader lock, and
    waiting for a thread would hang the host. */
class StateTimer final : private juce::Timer
{
public:
    StateTimer() { startTimer (10 * 60 * 1000); }

    ~StateTimer() override
    {
        stopTimer();
        UpdateCheck::shared().cancelFetch();
    }

private:
    void timerCallback() override { UpdateCheck::shared().pollForUpdate(); }
};
} // namespace brv
