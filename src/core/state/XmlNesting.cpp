#include "core/state/XmlNesting.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace brv
{
namespace
{
constexpr bool isSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/** Only the ASCII ones: the parser's test for the others depends on the C library. */
constexpr bool isNameChar (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == ':' || c == '.';
}

constexpr int digitValue (char c, int base)
{
    const auto value = c >= '0' && c <= '9'   ? c - '0'
                       : c >= 'a' && c <= 'f' ? c - 'a' + 10
                       : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                              : base;
    return value < base ? value : -1;
}

constexpr bool isCharacter (std::uint64_t code)
{
    return code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
}

/** Walks the text once, front to back, as the parser does. */
class Reader
{
public:
    explicit Reader (std::string_view textToRead) : text (textToRead) {}

    std::optional<int> deepestNesting()
    {
        // Before the root, the parser passes over white space, comments and processing instructions.
        for (auto skipped = Skip::past; skipped == Skip::past;)
        {
            skipSpace();

            if (skipped = skipPast ("<!--", "-->"); skipped == Skip::notHere)
                skipped = skipPast ("<?", "?>");

            if (skipped == Skip::unclosed)
                return {};
        }

        int depth = 0, deepest = 0;

        for (;;)
        {
            if (! startsElement())
                return {};

            const auto tag = readStartTag();

            if (tag == Tag::broken)
                return {};

            // An element that closes itself is a level too, though the parser reads nothing inside it.
            deepest = std::max (deepest, depth + 1);

            if (tag == Tag::open)
                ++depth;

            if (depth == 0)
                return deepest;

            if (const auto next = readContent (depth); next != Next::element)
                return next == Next::end ? std::optional (deepest) : std::nullopt;
        }
    }

private:
    enum class Skip
    {
        notHere,
        past,
        unclosed
    };

    enum class Tag
    {
        broken,
        empty,
        open
    };

    enum class Next
    {
        element,
        end,
        broken
    };

    /** The character at an offset from here, or 0 past the end, where the parser finds the string's 0. */
    char peek (std::size_t offset = 0) const { return at + offset < text.size() ? text[at + offset] : '\0'; }

    bool startsWith (std::string_view start) const { return text.substr (at).starts_with (start); }

    bool startsElement() const { return peek() == '<' && isNameChar (peek (1)); }

    void skipSpace()
    {
        while (isSpace (peek()))
            ++at;
    }

    void skipName()
    {
        while (isNameChar (peek()))
            ++at;
    }

    /** The parser looks for the end only after the whole opening, so "<!-->" opens a comment and does not close it. */
    Skip skipPast (std::string_view opening, std::string_view closing)
    {
        if (! startsWith (opening))
            return Skip::notHere;

        const auto end = text.find (closing, at + opening.size());

        if (end == text.npos)
            return Skip::unclosed;

        at = end + closing.size();
        return Skip::past;
    }

    /** Comments and character data hold no elements. */
    Skip skipCommentOrData()
    {
        const auto comment = skipPast ("<!--", "-->");
        return comment != Skip::notHere ? comment : skipPast ("<![CDATA[", "]]>");
    }

    /** Reads a name, its attributes and the end of the tag. Anything that the parser would read otherwise, a comment
        between attributes say, breaks the tag. */
    Tag readStartTag()
    {
        ++at;
        skipName();

        for (;;)
        {
            skipSpace();

            if (startsWith ("/>"))
            {
                at += 2;
                return Tag::empty;
            }

            if (peek() == '>')
            {
                ++at;
                return Tag::open;
            }

            if (! isNameChar (peek()))
                return Tag::broken;

            skipName();
            skipSpace();

            if (peek() != '=')
                return Tag::broken;

            ++at;
            skipSpace();

            if (! readQuotedValue())
                return Tag::broken;
        }
    }

    bool readQuotedValue()
    {
        const auto quote = peek();

        if (quote != '"' && quote != '\'')
            return false;

        for (++at; peek() != quote; ++at)
            if (peek() == '\0' || (peek() == '&' && ! readReference()))
                return false;

        ++at;
        return true;
    }

    /** Leaves `at` on the reference's ';'. */
    bool readReference()
    {
        static constexpr std::array<std::string_view, 5> named { "amp;", "quot;", "apos;", "lt;", "gt;" };

        // The parser takes the names in any case.
        const auto rest = text.substr (at + 1);

        for (const auto name : named)
        {
            if (rest.size() >= name.size()
                && std::equal (name.begin(), name.end(), rest.begin(),
                               [] (char n, char c) { return n == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }))
            {
                at += name.size();
                return true;
            }
        }

        if (peek (1) != '#')
            return false;

        // The parser reads at most 8 hexadecimal or 12 decimal digits before the ';'.
        const auto hex = peek (2) == 'x' || peek (2) == 'X';
        const auto base = hex ? 16 : 10;
        const auto maxDigits = hex ? 8u : 12u;
        const auto first = at + (hex ? 3u : 2u);
        std::uint64_t code = 0;
        auto end = first;

        for (; end < text.size() && digitValue (text[end], base) >= 0; ++end)
            code = code * static_cast<std::uint64_t> (base) + static_cast<std::uint64_t> (digitValue (text[end], base));

        if (end == first || end - first > maxDigits || end >= text.size() || text[end] != ';' || ! isCharacter (code))
            return false;

        at = end;
        return true;
    }

    /** Reads an open element's content up to the next start tag, closing elements on the way, until the root
        closes. */
    Next readContent (int& depth)
    {
        for (;;)
        {
            const auto c = peek();

            if (c == '\0' || (c == '&' && ! readReference()))
                return Next::broken;

            if (c != '<')
            {
                ++at;
                continue;
            }

            // Inside an element the parser would go round for ever on a processing instruction that text follows.
            if (startsWith ("<?"))
                return Next::broken;

            if (const auto skipped = skipCommentOrData(); skipped != Skip::notHere)
            {
                if (skipped == Skip::unclosed)
                    return Next::broken;

                continue;
            }

            if (startsWith ("</"))
            {
                // The parser reads no name here, and ends the element at the first '>'.
                const auto end = text.find ('>', at);

                if (end == text.npos)
                    return Next::broken;

                at = end + 1;

                if (--depth == 0)
                    return Next::end;

                continue;
            }

            return startsElement() ? Next::element : Next::broken;
        }
    }

    std::string_view text;
    std::size_t at = 0;
};
} // namespace

std::optional<int> xmlNestingDepth (std::string_view text)
{
    return Reader (text).deepestNesting();
}
} // namespace brv
