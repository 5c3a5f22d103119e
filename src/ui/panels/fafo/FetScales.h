#pragma once

/** The FET model's input and output knobs are far from linear in dB. These give the knob value for a wanted gain. */
namespace brv
{
/** The drives that the input knob can reach. */
constexpr float minFetDriveDb = -21.71f, maxFetDriveDb = 18.86f;

/** A value of `mcomp_thr`, 0 to 48. */
float fetInputForDrive (float driveDb);

/** A value of `mcomp_makeup`, 0 to 24. */
float fetOutputForGain (float gainDb);
} // namespace brv
