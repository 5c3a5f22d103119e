#include "assistant/Engine.h"

#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
namespace
{
struct Stage
{
    float fraction;
    const char* name;
    std::vector<void (*) (RunState&)> steps;
};
} // namespace

Outcome Engine::run (const juce::AudioBuffer<float>& capture, const Settings& settings,
                     const ProgressCallback& progress, const CancelFlag& cancel)
{
    // A stage's name shows while its steps run. A step that must come before the next name, such as the list of
    // shortfalls ahead of "Checking EQ", closes the stage before it.
    const Stage stages[] {
        { 0.02f, "Measuring input", { setInputGain, noteThinRegions } },
        { 0.1f, "Finding frequencies that jump out", { addHitBands, liftLowEnd } },
        { 0.3f, "Fixing tone with harmonics", { cutExcesses, listShortfalls } },
        { 0.55f, "Checking EQ", { boostShortfalls } },
        { 0.6f, "Filling the rest with harmonics", { fillWithHarmonics, settleTone } },
        { 0.65f, "Setting the master chain", { renderPreMaster, keepUnderFullScale, setClipper, setStereoSpace } },
        { 0.75f, "Compressor", { leaveCompressorOff } },
        { 0.85f, "Limiter", { setLimiter } },
        { 0.95f, "Verifying", { verify, summarise } },
    };

    const juce::ScopedNoDenormals noDenormals;
    RunState state (renderer, capture, settings, cancel);

    for (const auto& stage : stages)
    {
        juce::NullCheckedInvocation::invoke (progress, stage.fraction, stage.name);

        for (const auto step : stage.steps)
            if (! state.hasStopped())
                step (state);

        if (state.hasStopped())
            return std::move (state.outcome);
    }

    state.outcome.params = state.params;
    state.outcome.ok = true;
    juce::NullCheckedInvocation::invoke (progress, 1.0f, "Done");
    return std::move (state.outcome);
}
} // namespace brv::Assistant
