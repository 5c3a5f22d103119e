#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>

namespace brv::host
{
/** Ends the program with one line for the user. */
struct Failure : std::runtime_error
{
    explicit Failure (const juce::String& message) : runtime_error (message.toStdString()) {}
};
} // namespace brv::host
