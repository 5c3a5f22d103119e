#include "ui/eq/rules/BandFollowUps.h"

#include "core/BrimvaleAudioProcessor.h"

namespace brv
{
BandFollowUps::BandFollowUps (BrimvaleAudioProcessor& processor, int bandIndex, ModeTimes& times)
    : parameters (processor.parameters), band (bandIndex), modeTimes (times),
      spectralWatcher (processor, bandSpectralId (band),
                       [this] (float, float) { modeSwitched (BandMode::spectral, dynamicWatcher); }),
      dynamicWatcher (processor, bandDynOnId (band),
                      [this] (float, float) { modeSwitched (BandMode::dynamic, spectralWatcher); }),
      modelWatcher (processor, bandCompModelId (band),
                    [this] (float, float) { applyCompModelTimes (parameters, band); }),
      zoneWatcher (processor, bandRoutingId (band), [this] (float, float) { fitTypeToZone (parameters, band); })
{
    triggerAsyncUpdate();
}

void BandFollowUps::handleAsyncUpdate()
{
    // A model that is set in the same breath as the band is selected was not picked in the strip.
    modelWatcher.discardPending();
}

void BandFollowUps::modeSwitched (BandMode mode, EditWatcher& otherMode)
{
    // If the rule switches the other mode off, it has kept that mode's times already.
    if (modeTimes.modeSwitched (parameters, band, mode))
        otherMode.discardPending();
}
} // namespace brv
