// Stands in for a DAW: plays a loop through the built plug-in with its editor open, or renders a file through it.

#include "DemoLoop.h"
#include "EditorWindow.h"
#include "HostedPlugin.h"
#include "LoopPlayer.h"
#include "Options.h"
#include "XErrors.h"

#include <iostream>

namespace brv::host
{
namespace
{
/** A render of the demo loop goes through the preset that was made for a lead vocal. */
constexpr auto demoRenderProgram = "VOCAL CHAIN";

juce::String describeLevels (const Clip& clip)
{
    const auto length = clip.audio.getNumSamples();
    // Gives the RMS over both channels together: levels of 0.3 and 0.4 make 0.5 / 1.414 = 0.354,
    // or -9.0 dB. Channel 1 is read too, so the clip has to be stereo.
    const auto rms = std::hypot (clip.audio.getRMSLevel (0, 0, length), clip.audio.getRMSLevel (1, 0, length))
                     / juce::MathConstants<float>::sqrt2;
    const auto inDb = [] (float level) { return juce::Decibels::toString (juce::Decibels::gainToDecibels (level), 1); };

    return "peak " + inDb (clip.audio.getMagnitude (0, length)) + ", RMS " + inDb (rms);
}

// The report comes after writeWav, which throws on failure, so "Wrote" is printed only for a file
// that is in place.
void renderToFile (HostedPlugin& plugin, const Clip& input, const juce::File& file)
{
    const auto output = plugin.render (input);
    writeWav (output, file);

    std::cout << "Wrote:   " << file.getFullPathName() << '\n'
              << "Program: " << plugin->getProgramName (plugin->getCurrentProgram()) << '\n'
              << "Latency: " << plugin->getLatencySamples() << " samples, removed\n"
              << "In:      " << describeLevels (input) << '\n'
              << "Out:     " << describeLevels (output) << '\n';
}

// Blocks until the message loop ends. The window is destroyed before the player, and both before
// the plug-in, which belongs to the caller and is used by both.
void playWithEditor (HostedPlugin& plugin, Clip input)
{
    const LoopPlayer player (*plugin, std::move (input));
    const EditorWindow window (*plugin);

    // Flushed with endl because the loop below blocks, and the text might otherwise stay in the
    // buffer until the window closes.
    std::cout << "Output: " << player.destination() << "\nClose the window to stop." << std::endl;
    juce::MessageManager::getInstance()->runDispatchLoop();
}

void printHelp()
{
    // Printed before the plug-in is loaded, so the usage still appears if loading throws.
    std::cout << usage << "\n\nPrograms, by number:\n";

    // Declared before the plug-in so that JUCE outlives it.
    const juce::ScopedJuceInitialiser_GUI messageThread;
    const HostedPlugin plugin;

    for (int program = 0; program < plugin->getNumPrograms(); ++program)
        std::cout << "  " << program << "  " << plugin->getProgramName (program) << '\n';

    std::cout << "\nParameters for --set, by name (any case), with their ranges or values:\n";

    for (const auto& line : plugin.describeParameters())
        std::cout << "  " << line << '\n';
}

void run (const Options& options)
{
    ignoreXErrors();
    const juce::ScopedJuceInitialiser_GUI messageThread;
    // With no display there is no window to open, so the run renders even if no output was named.
    const auto renders = options.output || juce::Desktop::getInstance().isHeadless();
    // Done before the plug-in is loaded, so an unreadable input ends the run early.
    auto input = options.input ? readWav (*options.input) : makeDemoLoop();

    HostedPlugin plugin;
    // A program from the options wins. Without one, playing or rendering a given file starts on
    // program 0.
    plugin.selectProgram (
        options.program.value_or (renders && ! options.input ? plugin.programNamed (demoRenderProgram) : 0));

    // Applied after the program, whose own values could otherwise replace them. A setting that
    // brings a warning does not stop the run.
    for (const auto& [name, value] : options.settings)
        if (const auto warning = plugin.set (name, value); warning.isNotEmpty())
            std::cerr << "warning: " << warning << '\n';

    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile);

    if (renders)
        renderToFile (plugin, input, options.output.value_or (program.getSiblingFile ("render.wav")));
    else
        playWithEditor (plugin, std::move (input));
}
} // namespace
} // namespace brv::host

// Errors thrown below as std::exception end here, as one line on stderr and a failing exit code.
// Their way up destroys the plug-in and JUCE in order.
int main (int argc, char** argv)
{
    using namespace brv::host;

    try
    {
        juce::StringArray arguments;

        for (int i = 1; i < argc; ++i)
            arguments.add (juce::String::fromUTF8 (argv[i]));

        if (const auto options = Options::parse (arguments); options.wantsHelp)
            printHelp();
        else
            run (options);

        return EXIT_SUCCESS;
    } catch (const std::exception& failure)
    {
        std::cerr << "error: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
