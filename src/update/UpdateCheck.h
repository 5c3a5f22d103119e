#pragma once

#include "update/FetchThread.h"

#include <mutex>

namespace brv
{
/** Finds out whether a newer version exists. It asks the maker's site at most once an hour for the process and once
    a day for the user, and keeps the answer in the maker folder, where the other processes pick it up. It never
    fails visibly: a failed fetch leaves the previous result. */
class UpdateCheck
{
public:
    struct Surroundings
    {
        juce::String siteBaseUrl;
        juce::File folder;
        std::function<double()> counterMs = juce::Time::getMillisecondCounterHiRes;
        std::function<juce::int64()> wallClockMs = juce::Time::currentTimeMillis;
    };

    explicit UpdateCheck (Surroundings);

    /** The one that all instances of the plug-in share. */
    static UpdateCheck& shared();

    /** Takes up a changed kept copy, and starts a fetch if one is due. Message thread. */
    void pollForUpdate();

    /** The rest is for any thread but the audio thread. */
    void applyVersionsJson (const juce::String& text);
    bool updateAvailable() const { return available; }
    juce::String updateDownloadUrl() const;

    bool isFetching() const;

    /** Returns when the fetch thread, if there is one, has ended. */
    void cancelFetch();

private:
    void applyKeptCopyIfChanged();
    bool userFetchedRecently() const;
    void startFetch();
    void keepAndApply (const juce::String& body);

    const Surroundings surroundings;
    const juce::File keptCopy, lastFetchFile;

    std::atomic<bool> available { false };
    mutable std::mutex updateStateLock;
    juce::String downloadUrl;

    juce::int64 lastVersionsFileTime = 0;
    double lastFetchStartMs = -1e18;

    // Last, so that the thread ends before anything that it uses.
    mutable std::mutex fetchLock;
    std::unique_ptr<rel::FetchThread> fetch;
};
} // namespace brv
