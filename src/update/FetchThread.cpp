#include "update/FetchThread.h"

#include "update/VersionsDocument.h"

namespace brv::rel
{
namespace
{
constexpr int connectionTimeoutMs = 10'000;
constexpr int statusOk = 200;

/** As many as the framework's own client follows. */
constexpr int maxRedirects = 5;

/** Tells the fetch apart in a debugger's or profiler's list of threads. */
constexpr auto fetchThreadName = "brv-c";

bool isRedirect (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool hasScheme (const juce::String& address)
{
    const auto colon = address.indexOfChar (':');
    return colon > 0
           && address.substring (0, colon).containsOnly (
               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-.");
}

/** The address that a redirect's Location names, which may be relative to the address that answered. */
juce::String resolve (const juce::String& location, const juce::String& answered)
{
    if (hasScheme (location))
        return location;

    if (location.startsWith ("//"))
        return answered.upToFirstOccurrenceOf ("//", false, false) + location;

    if (location.startsWithChar ('/'))
        return originOf (answered) + location;

    const auto path = answered.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    return path.upToLastOccurrenceOf ("/", true, false) + location;
}
} // namespace

FetchThread::FetchThread (const juce::String& versionsUrl, const juce::String& site,
                          std::function<void (const juce::String&)> bodyHandler)
    : Thread (fetchThreadName), firstAddress (versionsUrl), siteBaseUrl (site), onBody (std::move (bodyHandler))
{
    startThread();
}

FetchThread::~FetchThread()
{
    signalThreadShouldExit();

    {
        const std::scoped_lock lock (streamLock);

        if (stream != nullptr)
            stream->cancel();
    }

    // No time limit: killing a thread inside the network code would leave the host's locks in any state.
    waitForThreadToExit (-1);
}

juce::WebInputStream* FetchThread::request (const juce::String& address)
{
    {
        const std::scoped_lock lock (streamLock);

        // Checked under the lock, so that a cancel either comes before the new stream or reaches it.
        if (threadShouldExit())
            return nullptr;

        // Parsed, the address would be requested as the framework re-encodes its query, not as it was checked.
        stream = std::make_unique<juce::WebInputStream> (juce::URL::createWithoutParsing (address), false);
        stream->withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (0);
    }

    return stream->connect (nullptr) ? stream.get() : nullptr;
}

void FetchThread::run()
{
    auto address = firstAddress;

    for (int redirects = 0; isOnTheMakersHost (address, siteBaseUrl); ++redirects)
    {
        auto* const answer = request (address);

        if (answer == nullptr)
            break;

        if (answer->getStatusCode() == statusOk)
        {
            if (const auto body = readVersionsText (*answer); ! threadShouldExit())
                onBody (body);

            break;
        }

        if (! isRedirect (answer->getStatusCode()) || redirects == maxRedirects)
            break;

        address = resolve (answer->getResponseHeaders()["Location"].trim(), address);
    }

    // This object is kept until the next fetch, and the connection should not be.
    const std::scoped_lock lock (streamLock);

    if (stream != nullptr)
        stream->cancel();
}
} // namespace brv::rel
