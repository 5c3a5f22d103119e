#pragma once

#include <juce_core/juce_core.h>

namespace brv
{
/** The address that a reference, such as a redirect's Location, names when read against the address that gave it:
    a reference of only a query keeps the base's path, one of only a fragment keeps all of the base but its fragment,
    and "." and ".." segments are taken out of the path, as URI syntax (RFC 3986) resolves them. The result is not
    checked in any other way. Any thread. */
juce::String resolveReference (const juce::String& reference, const juce::String& base);
} // namespace brv
