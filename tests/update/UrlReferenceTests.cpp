/*
 * Checks how resolveReference turns a reference into a full address, given the address of the
 * document that held it. The table runs against one base with a folder, a query and a fragment, so
 * a part wrongly kept or lost shows in the result.
 */
#include "update/UrlReference.h"

#include <gtest/gtest.h>

namespace brv::test
{
TEST (UrlReference, AReferenceIsReadAgainstTheAddressThatGaveIt)
{
    const juce::String base = "https://maker.example/updates/v2/versions.json?channel=1#notes";
    const juce::String folder = "https://maker.example/updates/v2/";

    // The query of the base survives only an empty or fragment-only reference, and its fragment is
    // dropped in each case. Dots count in paths alone, and climbing past the root stops there.
    const std::pair<const char*, juce::String> cases[] {
        { "?v=2", folder + "versions.json?v=2" },
        { "?", folder + "versions.json?" },
        { "#top", folder + "versions.json?channel=1#top" },
        { "", folder + "versions.json?channel=1" },
        { "next.json", folder + "next.json" },
        { "./next.json?x", folder + "next.json?x" },
        { "../next.json", "https://maker.example/updates/next.json" },
        { "../../../../next.json", "https://maker.example/next.json" },
        { ".", folder },
        { "..", "https://maker.example/updates/" },
        { "a/b/..", folder + "a/" },
        { "..next.json", folder + "..next.json" },
        { "next?../x#../y", folder + "next?../x#../y" },
        { "/a/./b/../c", "https://maker.example/a/c" },
        { "/..", "https://maker.example/" },
        { "//mirror.example/x/../y", "https://mirror.example/y" },
        { "//mirror.example", "https://mirror.example" },
        { "http://maker.example/a/../b?q#f", "http://maker.example/b?q#f" },
    };

    for (const auto& [reference, expected] : cases)
        EXPECT_EQ (resolveReference (reference, base), expected) << reference;

    // With no path in the base, the slash has to be added.
    EXPECT_EQ (resolveReference ("versions.json", "https://maker.example"), "https://maker.example/versions.json");
}
} // namespace brv::test
