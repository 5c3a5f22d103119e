/*
 * Runs the host program through a shell, as a user would, and checks its exit status, its printed
 * text and the WAV it renders. GoogleTest builds a new fixture for each test, which starts with a
 * fresh folder holding a noise input. A test calls run() first: that fills `printed` and may leave
 * an out.wav, which output() then reads back. Renders are judged by level or by their difference
 * from a scaled copy of the input.
 */
#include "Clip.h"
#include "support/signals/Signals.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

namespace brv::test
{
namespace
{
using testing::HasSubstr;

/** Runs the host without a display, in a folder of its own that holds "in.wav". */
struct CommandLine : testing::Test
{
    CommandLine()
    {
        folder.createDirectory();
        host::writeWav ({ input, sampleRate }, folder.getChildFile ("in.wav"));
    }

    /** Returns the exit status, or -1 after a crash. */
    int run (const juce::String& arguments)
    {
        // The log lies beside the folder, not in it, so it does not disturb the count of the
        // folder's files.
        const auto log = folder.withFileExtension ("log");
        // The arguments go in unescaped, so the shell splits them and a test must quote names that
        // hold spaces. `exec` puts the host in the shell's place: a crash then shows as a signal
        // and gives -1, where a waiting shell would turn it into an ordinary exit status.
        const auto command = "cd " + folder.getFullPathName().quoted() + " && exec env -u DISPLAY '" BRIMVALE_HOST "' "
                             + arguments + " >" + log.getFullPathName().quoted() + " 2>&1";
        const auto status = std::system (command.toRawUTF8());

        // A debug build announces the framework's version.
        auto lines = juce::StringArray::fromLines (log.loadFileAsString());
        lines.removeString (juce::SystemStats::getJUCEVersion());
        printed = lines.joinIntoString ("\n").toStdString();

        return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    }

    Buffer output() const { return host::readWav (folder.getChildFile ("out.wav")).audio; }

    static constexpr double sampleRate = 44100.0;
    const Buffer input = noise (0.25, 5000);
    const juce::File folder =
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getNonexistentChildFile ("renders", {});
    std::string printed;
};
} // namespace

TEST_F (CommandLine, RendersInTimeWithTheInput)
{
    ASSERT_EQ (run (R"(--set "Processing Mode=linear phase" --set "Output Gain=-6" in.wav out.wav)"), 0) << printed;
    EXPECT_THAT (printed, HasSubstr ("Latency: 256 samples"));

    auto expected = input;
    expected.applyGain (juce::Decibels::decibelsToGain (-6.0f));
    // The noise must line up sample for sample: a render still late by the 256 samples, or cut
    // short by them, would fail here or in the comparison below.
    ASSERT_EQ (output().getNumSamples(), input.getNumSamples());
    EXPECT_LT (differenceDb (expected, output()), -60.0);
}

TEST_F (CommandLine, TakesADecimalNumberWithOrWithoutItsSignAndDigitsAroundThePoint)
{
    ASSERT_EQ (run (R"(--set "Input Gain=+6." --set "Output Gain=-.5" in.wav out.wav)"), 0) << printed;

    auto expected = input;
    // The two gains add up: +6 dB and -0.5 dB make 5.5 dB, a factor of about 1.88.
    expected.applyGain (juce::Decibels::decibelsToGain (5.5f));
    EXPECT_LT (differenceDb (expected, output()), -60.0);
}

TEST_F (CommandLine, ASettingHoldsOverTheProgram)
{
    host::writeWav ({ sine (500.0, 0.1, sampleRate, 8192), sampleRate }, folder.getChildFile ("in.wav"));

    // The preset's second band is a flat bell at 500 Hz.
    ASSERT_EQ (run (R"(--set "Band 2 Gain=6" --program 2 in.wav out.wav)"), 0) << printed;
    EXPECT_THAT (printed, HasSubstr ("DUAL COMP"));
    // An amplitude of 0.1 is -20 dB, and the band's 6 dB lift it to -14 dB. The setting comes
    // before `--program` on the command line, so this also shows that the order of the two does
    // not matter.
    EXPECT_NEAR (toneDb (output(), 500.0, sampleRate), -14.0, 0.05);
}

TEST_F (CommandLine, WithoutADisplayRendersTheDemoThroughTheVocalChain)
{
    ASSERT_EQ (run (""), 0) << printed;
    EXPECT_THAT (printed, HasSubstr ("VOCAL CHAIN"));
    EXPECT_THAT (printed, HasSubstr ("In:      peak -6.0 dB"));

    // The first printed line ends in the render's path, after its first colon. With no arguments
    // the host picks that place itself, so output() would look in the wrong one.
    const auto path = juce::StringArray::fromLines (printed)[0].fromFirstOccurrenceOf (":", false, false).trim();
    const auto render = host::readWav (juce::File (path)).audio;
    EXPECT_TRUE (isFinite (render));
    EXPECT_LT (peakDb (render), 0.0);
    EXPECT_GT (rmsDb (render), -30.0);
}

TEST_F (CommandLine, AMistakeGivesOneLineAndLeavesNoFile)
{
    folder.getChildFile ("text.wav").replaceWithText ("not audio");
    folder.getChildFile ("folder.wav").createDirectory();

    // More than any float holds, which a reading that saturates would set at the range's top.
    const auto beyondAnyFloat = "--set 'Output Gain=" + std::string (400, '9') + "' in.wav out.wav";

    // Only the first entry names its type, from which the plain braces after it take theirs. Each
    // pair holds the arguments and a part of the message they must give.
    for (const auto& [arguments, message] : {
             std::pair { "missing.wav out.wav", "missing.wav" },
             { "text.wav out.wav", "not a mono or stereo WAV" },
             { "in.wav nowhere/out.wav", "cannot write" },
             { "in.wav folder.wav", "cannot write" },
             { "in.wav out.wav third.wav", "usage" },
             { "--loud in.wav out.wav", "usage" },
             { "--program 9 in.wav out.wav", "no program 9" },
             { "in.wav out.wav --program", "needs a number" },
             { "--set Loudness in.wav out.wav", "NAME=VALUE" },
             { "--set Loudness=11 in.wav out.wav", "no parameter \"Loudness\"" },
             { "--set 'Output Gain=loud' in.wav out.wav", "takes a number" },
             { "--set 'Output Gain=1.2.3' in.wav out.wav", "takes a number, not \"1.2.3\"" },
             { "--set 'Output Gain=+-3' in.wav out.wav", "takes a number" },
             { "--set 'Output Gain=' in.wav out.wav", "takes a number" },
             { "--set 'Output Gain=.' in.wav out.wav", "takes a number" },
             { "--set 'Output Gain=1e' in.wav out.wav", "takes a number" },
             { "--set 'Output Gain= 3x' in.wav out.wav", "takes a number" },
             { beyondAnyFloat.c_str(), "takes a number" },
             { "--set Oversampling=3x in.wav out.wav", "Off, 2x, 4x, 8x" },
         })
    {
        SCOPED_TRACE (arguments);
        EXPECT_EQ (run (arguments), 1);
        EXPECT_THAT (printed, HasSubstr (message));
        EXPECT_EQ (std::ranges::count (printed, '\n'), 1) << printed;
        // The three are in.wav, text.wav and folder.wav. All entries share the folder, so an
        // out.wav left by one would fail the later ones too.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
    }
}
TEST_F (CommandLine, TheHelpListsWhatCanBeSetAndAValueBeyondItsRangeIsReported)
{
    ASSERT_EQ (run ("--help"), 0) << printed;

    for (const auto* line : { "usage:", "  8  VOCAL CHAIN", "  Band 2 Gain: -18.0 to 18.0",
                              "  Oversampling: Off | 2x | 4x | 8x", "  HP Enabled: Off | On" })
        EXPECT_THAT (printed, HasSubstr (line));

    ASSERT_EQ (run (R"(--set "Band 2 Gain=30" --set "Band 3 Gain=-3" in.wav out.wav)"), 0) << printed;
    EXPECT_THAT (printed, HasSubstr ("warning: \"Band 2 Gain\" runs from -18.0 to 18.0, so 30 was set to 18.0"));
    // -3 lies within the range, so only the band that was limited may be named.
    EXPECT_THAT (printed, testing::Not (HasSubstr ("Band 3 Gain")));
}
} // namespace brv::test
