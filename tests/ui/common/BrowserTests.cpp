#include "ui/common/Browser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace brv::test
{
namespace
{
/** Puts a stand-in for the desktop's opener first on the search path, which writes down the arguments it is given. */
class RecordingOpener
{
public:
    RecordingOpener()
    {
        folder.createDirectory();
        const auto opener = folder.getChildFile ("xdg-open");
        opener.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + record.getFullPathName()
                                    + ".part\"\n"
                                      "mv \""
                                    + record.getFullPathName() + ".part\" \"" + record.getFullPathName() + "\"\n",
                                false, false, "\n");
        opener.setExecutePermission (true);
        setenv ("PATH", (folder.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }

    ~RecordingOpener()
    {
        setenv ("PATH", oldPath.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    /** The argument count and the first argument, a line each, once the opener has run. */
    juce::String arguments() const
    {
        for (int i = 0; i < 1000 && ! record.existsAsFile(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));

        return record.loadFileAsString().trimEnd();
    }

    const juce::File folder = juce::File::createTempFile ("opener");
    const juce::File record = folder.getChildFile ("arguments");
    const juce::File marker = folder.getChildFile ("ran");

private:
    const juce::String oldPath = std::getenv ("PATH");
};
} // namespace

#if JUCE_LINUX || JUCE_BSD
TEST (Browser, HandsTheAddressOverWholeAndRunsNothingInIt)
{
    const RecordingOpener opener;
    const auto touch = "touch${IFS}" + opener.marker.getFullPathName();

    // The queries are ones that juce::URL would re-encode into others.
    for (const auto& address :
         { "https://maker.example/get$(" + touch + ")", "https://maker.example/`" + touch + "`",
           "https://maker.example/\";" + touch + ";\"", "https://maker.example/'$(" + touch + ")'",
           juce::String ("https://maker.example/get?a=b=c&&d&=e&f="), juce::String ("https://maker.example/get?&x&"),
           juce::String ("https://maker.example/get?a=%2F&b=c+d#top") })
    {
        opener.record.deleteFile();
        openInBrowser (address);

        EXPECT_EQ (opener.arguments(), "1\n" + address);
        EXPECT_FALSE (opener.marker.exists()) << address;
    }
}
#endif
} // namespace brv::test
