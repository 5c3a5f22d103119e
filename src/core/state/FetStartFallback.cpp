/*
 * Watches the compressor model and fills in the two knobs when FET is chosen while both are
 * practically zero. A parameter change may arrive on any thread, so it only asks for an update,
 * and the values are written later on the message thread.
 */
#include "core/state/FetStartFallback.h"

#include "core/parameters/Parameters.h"
#include "dsp/master/CompressorSettings.h"

namespace brv
{
namespace
{
constexpr float untouchedUpTo = 0.05f;
constexpr float startingInput = 8.0f, startingOutput = 24.0f;
} // namespace

FetStartFallback::FetStartFallback (juce::AudioProcessorValueTreeState& treeState, Parameters& parametersToUse)
    : apvts (treeState), parameters (parametersToUse)
{
    apvts.addParameterListener (ids::mcomp_model.text(), this);
}

FetStartFallback::~FetStartFallback()
{
    // Unregistered first, so that no parameter change can ask for another update after the cancel.
    apvts.removeParameterListener (ids::mcomp_model.text(), this);
    cancelPendingUpdate();
}

void FetStartFallback::parameterChanged (const juce::String&, float)
{
    checkSoon();
}

void FetStartFallback::checkSoon()
{
    if (isFetChosen())
        triggerAsyncUpdate();
}

void FetStartFallback::handleAsyncUpdate()
{
    // The model may have changed since the request, so it is checked again. One knob above 0.05 is
    // enough to leave both alone.
    if (! isFetChosen() || parameters.get (ids::mcomp_thr) > untouchedUpTo
        || parameters.get (ids::mcomp_makeup) > untouchedUpTo)
        return;

    parameters.set (ids::mcomp_thr, startingInput);
    parameters.set (ids::mcomp_makeup, startingOutput);
}

bool FetStartFallback::isFetChosen() const
{
    return parameters.getChoice<CompressorModel> (ids::mcomp_model) == CompressorModel::fet;
}
} // namespace brv
