#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace brv::test
{
/** Points the process at an empty home folder, so that nothing reads or writes the user's own settings. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome() { folder.deleteRecursively(); }

private:
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("mixwright-home-" + juce::Uuid().toString());
};
} // namespace brv::test
