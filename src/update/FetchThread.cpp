#include "update/FetchThread.h"

#include "update/VersionsDocument.h"

namespace brv::rel
{
namespace
{
constexpr int connectionTimeoutMs = 10'000;
constexpr int statusOk = 200;

/** Tells the fetch apart in a debugger's or profiler's list of threads. */
constexpr auto fetchThreadName = "brv-c";
} // namespace

FetchThread::FetchThread (const juce::URL& versionsUrl, std::function<void (const juce::String&)> bodyHandler)
    : Thread (fetchThreadName), stream (versionsUrl, false), onBody (std::move (bodyHandler))
{
    stream.withConnectionTimeout (connectionTimeoutMs);
    startThread();
}

FetchThread::~FetchThread()
{
    signalThreadShouldExit();
    stream.cancel();

    // No time limit: killing a thread inside the network code would leave the host's locks in any state.
    waitForThreadToExit (-1);
}

void FetchThread::run()
{
    if (stream.connect (nullptr) && stream.getStatusCode() == statusOk)
        if (const auto body = readVersionsText (stream); ! threadShouldExit())
            onBody (body);

    // This object is kept until the next fetch, and the connection should not be.
    stream.cancel();
}
} // namespace brv::rel
