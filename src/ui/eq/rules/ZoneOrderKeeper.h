#pragma once

#include "ui/common/EditWatcher.h"

#include <bitset>
#include <list>

namespace brv
{
class Parameters;

/** Sends a band that is added to the pre-EQ or post-EQ zone, or moved there, to the end of that zone.
    Message thread. */
class ZoneOrderKeeper
{
public:
    explicit ZoneOrderKeeper (BrimvaleAudioProcessor&);

private:
    void zoneEdited (int band);
    void countEdited (int previous, int current);

    Parameters& parameters;

    /** Bands that automation of the band count has taken out of use. They come back to the place they had. */
    std::bitset<maxBands> resting;

    std::list<EditWatcher> watchers;
};
} // namespace brv
