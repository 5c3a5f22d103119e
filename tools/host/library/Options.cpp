/*
 * Turns the command line into Options in one pass from left to right, throwing a Failure at the
 * first argument that does not fit.
 */
#include "Options.h"

#include "Failure.h"

namespace brv::host
{
namespace
{
int parseProgram (const juce::String& text)
{
    // Only text that survives the round trip passes: "3x" reads as 3 and is refused, as is the
    // empty text that arrives when --program comes last.
    if (juce::String (text.getIntValue()) != text)
        throw Failure ("--program needs a number, not " + text.quoted());

    return text.getIntValue();
}

Options::Setting parseSetting (const juce::String& text)
{
    const auto equals = text.indexOfChar ('=');

    if (equals < 0)
        throw Failure ("--set needs NAME=VALUE, not " + text.quoted());

    // Splits at the first equals sign, so a value may contain more of them.
    return { text.substring (0, equals).trim(), text.substring (equals + 1).trim() };
}
} // namespace

Options Options::parse (const juce::StringArray& arguments)
{
    Options options;

    // The first bare argument becomes the input and the second the output; a third is refused.
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (argument == "--help" || argument == "-h")
            options.wantsHelp = true;
        else if (argument == "--program")
            options.program = parseProgram (arguments[++i]);
        else if (argument == "--set")
            options.settings.push_back (parseSetting (arguments[++i]));
        else if (argument.startsWithChar ('-') || options.output)
            throw Failure ("unexpected " + argument.quoted() + "; " + usage);
        else
            (options.input ? options.output : options.input) =
                juce::File::getCurrentWorkingDirectory().getChildFile (argument);
    }

    return options;
}
} // namespace brv::host
