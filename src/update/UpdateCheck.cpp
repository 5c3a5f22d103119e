#include "update/UpdateCheck.h"

#include "update/MakerFolder.h"
#include "update/MakerSite.h"
#include "update/VersionsDocument.h"

namespace brv
{
namespace
{
constexpr double processIntervalMs = 60 * 60 * 1000;
constexpr juce::int64 userIntervalMs = 24 * 60 * 60 * 1000;

// The maker's products share these two files in the maker folder, so the names must stay as they are.
constexpr auto keptCopyName = "rv.dat", lastFetchName = "rs.dat";
} // namespace

UpdateCheck::UpdateCheck (Surroundings given)
    : surroundings (std::move (given)), keptCopy (surroundings.folder.getChildFile (keptCopyName)),
      lastFetchFile (surroundings.folder.getChildFile (lastFetchName)), downloadUrl (surroundings.siteBaseUrl)
{
}

UpdateCheck& UpdateCheck::shared()
{
    static UpdateCheck check ({ .siteBaseUrl = makerSiteBaseUrl, .folder = getMakerDataFolder() });
    return check;
}

void UpdateCheck::pollForUpdate()
{
    applyKeptCopyIfChanged();

    if (! isFetching() && surroundings.counterMs() - lastFetchStartMs >= processIntervalMs && ! userFetchedRecently())
        startFetch();
}

void UpdateCheck::applyVersionsJson (const juce::String& text)
{
    const auto offer = offerIn (parseVersionsJson (text), surroundings.siteBaseUrl);

    const std::scoped_lock lock (updateStateLock);
    downloadUrl = offer.downloadUrl;
    available = offer.isNewer;
}

juce::String UpdateCheck::updateDownloadUrl() const
{
    const std::scoped_lock lock (updateStateLock);
    return downloadUrl;
}

bool UpdateCheck::isFetching() const
{
    const std::scoped_lock lock (fetchLock);
    return fetch != nullptr && fetch->isThreadRunning();
}

void UpdateCheck::cancelFetch()
{
    const std::scoped_lock lock (fetchLock);
    fetch.reset();
}

void UpdateCheck::applyKeptCopyIfChanged()
{
    const auto modified = keptCopy.getLastModificationTime().toMilliseconds();

    if (! keptCopy.existsAsFile() || modified == lastVersionsFileTime)
        return;

    // Another process may be swapping the file just now. The next poll then tries again.
    if (const auto text = readSmallRegularFile (keptCopy, maxVersionsBytes))
    {
        lastVersionsFileTime = modified;
        applyVersionsJson (*text);
    }
}

bool UpdateCheck::userFetchedRecently() const
{
    const auto then = readSmallRegularFile (lastFetchFile, maxNumberFileBytes).value_or ("").getLargeIntValue();
    const auto now = surroundings.wallClockMs();

    // A time in the future means that the clock was set back.
    return then >= 1 && then <= now && now - then < userIntervalMs;
}

void UpdateCheck::startFetch()
{
    lastFetchStartMs = surroundings.counterMs();
    writeMakerFile (lastFetchFile, juce::String (surroundings.wallClockMs()));

    const std::scoped_lock lock (fetchLock);
    fetch = std::make_unique<rel::FetchThread> (surroundings.siteBaseUrl + "versions.json", surroundings.siteBaseUrl,
                                                [this] (const juce::String& body) { keepAndApply (body); });
}

void UpdateCheck::keepAndApply (const juce::String& body)
{
    if (parseVersionsJson (body).isVoid())
        return;

    writeMakerFile (keptCopy, body);
    applyVersionsJson (body);
}
} // namespace brv
