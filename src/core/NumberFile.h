#pragma once

#include <juce_core/juce_core.h>

namespace brv
{
/** A preference that belongs to the user rather than to a project: one number in a text file of the maker folder. */
struct NumberFile
{
    const char* name;
    float defaultValue;
    bool (*accepts) (float);

    juce::File file() const;

    /** The default when the file is missing, is not a regular file or holds a number that is not accepted. Creates
        nothing and never waits. */
    float read() const;

    void write (float value) const;
};
} // namespace brv
