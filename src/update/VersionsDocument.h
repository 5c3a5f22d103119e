#pragma once

#include <juce_core/juce_core.h>

/** The JSON document in which the maker's web site lists the current versions. Nothing in it is trusted. */
namespace brv
{
/** What the document's version is compared with. It is counted apart from the version that the host sees. */
constexpr auto builtInVersion = "2.1.4";

/** No versions document is longer; a longer text is taken as no document at all. */
constexpr std::size_t maxVersionsBytes = 64 * 1024;

struct UpdateOffer
{
    bool isNewer = false;
    juce::String downloadUrl;
};

/** -1, 0 or 1, number by number. A missing number counts as 0. */
int compareVersionStrings (const juce::String& a, const juce::String& b);

/** The stream's text, or nothing if there is more of it than any such document holds. */
juce::String readVersionsText (juce::InputStream&);

/** Void for a text that is not valid JSON, or is nested deeply enough to endanger the parser's stack. */
juce::var parseVersionsJson (const juce::String& text);

/** The scheme, host and port of an address: all of it before the path. Empty for an address with no scheme. */
juce::String originOf (const juce::String& url);

/** Whether the address is a URL on the site's scheme, host and port, made only of URL characters. */
bool isOnTheMakersHost (const juce::String& url, const juce::String& siteBaseUrl);

/** Whether the address is a URL under the site's base address, on its scheme and host, made only of URL characters,
    so that handing it to a browser can do nothing but open a page of the maker's. */
bool isOnTheMakersSite (const juce::String& url, const juce::String& siteBaseUrl);

/** A document whose download address is not on the maker's site offers nothing; a missing address becomes the
    site's own. */
UpdateOffer offerIn (const juce::var& document, const juce::String& siteBaseUrl);
} // namespace brv
