#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

namespace brv::rel
{
/** Downloads the versions document once, from construction on. It follows a redirect only to another address on the
    maker's site's scheme, host and port, so that a document is never taken from anywhere else, nor over a connection
    that the site's own would not be. Destroying it cancels the download and waits for the thread to end. */
class FetchThread final : private juce::Thread
{
public:
    /** `onBody` is called on the thread, and only for an answer with status 200. */
    FetchThread (const juce::String& versionsUrl, const juce::String& siteBaseUrl,
                 std::function<void (const juce::String&)> onBody);
    ~FetchThread() override;

    using Thread::isThreadRunning;

private:
    void run() override;

    /** The address's answer, or nothing once the fetch is cancelled. */
    juce::WebInputStream* request (const juce::String& address);

    const juce::String firstAddress, siteBaseUrl;
    const std::function<void (const juce::String&)> onBody;

    // The stream of each address in turn, which the destructor may cancel at any moment.
    std::mutex streamLock;
    std::unique_ptr<juce::WebInputStream> stream;
};
} // namespace brv::rel
