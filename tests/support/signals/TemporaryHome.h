#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace brv::test
{
/** Points the process and its children at a home folder of their own, so that nothing reads or writes the user's
    settings, and keeps the update check from reaching the maker's web site. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);

        const auto lastFetchTime = folder.getChildFile (".config/Brimvale Audio/rs.dat");
        lastFetchTime.create();
        lastFetchTime.replaceWithText (juce::String (juce::Time::currentTimeMillis()));

        // Should a test remove that file, the fetch ends at a closed port of this machine.
        setenv ("https_proxy", "http://127.0.0.1:1", 1);
        setenv ("no_proxy", "127.0.0.1", 1);
    }

    ~TemporaryHome() { folder.deleteRecursively(); }

private:
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("mixwright-home-" + juce::Uuid().toString());
};
} // namespace brv::test
