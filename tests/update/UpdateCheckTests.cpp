/*
 * Runs the update check against a small HTTP server on this machine, with clocks that the tests
 * move by hand. A poll may fetch the document, take up the copy kept on disk, or do neither,
 * depending on the time of the last fetch and on what the process itself has done. The tests look
 * at the result in memory, at the two kept files and at the requests the server saw. Several
 * checks made from the same surroundings share the folder and the clocks and so behave like
 * separate processes of one user.
 */
#include "LoopbackServer.h"
#include "core/BrimvaleAudioProcessor.h"
#include "support/signals/Fifos.h"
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

/** Puts the value of the first member from `at` on into arrays within arrays, which keeps a document valid. */
void nestValue (std::string& bytes, std::size_t at, std::size_t depth)
{
    // Without a colon from `at` on, both searches come up empty and nothing is changed.
    const auto start = bytes.find (':', at), end = bytes.find_first_of (",}", start);

    if (end != std::string::npos)
    {
        // The closing brackets go in first, because inserting at the start would shift `end`. With
        // a depth of 2, {"a":1} becomes {"a":[[1]]}.
        bytes.insert (end, depth, ']');
        bytes.insert (start + 1, depth, '[');
    }
}

/** Damages a document in the ways that a network, a disk or a careless editor would: bytes changed, lost, doubled or
    cut off, and brackets that nest it deeply. */
juce::MemoryBlock mutated (const juce::String& original, juce::Random& random)
{
    static const juce::String jsonBytes ("{}[]\"':,.-+0123456789eEtrufalsn \\/\n");
    std::string bytes = original.toStdString();

    // Makes one to four edits, each on the result of those before it.
    for (int edits = 1 + random.nextInt (4); --edits >= 0;)
    {
        // The added 1 allows a place after the last byte, and keeps the range above zero when an
        // earlier edit has emptied the text.
        const auto at = static_cast<std::size_t> (random.nextInt (static_cast<int> (bytes.size()) + 1));
        const auto length = std::min<std::size_t> (bytes.size() - at, static_cast<std::size_t> (random.nextInt (24)));
        const auto count = static_cast<std::size_t> (random.nextInt (80));

        switch (random.nextInt (7))
        {
            case 0:
                bytes.insert (at, 1, static_cast<char> (jsonBytes[random.nextInt (jsonBytes.length())]));
                break;
            case 1:
                // Yields 1 to 255 and leaves out zero, which would end the text early when it is
                // read as a string.
                bytes.insert (at, 1, static_cast<char> (1 + random.nextInt (255)));
                break;
            case 2:
                bytes.erase (at, length);
                break;
            case 3:
                bytes.insert (at, bytes.substr (at, length));
                break;
            case 4:
                bytes.resize (at);
                break;
            case 5:
                // Up to 79 brackets in a row, which is well past the 32 that isShallow() allows.
                bytes.insert (at, count, "[{"[random.nextInt (2)]);
                break;
            default:
                nestValue (bytes, at, count);
                break;
        }
    }

    return { bytes.data(), bytes.size() };
}

/** Every byte as the character of that number, so that the text survives a journey through the network. */
juce::String asLatin1 (const juce::MemoryBlock& bytes)
{
    juce::String text;

    for (std::size_t i = 0; i < bytes.getSize(); ++i)
        text += static_cast<juce::juce_wchar> (static_cast<juce::uint8> (bytes[i]));

    return text;
}

/** As the kept copy holds the text: with the line ends of Windows. */
juce::String asKept (const juce::String& text)
{
    // Existing pairs are reduced first, as otherwise "\r\n" would become "\r\r\n".
    return text.replace ("\r\n", "\n").replace ("\n", "\r\n");
}

/** Fewer brackets than any limit on nesting, whether or not they lie in texts. */
bool isShallow (const juce::String& text)
{
    // The count includes brackets inside quoted texts, so it may call a flat document deep, but
    // not a deep one shallow.
    return text.length() - text.removeCharacters ("[{").length() < 32;
}

struct Updates : testing::Test
{
    Updates()
    {
        // The client hangs up on an answer that is too long, while the server is still writing it.
        std::signal (SIGPIPE, SIG_IGN);
        server.answerWith (200, document ("2.2", downloadPage));
    }

    // Runs while the members still exist. After it the check is destroyed first and the server
    // last, in reverse order of declaration.
    ~Updates() override { folder.deleteRecursively(); }

    /** Each check made from these stands for one process. */
    UpdateCheck::Surroundings surroundings()
    {
        // The clocks are read at each call, so pass() moves the time for all checks made from
        // these surroundings. They hold a pointer to the fixture and must not outlive it.
        return { server.baseUrl(), folder, [this] { return static_cast<double> (counterMs); },
                 [this] { return wallClockMs; } };
    }

    /** Whether the poll asked the server. */
    bool poll (UpdateCheck& polled)
    {
        // The server's list only grows, so comparing its size before and after tells whether this
        // poll reached it.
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
        // Has to follow the write, which sets the file's time to the present. The check notices a
        // new copy by its time.
        keptCopy.setLastModificationTime (juce::Time (modifiedMs));
    }

    // The order of the members matters, because the addresses need the server's port, the two
    // files need the folder, and the check needs them all.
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
    // The running version lies below 2.2 but not below 2.1.4. An address outside the site cancels
    // even a newer version, and the download address falls back to the site itself. The list in
    // the last case is valid JSON without a version, so it replaces the earlier result with none.
    const std::tuple<juce::String, bool, juce::String> cases[] {
        { document ("2.2", downloadPage), true, downloadPage },
        { document ("2.1.4", downloadPage), false, downloadPage },
        { document ("3", "https://elsewhere.example/download"), false, server.baseUrl() },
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
        // Without a full day in between, the next poll would not ask the server.
        pass (dayMs);
    }

    EXPECT_EQ (server.requests()[0], "GET /versions.json HTTP/1.1");
}

TEST_F (Updates, AFailedFetchChangesNothing)
{
    // Taking up this older version would withdraw the offer of 2.2, so a wrongly accepted answer
    // shows in the result.
    const auto older = document ("1");
    const std::pair<int, juce::String> answers[] {
        { 404, older },
        { 200, "<html>Sign in to this network</html>" },
        { 200, "" },
        { 200, older.paddedRight (' ', 64 * 1024 + 1) },
        { 200, juce::String::repeatedString ("[", 30'000) + juce::String::repeatedString ("]", 30'000) },
    };

    // Brings in version 2.2, the result that the failed fetches must leave alone.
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

TEST_F (Updates, ADamagedDocumentIsTakenWholeOrChangesNothing)
{
    const juce::String originals[] {
        document ("2.2", downloadPage),
        R"({"mixwright": {"version": 3.1, "url": ")" + downloadPage + R"(", "notes": ["a", {"b": [1, 2.5e3]}]},
           "other": {"version": "9", "url": 'x'}, "list": [true, false, null, "\u00e9\"]"]})",
    };
    // A fixed seed makes the same damage in every run, so a failing round can be repeated.
    juce::Random random (7);

    for (int round = 0; round < 120; ++round)
    {
        const auto body = asLatin1 (mutated (originals[round % 2], random));
        const auto keptBefore = keptCopy.loadFileAsString();
        const auto offeredBefore = check.updateAvailable();
        const auto urlBefore = check.updateDownloadUrl();

        server.answerWith (200, body);
        pass (dayMs);
        ASSERT_TRUE (poll (check));

        // The JSON parser serves as the judge. What it reads as an object must be taken up, unless
        // it is nested deeply, and anything else must leave the earlier result in place.
        const auto isDocument = juce::JSON::parse (body).isObject();

        if (keptCopy.existsAsFile() && keptCopy.loadFileAsString() == asKept (body))
        {
            EXPECT_TRUE (isDocument) << body;
        }
        else
        {
            // A refused body must be either no document or one with many brackets, since the check
            // may refuse deep nesting that the parser accepts.
            EXPECT_FALSE (isDocument && isShallow (body)) << body;
            EXPECT_EQ (keptCopy.loadFileAsString(), keptBefore);
            EXPECT_EQ (check.updateAvailable(), offeredBefore);
            EXPECT_EQ (check.updateDownloadUrl(), urlBefore);
        }
    }
}

TEST_F (Updates, ADamagedKeptCopyOffersNothingUnlessItIsStillADocument)
{
    // A fetch recorded as just made keeps the polls away from the server, so the result can only
    // come from the kept copy.
    writeMakerFile (lastFetch, juce::String (wallClockMs));
    juce::Random random (11);

    for (int round = 0; round < 3000; ++round)
    {
        const auto bytes = mutated (document (round % 2 == 0 ? "2.2" : "3", downloadPage), random);

        // Writing nothing would delete the file, and a missing copy is simply not taken up.
        if (bytes.isEmpty())
            continue;

        ASSERT_TRUE (keptCopy.replaceWithData (bytes.getData(), bytes.getSize()));
        // Each round gets a time one second later than the last, so that the check sees a changed
        // copy and reads it again.
        keptCopy.setLastModificationTime (juce::Time (1'000'000 + round * 1000));
        EXPECT_FALSE (poll (check));

        const auto text = juce::String::createStringFromData (bytes.getData(), static_cast<int> (bytes.getSize()));

        // Damage can leave a valid document that still offers an update, so only broken ones are
        // checked.
        if (! juce::JSON::parse (text).isObject())
        {
            EXPECT_FALSE (check.updateAvailable()) << text;
            EXPECT_EQ (check.updateDownloadUrl(), server.baseUrl());
        }
    }
}

TEST_F (Updates, ARedirectIsFollowedOnlyWithinTheSite)
{
    // Has the same address but another port, which already makes it a different site.
    const LoopbackServer otherPort;
    const auto moved = "/moved/versions.json";
    const juce::String notFollowed;

    // Where each Location leads, as the request that the document came from asks for it.
    const std::pair<juce::String, juce::String> locations[] {
        { server.baseUrl() + "moved/versions.json", moved },
        { moved, moved },
        { "moved/versions.json", moved },
        { "//127.0.0.1:" + server.port() + moved, moved },
        { "?v=2", "/versions.json?v=2" },
        { "old/../moved/./versions.json", moved },
        { "/../../moved/versions.json#latest", moved },
        { "#latest", notFollowed },
        { "", notFollowed },
        { "http://localhost:" + server.port() + moved, notFollowed },
        { "//localhost:" + server.port() + moved, notFollowed },
        { "http://127.0.0.1:" + server.port() + "@localhost:" + server.port() + moved, notFollowed },
        { otherPort.baseUrl() + "moved/versions.json", notFollowed },
        { "/versions.json", notFollowed },
    };

    for (const auto& [location, requested] : locations)
    {
        // Clears the result and the copy of the round before, so that what is found below can only
        // come from this redirect.
        check.applyVersionsJson ({});
        keptCopy.deleteFile();
        server.redirect ("/versions.json", location);
        pass (dayMs);
        ASSERT_TRUE (poll (check));

        const auto isFollowed = requested.isNotEmpty();
        EXPECT_EQ (check.updateAvailable(), isFollowed) << location;
        EXPECT_EQ (keptCopy.existsAsFile(), isFollowed) << location;

        if (isFollowed)
        {
            EXPECT_EQ (server.requests().strings.getLast(), "GET " + requested + " HTTP/1.1") << location;
        }
    }

    // Not following has to mean that the other server is not even asked, not just that its answer
    // is dropped.
    EXPECT_TRUE (otherPort.requests().isEmpty());
}

TEST_F (Updates, AKeptFileThatIsNotARegularFileIsMissingAndIsLeftAsItIs)
{
    poll (check);
    // From here on the fetches fail, so version 2.2 has to survive in memory, without help from
    // the kept copy.
    server.answerWith (404, {});

    // A time of its own makes a stand-in for the kept copy count as a changed copy.
    const auto putOldFifoAt = [] (const juce::File& file)
    {
        putFifoAt (file);
        file.setLastModificationTime (juce::Time (1'000'000'000'000));
    };
    const auto fifo = folder.getChildFile ("fifo");
    putOldFifoAt (fifo);

    const auto linkTo = [] (const juce::File& target)
    {
        return [target] (const juce::File& file)
        {
            file.deleteRecursively();
            target.createSymbolicLink (file, true);
        };
    };
    const auto putFolderAt = [] (const juce::File& file)
    {
        file.deleteRecursively();
        // A file inside keeps the folder from being removed by a plain, non-recursive delete.
        file.getChildFile ("inside").create();
    };
    const std::function<void (const juce::File&)> putStandInsAt[] { putOldFifoAt, linkTo (fifo),
                                                                    linkTo (juce::File ("/dev/null")), putFolderAt };
    const auto pollOnce = [&] { EXPECT_TRUE (poll (check)); };

    // A file written, or even tried, in the folder would change the folder's time.
    const juce::Time untouched (1'000'000'000'000);
    const auto isUntouched = [&] { return folder.getLastModificationTime() == untouched; };

    for (const auto& putStandInAt : putStandInsAt)
    {
        putStandInAt (keptCopy);
        putStandInAt (lastFetch);
        ASSERT_TRUE (folder.setLastModificationTime (untouched));
        // An hour is enough for another fetch, because the record of the last one cannot be read
        // and the daily limit has nothing to go by.
        pass (hourMs);

        EXPECT_TRUE (returnsWithoutWaitingAt ({ keptCopy, lastFetch, fifo }, pollOnce));
        EXPECT_TRUE (check.updateAvailable());
        EXPECT_EQ (check.updateDownloadUrl(), downloadPage);
        EXPECT_FALSE (writeMakerFile (lastFetch, "1"));
        EXPECT_TRUE (isUntouched());
    }

    // A fetched document is taken up, though it cannot be kept in the stand-in's place.
    putOldFifoAt (keptCopy);
    ASSERT_TRUE (folder.setLastModificationTime (untouched));
    server.answerWith (200, document ("1"));
    pass (dayMs);
    EXPECT_TRUE (returnsWithoutWaitingAt ({ keptCopy, fifo }, pollOnce));
    EXPECT_FALSE (check.updateAvailable());
    EXPECT_TRUE (isFifo (keptCopy));
    EXPECT_TRUE (isUntouched());
}

TEST_F (Updates, AProcessFetchesOnceAnHourAndAUserOnceADay)
{
    EXPECT_TRUE (poll (check));

    // Without the record only the process's own limit of an hour applies. It is tested one
    // millisecond before it ends and exactly when it ends.
    lastFetch.deleteFile();
    pass (hourMs - 1);
    EXPECT_FALSE (poll (check));
    pass (1);
    EXPECT_TRUE (poll (check));

    // The new check has made no fetch of its own, so what holds it back is the recorded time, for
    // a whole day.
    UpdateCheck otherProcess (surroundings());
    pass (dayMs - 1);
    EXPECT_FALSE (poll (otherProcess));
    pass (1);
    EXPECT_TRUE (poll (otherProcess));
    // Its own last fetch is a day old, but the other process has just recorded one.
    EXPECT_FALSE (poll (check));

    // A text that is no number and a time in the future both count as no record. The second is
    // still 22 hours ahead when it is polled, and honouring it would block the fetches until then.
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
    // The recent fetch keeps this check from the server, so its result comes from the kept copy
    // alone.
    EXPECT_FALSE (poll (otherProcess));
    EXPECT_TRUE (otherProcess.updateAvailable());
    EXPECT_EQ (otherProcess.updateDownloadUrl(), downloadPage);

    // The second copy would offer version 3 but bears the same time as the first, so it is not
    // read again. The third is exactly 64 * 1024 long and is accepted, and the fourth is one
    // character longer and is refused.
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
    // A second check is needed because the first has just fetched and would wait an hour.
    UpdateCheck otherProcess (surroundings());
    EXPECT_TRUE (poll (otherProcess));
    EXPECT_TRUE (otherProcess.updateAvailable());
    // Makes the folder writable again, so that the fixture can delete it.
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
        // Waits until the request has arrived, so that the fetch is really under way when it is
        // polled again and cancelled.
        ASSERT_TRUE (runMessagesUntil ([&] { return server.requests().size() > before; }));

        pass (dayMs);
        check.pollForUpdate();
        // The time is recorded when the fetch starts, so the record still holds the start although
        // a day has passed. A second fetch would have replaced it.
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
    // Removes the record of an earlier fetch, which could keep the poll from asking.
    getMakerDataFolder().deleteRecursively();

    auto first = std::make_unique<BrimvaleAudioProcessor>(), last = std::make_unique<BrimvaleAudioProcessor>();
    UpdateCheck::shared().pollForUpdate();
    ASSERT_TRUE (runMessagesUntil ([&] { return ! server.requests().isEmpty(); }));

    // The fetch is shared by all processors, so it must go on while one of them is left.
    first.reset();
    EXPECT_TRUE (UpdateCheck::shared().isFetching());

    last.reset();
    EXPECT_FALSE (UpdateCheck::shared().isFetching());
}
} // namespace brv::test
