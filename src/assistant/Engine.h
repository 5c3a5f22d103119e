#pragma once

#include "assistant/OfflineRenderer.h"
#include "assistant/Outcome.h"
#include "assistant/Settings.h"

namespace brv::Assistant
{
/** Turns a captured section of a mix into a proposal, with a line of explanation for each decision.
    Create and destroy it on the message thread; it may run on any one thread. */
class Engine
{
public:
    /** Receives the share of the work done and the name of the stage that begins. */
    using ProgressCallback = std::function<void (float, const juce::String&)>;

    explicit Engine (double sampleRate) : renderer (sampleRate) {}

    /** A run that is cancelled or fails returns the report so far and no proposal. Throws std::invalid_argument for a
        capture of other than two channels. */
    Outcome run (const juce::AudioBuffer<float>& capture, const Settings&, const ProgressCallback& = {},
                 const CancelFlag& = neverCancelled);

    OfflineRenderer renderer;
};
} // namespace brv::Assistant
