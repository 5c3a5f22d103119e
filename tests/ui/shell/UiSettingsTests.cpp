/*
 * Checks the small text files that keep the window scale, the display range and the assist fade
 * time. Each value has a reader that falls back to a default when its file is missing, unusable or
 * not a regular file, and a writer that creates the folder when needed. The scale has one more
 * source, the file of the maker's EQ, which counts only while no scale of its own is kept. The
 * tests share one folder, so those that depend on missing files delete it first.
 */
#include "core/AssistFade.h"
#include "support/signals/Fifos.h"
#include "ui/shell/UiSettings.h"
#include "update/MakerFolder.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
constexpr auto scaleName = "Brimvale Mixwright_scale.txt";
constexpr auto rangeName = "BrimvaleCurve_dbrange.txt";
constexpr auto fadeName = "BrimvaleCurve_assistfade.txt";

juce::File makerFile (const char* name)
{
    return getMakerDataFolder().getChildFile (name);
}
} // namespace

TEST (UiSettings, ReadingCreatesNothingAndWritingCreatesTheFolder)
{
    getMakerDataFolder().deleteRecursively();

    EXPECT_EQ (readUiScale(), 1.0f);
    EXPECT_EQ (readDbRangeFile(), 18.0f);
    EXPECT_EQ (readAssistFadeSeconds(), 2.0f);
    // Must come before the first write, which creates the folder.
    EXPECT_FALSE (getMakerDataFolder().exists());

    writeUiScale (1.0f);
    writeDbRangeFile (12.0f);
    writeAssistFadeSeconds (0.5f);

    EXPECT_EQ (makerFile (scaleName).loadFileAsString(), "1");
    EXPECT_EQ (makerFile (rangeName).loadFileAsString(), "12");
    EXPECT_EQ (makerFile (fadeName).loadFileAsString(), "0.5");
}

TEST (UiSettings, AValueThatIsNotAcceptedGivesTheDefault)
{
    // A leading space and trailing text are tolerated, as in " 0.8 x", but a proper number outside
    // the accepted values gives the default. "1e300" is too large for a float, and "nan" fails
    // every comparison, so a check that only rejects values too low or too high would let it
    // through.
    const std::tuple<const char*, float (*)(), const char*, float> cases[] {
        { scaleName, readUiScale, "1.5", 1.5f },        { scaleName, readUiScale, " 0.8 x", 0.8f },
        { scaleName, readUiScale, "2", 1.0f },          { scaleName, readUiScale, "nan", 1.0f },
        { scaleName, readUiScale, "1e300", 1.0f },      { rangeName, readDbRangeFile, "12.0", 12.0f },
        { rangeName, readDbRangeFile, "10", 18.0f },    { fadeName, readAssistFadeSeconds, "5", 5.0f },
        { fadeName, readAssistFadeSeconds, "7", 2.0f }, { fadeName, readAssistFadeSeconds, "slow", 2.0f },
    };

    for (const auto& [name, read, text, expected] : cases)
    {
        writeMakerFile (makerFile (name), text);
        EXPECT_EQ (read(), expected) << name << ": " << text;
    }
}

TEST (UiSettings, TheScaleOfTheMakersEqIsTakenOverOnce)
{
    getMakerDataFolder().deleteRecursively();
    const auto older = makerFile ("BrimvaleCurve_scale.txt");
    // Only the EQ's file exists at this point, so the first read has to find the scale there.
    writeMakerFile (older, "1.25");

    EXPECT_EQ (readUiScale(), 1.25f);

    writeUiScale (0.75f);

    // Once a scale has been written, the EQ's 1.25 no longer counts, and its file stays as it was.
    EXPECT_EQ (readUiScale(), 0.75f);
    EXPECT_EQ (older.loadFileAsString(), "1.25");
}

TEST (UiSettings, AFileThatIsNotARegularFileIsMissing)
{
    getMakerDataFolder().deleteRecursively();
    std::vector<juce::File> fifos;

    // The EQ's scale file is included because reading the scale falls back to it.
    for (const auto* name : { scaleName, rangeName, fadeName, "BrimvaleCurve_scale.txt" })
        putFifoAt (fifos.emplace_back (makerFile (name)));

    const auto readDefaults = []
    {
        EXPECT_EQ (readUiScale(), 1.0f);
        EXPECT_EQ (readDbRangeFile(), 18.0f);
        EXPECT_EQ (readAssistFadeSeconds(), 2.0f);
    };
    EXPECT_TRUE (returnsWithoutWaitingAt (fifos, readDefaults));

    // The scale of the maker's EQ is not copied over a FIFO in the scale file's place either: it is not ours to remove.
    const auto older = makerFile ("BrimvaleCurve_scale.txt");
    // The FIFO goes first, so that the EQ's scale is a readable regular file while the other three
    // places stay blocked.
    older.deleteFile();
    writeMakerFile (older, "1.25");
    const auto leaveTheFifo = []
    {
        // The default, not the 1.25 that now stands in the EQ's file.
        EXPECT_EQ (readUiScale(), 1.0f);
        EXPECT_TRUE (isFifo (makerFile (scaleName)));
    };
    EXPECT_TRUE (returnsWithoutWaitingAt (fifos, leaveTheFifo));
}
} // namespace brv::test
