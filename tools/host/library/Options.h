/*
 * Holds what the command line asked for, with an empty optional for whatever was not given.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace brv::host
{
constexpr auto usage = R"(usage: ./scripts/run [--program N] [--set "NAME=VALUE"]... [in.wav [out.wav]])";

struct Options
{
    struct Setting
    {
        juce::String name, value;
    };

    /** Throws a Failure. */
    static Options parse (const juce::StringArray& arguments);

    bool wantsHelp = false;
    std::optional<int> program;
    // Kept in the order given, repeats included.
    std::vector<Setting> settings;
    // An output is never set without an input.
    std::optional<juce::File> input, output;
};
} // namespace brv::host
