#include "update/FetchThread.h"

#include "update/UrlReference.h"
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
        // A fragment names a place within the answer, and is never sent.
        const auto target = address.upToFirstOccurrenceOf ("#", false, false);
        stream = std::make_unique<juce::WebInputStream> (juce::URL::createWithoutParsing (target), false);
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

        // A redirect that names no address leads nowhere; reading it as the site's root would keep whatever is there.
        const auto location = answer->getResponseHeaders()["Location"].trim();

        if (location.isEmpty())
            break;

        address = resolveReference (location, address);
    }

    // This object is kept until the next fetch, and the connection should not be.
    const std::scoped_lock lock (streamLock);

    if (stream != nullptr)
        stream->cancel();
}
} // namespace brv::rel
