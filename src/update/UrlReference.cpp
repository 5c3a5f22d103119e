#include "update/UrlReference.h"

#include <optional>

namespace brv
{
namespace
{
/** An address in its five parts. A part that is absent differs from one that is present and empty: "a?" has a
    query, "a" has none. */
struct Parts
{
    std::optional<juce::String> scheme, authority;
    juce::String path;
    std::optional<juce::String> query, fragment;

    explicit Parts (juce::String text)
    {
        // A scheme is what comes before the first ':', provided that no '/', '?' or '#' comes before it.
        if (const auto end = text.indexOfAnyOf (":/?#"); end > 0 && text[end] == ':')
        {
            scheme = text.substring (0, end);
            text = text.substring (end + 1);
        }

        if (text.startsWith ("//"))
        {
            const auto end = text.indexOfAnyOf ("/?#", 2);
            authority = text.substring (2, end < 0 ? text.length() : end);
            text = end < 0 ? juce::String() : text.substring (end);
        }

        if (const auto start = text.indexOfChar ('#'); start >= 0)
        {
            fragment = text.substring (start + 1);
            text = text.substring (0, start);
        }

        if (const auto start = text.indexOfChar ('?'); start >= 0)
        {
            query = text.substring (start + 1);
            text = text.substring (0, start);
        }

        path = text;
    }

    juce::String toString() const
    {
        juce::String text;

        if (scheme)
            text << *scheme << ":";

        if (authority)
            text << "//" << *authority;

        text << path;

        if (query)
            text << "?" << *query;

        if (fragment)
            text << "#" << *fragment;

        return text;
    }
};

/** The text without its last segment and the '/' before that segment. */
juce::String withoutLastSegment (const juce::String& path)
{
    return path.substring (0, std::max (0, path.lastIndexOfChar ('/')));
}

/** Takes "." and ".." out of a path, a ".." with the segment before it, as far as the root and no further. */
juce::String removeDotSegments (juce::String input)
{
    juce::String output;

    while (input.isNotEmpty())
    {
        if (input.startsWith ("../"))
            input = input.substring (3);
        else if (input.startsWith ("./") || input.startsWith ("/./"))
            input = input.substring (2);
        else if (input == "/.")
            input = "/";
        else if (input.startsWith ("/../") || input == "/..")
        {
            input = "/" + input.substring (4);
            output = withoutLastSegment (output);
        }
        else if (input == "." || input == "..")
            input = {};
        else
        {
            // The first segment, with the '/' before it, up to the next '/'.
            const auto end = input.indexOfChar (1, '/');
            const auto length = end < 0 ? input.length() : end;
            output += input.substring (0, length);
            input = input.substring (length);
        }
    }

    return output;
}

/** A relative path read in the folder of the base's path. */
juce::String merge (const Parts& base, const juce::String& path)
{
    if (base.authority && base.path.isEmpty())
        return "/" + path;

    return base.path.substring (0, base.path.lastIndexOfChar ('/') + 1) + path;
}
} // namespace

juce::String resolveReference (const juce::String& reference, const juce::String& baseAddress)
{
    const Parts base (baseAddress);
    Parts target (reference);

    if (! target.scheme)
    {
        if (! target.authority)
        {
            if (target.path.isEmpty())
            {
                target.path = base.path;

                if (! target.query)
                    target.query = base.query;
            }
            else if (! target.path.startsWithChar ('/'))
            {
                target.path = merge (base, target.path);
            }

            target.authority = base.authority;
        }

        target.scheme = base.scheme;
    }

    target.path = removeDotSegments (target.path);
    return target.toString();
}
} // namespace brv
