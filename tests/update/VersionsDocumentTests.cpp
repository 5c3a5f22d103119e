/*
 * Pins down how a versions document becomes an update offer: the order of version strings, which
 * versions and addresses are accepted, which hosts match, and how nesting is counted. The offer
 * tests go through offerOf, so parsing and judging run together.
 */
#include "update/VersionsDocument.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
const char* const site = "https://maker.example/";

// Takes raw JSON members, so a test can leave one out or give it the wrong type.
UpdateOffer offerOf (const juce::String& members)
{
    return offerIn (parseVersionsJson ("{\"mixwright\": {" + members + "}}"), site);
}
} // namespace

TEST (VersionsDocument, VersionsAreComparedNumberByNumber)
{
    // Missing and empty parts count as zero, so "2..1" equals "2.0.1". As numbers 10 beats 4,
    // where text order would put "2.1.10" first.
    const std::tuple<const char*, const char*, int> cases[] {
        { "2.1.10", "2.1.4", 1 }, { "2.1", "2.1.0", 0 },   { "3", "2.9.9", 1 },
        { "2.0.9", "2.1", -1 },   { " 2.2 ", "2.1.4", 1 }, { "2..1", "2.0.1", 0 },
    };

    for (const auto& [a, b, expected] : cases)
        EXPECT_EQ (compareVersionStrings (a, b), expected) << a << " against " << b;
}

TEST (VersionsDocument, OnlyAPlainHigherVersionIsOffered)
{
    for (const juce::String version : { "\"2.1.4.1\"", "\"02.1.5\"", "2.2" })
        EXPECT_TRUE (offerOf ("\"version\": " + version).isNewer) << version;

    // An offer is stricter than the comparison: "3.0 " is refused for its trailing space, while
    // compareVersionStrings copes with " 2.2 ".
    for (const juce::String version : { "\"2.1.4\"", "\"3.0-beta\"", "\"v3\"", "\"3.0 \"", "\"0.0.0\"", "\"\"", "[3]" })
        EXPECT_FALSE (offerOf ("\"version\": " + version).isNewer) << version;
}

TEST (VersionsDocument, OnlyAnAddressOnTheMakersSiteIsKept)
{
    EXPECT_EQ (offerOf (R"("url": " https://maker.example/get?v=2.2&os=win#top ")").downloadUrl,
               "https://maker.example/get?v=2.2&os=win#top");
    EXPECT_EQ (offerOf (R"("url": "https://maker.example/get%20it")").downloadUrl, "https://maker.example/get%20it");
    // An empty address falls back to the site and keeps the offer, unlike a bad one, which
    // withdraws it.
    EXPECT_EQ (offerOf (R"("version": "3", "url": "")").downloadUrl, site);
    EXPECT_TRUE (offerOf (R"("version": "3", "url": "")").isNewer);
}

TEST (VersionsDocument, AnAddressThatCannotBeOpenedSafelySpoilsTheOffer)
{
    for (const juce::String url :
         { "http://maker.example/get", "https://maker.example.evil.example/", "https://",
           "https://maker.example/get`id`", "https://maker.example/get\";id;\"", "https://maker.example/get it",
           "https://maker.example/get\nid", "https://maker.example/get<x>", "https://maker.example/%zz",
           "https://maker.example/%4", "https://maker.example/caf\u00e9", "https://maker.example/{a}" })
    {
        // Version 3 is newer on its own, as the test before shows, so a false isNewer here is down
        // to the address.
        const auto offer = offerOf ("\"version\": \"3\", \"url\": \"" + url + "\"");
        EXPECT_EQ (offer.downloadUrl, site) << url;
        EXPECT_FALSE (offer.isNewer) << url;
    }
}

TEST (VersionsDocument, OnlyTheSitesSchemeHostAndPortAreTheMakersHost)
{
    // The path may differ from that of the site. A name before "@" is user information, so the
    // host there is elsewhere.example.
    const std::pair<const char*, bool> cases[] {
        { "https://maker.example/versions.json", true },
        { "https://maker.example/other/v.json?a=b", true },
        { "http://maker.example/versions.json", false },
        { "https://maker.example:8443/versions.json", false },
        { "https://maker.example@elsewhere.example/versions.json", false },
        { "https://maker.example.elsewhere.example/versions.json", false },
        { "https://elsewhere.example/maker.example/", false },
        { "https://maker.example", false },
        { "ftp://maker.example/versions.json", false },
    };

    for (const auto& [url, isOnHost] : cases)
        EXPECT_EQ (isOnTheMakersHost (url, "https://maker.example/mixwright/"), isOnHost) << url;
}

TEST (VersionsDocument, BracketsInsideTextsNeitherCountAsNestingNorHideIt)
{
    const auto repeated = juce::String::repeatedString;

    // The escaped quote does not end the note. A count that took it for the end would see 100
    // levels of nesting.
    EXPECT_TRUE (offerOf (R"("version": "3", "note": "\")" + repeated ("[", 100) + "\"").isNewer);

    // Three of these levels hold a closing bracket inside a text. Counting it would cancel the
    // opening one and hide the depth.
    for (const auto* level : { "[", R"({"a":)", R"(["]",)", "[']',", R"(["\"]",)" })
        EXPECT_TRUE (parseVersionsJson (repeated (level, 200'000)).isVoid()) << level;
}
} // namespace brv::test
