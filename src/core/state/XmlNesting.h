#pragma once

#include <optional>
#include <string_view>

namespace brv
{
/** How deeply the framework's XML parser will recurse for a text in strict UTF-8 (see isStrictUtf8): the number of
    elements open at the deepest point, the root included. Found without recursing, so that a text too deep to parse
    can be refused before it reaches the parser. Only in strict UTF-8 is every byte that means something to the parser
    a character of its own; the parser steps over whatever bytes a lead byte announces.

    Reads only a plain form of XML in which every character means here what it means to the parser: elements whose
    attribute values are quoted, text, comments, character data, processing instructions, and references to the five
    named entities or to a character by its number. Any other text gives nothing, as does one that ends before its
    root element: a reference to anything else, for instance, makes the parser take all up to the next ';' as a name,
    quotes and tags included. Any thread. */
std::optional<int> xmlNestingDepth (std::string_view text);
} // namespace brv
