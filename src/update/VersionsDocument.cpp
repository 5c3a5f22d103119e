/*
 * Decides from a downloaded text whether a newer version is on offer and which address to open for
 * it. Input is bounded by size in readVersionsText and by nesting in parseVersionsJson, whose var
 * offerIn then takes apart. The address checks build on one another: originOf, then the host, then
 * the whole base address. No function here keeps state, so bad input shows only in the result: an
 * empty text, a void var or an offer that is not newer.
 */
#include "update/VersionsDocument.h"

namespace brv
{
namespace
{
constexpr int maxNesting = 32;

// Counts open brackets in one pass without recursion, so it can run ahead of the parser. 32 open
// at once still pass, the 33rd gives true, and brackets inside quoted strings do not count.
bool isNestedTooDeeply (const juce::String& json)
{
    int depth = 0;
    juce::juce_wchar openQuote = 0;
    bool isEscaped = false;

    for (const auto c : json)
    {
        if (std::exchange (isEscaped, false))
            continue;

        if (openQuote != 0)
        {
            // A backslash makes the loop skip the next character, so an escaped quote does not end
            // the string.
            isEscaped = c == '\\';
            openQuote = c == openQuote ? 0 : openQuote;
        }
        else if (c == '"' || c == '\'')
        {
            openQuote = c;
        }
        else if (c == ']' || c == '}')
        {
            --depth;
        }
        else if ((c == '[' || c == '{') && ++depth > maxNesting)
        {
            return true;
        }
    }

    return false;
}

/** Letters, digits and the characters that a URL may hold as they stand; anything else must be percent-escaped. */
constexpr auto urlCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%";

bool isWellEscaped (const juce::String& url)
{
    for (int i = url.indexOfChar ('%'); i >= 0; i = url.indexOfChar (i + 1, '%'))
        if (url.length() < i + 3 || ! url.substring (i + 1, i + 3).containsOnly ("0123456789abcdefABCDEF"))
            return false;

    return true;
}
} // namespace

juce::String originOf (const juce::String& url)
{
    const auto hostStart = url.indexOf ("://");

    // Covers both a missing separator (-1) and one with no scheme before it (0).
    if (hostStart <= 0)
        return {};

    const auto pathStart = url.indexOfChar (hostStart + 3, '/');
    return pathStart < 0 ? url : url.substring (0, pathStart);
}

bool isOnTheMakersHost (const juce::String& url, const juce::String& siteBaseUrl)
{
    const juce::URL parsed (url), site (siteBaseUrl);
    const auto origin = originOf (siteBaseUrl);

    // The slash after the host leaves no room for a port, a user name or a longer host name. The build makes sure
    // that the site's own address is https.
    return origin.isNotEmpty() && url.startsWith (origin + "/") && parsed.getScheme() == site.getScheme()
           && parsed.getDomain() == site.getDomain() && url.containsOnly (urlCharacters) && isWellEscaped (url);
}

bool isOnTheMakersSite (const juce::String& url, const juce::String& siteBaseUrl)
{
    return url.startsWith (siteBaseUrl) && isOnTheMakersHost (url, siteBaseUrl);
}

int compareVersionStrings (const juce::String& a, const juce::String& b)
{
    const auto numbersOfA = juce::StringArray::fromTokens (a.trim(), ".", {});
    const auto numbersOfB = juce::StringArray::fromTokens (b.trim(), ".", {});

    // Reading past the shorter list gives an empty string, which counts as 0: 2.1 equals 2.1.0,
    // while 2.1.10 beats 2.1.4 because 10 > 4.
    for (int i = 0; i < std::max (numbersOfA.size(), numbersOfB.size()); ++i)
        if (const auto x = numbersOfA[i].getIntValue(), y = numbersOfB[i].getIntValue(); x != y)
            return x > y ? 1 : -1;

    return 0;
}

juce::String readVersionsText (juce::InputStream& stream)
{
    juce::MemoryOutputStream bytes;
    // Asks for one byte past the limit, so that a stream of exactly 65536 bytes can be told from a
    // longer one.
    bytes.writeFromInputStream (stream, maxVersionsBytes + 1);
    return bytes.getDataSize() <= maxVersionsBytes ? bytes.toString() : juce::String();
}

juce::var parseVersionsJson (const juce::String& text)
{
    return isNestedTooDeeply (text) ? juce::var() : juce::JSON::parse (text);
}

UpdateOffer offerIn (const juce::var& document, const juce::String& siteBaseUrl)
{
    const auto& entry = document["mixwright"];
    const auto version = entry["version"].toString();
    const auto url = entry["url"].toString().trim();

    // An address that is given but could not be opened safely spoils the whole document.
    if (url.isNotEmpty() && ! isOnTheMakersSite (url, siteBaseUrl))
        return { .isNewer = false, .downloadUrl = siteBaseUrl };

    // An empty version passes containsOnly but compares as 0, so it is not newer than 2.1.4.
    return { .isNewer = version.containsOnly ("0123456789.") && compareVersionStrings (version, builtInVersion) > 0,
             .downloadUrl = url.isNotEmpty() ? url : siteBaseUrl };
}
} // namespace brv
