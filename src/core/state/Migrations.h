#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace brv
{
/** Older versions steered a spectral band by threshold, range and density, and later by a "_specref" switch.
    Derives today's controls from those. */
void migrateBandSpectralRef (juce::ValueTree&);

/** Older versions kept a Full band's make-up in its gain. */
void migrateBandDynamics (juce::ValueTree&);

/** Brings a parameter tree of any earlier version up to date. */
void migrate (juce::ValueTree&);
} // namespace brv
