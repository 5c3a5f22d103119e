#pragma once

#include "support/signals/Signals.h"

namespace brv::test
{
/** A level in dB for each frequency. */
using Shape = std::function<double (double hz)>;

/** A bump or a dip that has fallen to half its height `octaves` to either side. */
Shape hump (double centreHz, double heightDb, double octaves);

/** By default, a steady mix as wide as a finished master, on the middle line of its tonal-balance target. */
struct MixRecipe
{
    int target = 1;
    double rmsDb = -24.0;

    /** Added to the tone. */
    std::vector<Shape> flaws {};

    /** The side against the mid. */
    Shape sideDb = [] (double) { return -6.5; };
};

/** Shaped stereo noise, the same on every call. */
Buffer syntheticMix (double sampleRate, double seconds, const MixRecipe& = {});

/** Adds a tone to both channels that is struck twice a second and rings for a moment. */
Buffer withRinging (Buffer mix, double hz, double amplitude, double sampleRate);
} // namespace brv::test
