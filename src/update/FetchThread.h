#pragma once

#include <juce_core/juce_core.h>

namespace brv::rel
{
/** Downloads the versions document once, from construction on. Destroying it cancels the download and waits for the
    thread to end. */
class FetchThread final : private juce::Thread
{
public:
    /** `onBody` is called on the thread, and only for an answer with status 200. */
    FetchThread (const juce::URL& versionsUrl, std::function<void (const juce::String&)> onBody);
    ~FetchThread() override;

    using Thread::isThreadRunning;

private:
    void run() override;

    juce::WebInputStream stream;
    const std::function<void (const juce::String&)> onBody;
};
} // namespace brv::rel
