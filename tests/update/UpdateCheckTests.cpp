#include "LoopbackServer.h"
#include "core/BrimvaleAudioProcessor.h"
#include "support/signals/MessageLoop.h"
#include "update/MakerFolder.h"
#include "update/UpdateCheck.h"

#include <gtest/gtest.h>

#include <csignal>

namespace brv::test
{
namespace
{
constexpr juce::int64 hourMs = 3'600'000, dayMs = 24 * hourMs;

juce::String document (const juce::String& version, const juce::String& url = {})
{
    return R"({"mixwright": {"version": )" + version.quoted() + R"(, "url": )" + url.quoted() + "}}";
}

struct Updates : testing::Test
{
    Updates()
    {
        // The client hangs up on an answer that is too long, while the server is still writing it.
        std::signal (SIGPIPE, SIG_IGN);
        server.answerWith (200, document ("2.2", downloadPage));
    }

    ~Updates() override { folder.deleteRecursively(); }

    /** Each check made from these stands for one process. */
    UpdateCheck::Surroundings surroundings()
    {
        return { server.baseUrl(), folder, [this] { return static_cast<double> (counterMs); },
                 [this] { return wallClockMs; } };
    }

    /** Whether the poll asked the server. */
    bool poll (UpdateCheck& polled)
    {
        const auto before = server.requests().size();
        polled.pollForUpdate();
        EXPECT_TRUE (runMessagesUntil ([&] { return ! polled.isFetching(); }));
        return server.requests().size() > before;
    }

    void pass (juce::int64 ms)
    {
        counterMs += ms;
        wallClockMs += ms;
    }

    /** Files written within one second may bear the same time. */
    void replaceKeptCopy (const juce::String& text, juce::int64 modifiedMs)
    {
        writeMakerFile (keptCopy, text);
        keptCopy.setLastModificationTime (juce::Time (modifiedMs));
    }

    LoopbackServer server;
    const juce::String downloadPage = server.baseUrl() + "download";
    const juce::File folder = getMakerDataFolder().getSiblingFile ("updates");
    const juce::File keptCopy = folder.getChildFile ("rv.dat"), lastFetch = folder.getChildFile ("rs.dat");
    juce::int64 counterMs = 0, wallClockMs = 1'700'000'000'000;
    UpdateCheck check { surroundings() };
};
} // namespace

TEST_F (Updates, EachDocumentReplacesTheResultAndTheKeptCopy)
{
    const std::tuple<juce::String, bool, juce::String> cases[] {
        { document ("2.2", downloadPage), true, downloadPage },
        { document ("2.1.4", downloadPage), false, downloadPage },
        { document ("3", "https://elsewhere.example/download"), true, server.baseUrl() },
        { "[]", false, server.baseUrl() },
    };

    for (const auto& [body, isNewer, url] : cases)
    {
        server.answerWith (200, body);
        ASSERT_TRUE (poll (check));

        EXPECT_EQ (check.updateAvailable(), isNewer) << body;
        EXPECT_EQ (check.updateDownloadUrl(), url);
        EXPECT_EQ (keptCopy.loadFileAsString(), body);
        EXPECT_EQ (lastFetch.loadFileAsString(), juce::String (wallClockMs));
        pass (dayMs);
    }

    EXPECT_EQ (server.requests()[0], "GET /versions.json HTTP/1.1");
}

TEST_F (Updates, AFailedFetchChangesNothing)
{
    const auto older = document ("1");
    const std::pair<int, juce::String> answers[] {
        { 404, older },
        { 200, "<html>Sign in to this network</html>" },
        { 200, "" },
        { 200, older.paddedRight (' ', 64 * 1024 + 1) },
        { 200, juce::String::repeatedString ("[", 30'000) + juce::String::repeatedString ("]", 30'000) },
    };

    poll (check);

    for (const auto& [status, body] : answers)
    {
        pass (dayMs);
        server.answerWith (status, body);
        ASSERT_TRUE (poll (check));

        EXPECT_TRUE (check.updateAvailable()) << body.substring (0, 40);
        EXPECT_EQ (keptCopy.loadFileAsString(), document ("2.2", downloadPage));
    }
}

TEST_F (Updates, AProcessFetchesOnceAnHourAndAUserOnceADay)
{
    EXPECT_TRUE (poll (check));

    lastFetch.deleteFile();
    pass (hourMs - 1);
    EXPECT_FALSE (poll (check));
    pass (1);
    EXPECT_TRUE (poll (check));

    UpdateCheck otherProcess (surroundings());
    pass (dayMs - 1);
    EXPECT_FALSE (poll (otherProcess));
    pass (1);
    EXPECT_TRUE (poll (otherProcess));
    EXPECT_FALSE (poll (check));

    for (const auto& unusable : { juce::String ("never"), juce::String (wallClockMs + dayMs) })
    {
        writeMakerFile (lastFetch, unusable);
        pass (hourMs);
        EXPECT_TRUE (poll (check)) << unusable;
    }
}

TEST_F (Updates, AnotherProcessTakesUpTheKeptCopyWheneverItChanges)
{
    poll (check);

    UpdateCheck otherProcess (surroundings());
    EXPECT_FALSE (poll (otherProcess));
    EXPECT_TRUE (otherProcess.updateAvailable());
    EXPECT_EQ (otherProcess.updateDownloadUrl(), downloadPage);

    const std::tuple<juce::String, juce::int64, bool> copies[] {
        { juce::String::repeatedString ("[", 60'000), 1'000'000, false },
        { document ("3"), 1'000'000, false },
        { document ("3").paddedRight (' ', 64 * 1024), 2'000'000, true },
        { document ("3").paddedRight (' ', 64 * 1024 + 1), 3'000'000, false },
    };

    for (const auto& [text, modifiedMs, isNewer] : copies)
    {
        replaceKeptCopy (text, modifiedMs);
        poll (otherProcess);
        EXPECT_EQ (otherProcess.updateAvailable(), isNewer) << modifiedMs;
    }
}

TEST_F (Updates, AFolderThatCannotBeWrittenOnlyLosesTheKeptCopy)
{
    // Permissions do not stop root, but a file in the folder's place does.
    ASSERT_TRUE (folder.create());
    EXPECT_TRUE (poll (check));
    EXPECT_TRUE (check.updateAvailable());

    ASSERT_TRUE (folder.deleteFile() && folder.createDirectory() && folder.setReadOnly (true));
    UpdateCheck otherProcess (surroundings());
    EXPECT_TRUE (poll (otherProcess));
    EXPECT_TRUE (otherProcess.updateAvailable());
    folder.setReadOnly (false);
}

TEST_F (Updates, AStalledFetchBlocksTheNextAndCanBeCancelled)
{
    // The second answer would be accepted, were it taken as it stands when the connection is cut.
    for (const auto& bytes : { juce::String(), "HTTP/1.1 200 OK\r\n\r\n" + document ("3") })
    {
        const auto before = server.requests().size();
        const auto startMs = wallClockMs;
        server.sendAndStall (bytes);
        check.pollForUpdate();
        ASSERT_TRUE (runMessagesUntil ([&] { return server.requests().size() > before; }));

        pass (dayMs);
        check.pollForUpdate();
        EXPECT_EQ (lastFetch.loadFileAsString(), juce::String (startMs));

        check.cancelFetch();
        EXPECT_FALSE (check.updateAvailable());
        EXPECT_FALSE (keptCopy.exists());
    }
}

TEST_F (Updates, TheFetchEndsWithTheLastProcessor)
{
    // As the proxy, the silent server stands in for the maker's site.
    server.sendAndStall ({});
    setenv ("https_proxy", server.baseUrl().toRawUTF8(), 1);
    getMakerDataFolder().deleteRecursively();

    auto first = std::make_unique<BrimvaleAudioProcessor>(), last = std::make_unique<BrimvaleAudioProcessor>();
    UpdateCheck::shared().pollForUpdate();
    ASSERT_TRUE (runMessagesUntil ([&] { return ! server.requests().isEmpty(); }));

    first.reset();
    EXPECT_TRUE (UpdateCheck::shared().isFetching());

    last.reset();
    EXPECT_FALSE (UpdateCheck::shared().isFetching());
}
} // namespace brv::test
