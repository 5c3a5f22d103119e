#pragma once

#include "ui/common/EditWatcher.h"
#include "ui/eq/rules/ModeRules.h"

namespace brv
{
/** Applies the mode rules to the edits of the band that the strip shows. Message thread. */
class BandFollowUps final : private juce::AsyncUpdater
{
public:
    /** The times outlive this object, so that a band still has them when it is shown again. */
    BandFollowUps (BrimvaleAudioProcessor&, int band, ModeTimes&);

private:
    void handleAsyncUpdate() override;
    void modeSwitched (BandMode, EditWatcher& otherMode);

    Parameters& parameters;
    const int band;
    ModeTimes& modeTimes;

    EditWatcher spectralWatcher, dynamicWatcher, modelWatcher, zoneWatcher;
};
} // namespace brv
