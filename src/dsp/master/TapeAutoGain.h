/*
 * Keeps a running weighted energy of the dry and the wet signal, fed one sample pair at a time,
 * and derives the gain from the square root of their ratio.
 */
#pragma once

#include "dsp/OnePole.h"
#include "dsp/filters/Biquad.h"

#include <algorithm>

namespace brv
{
/** Finds the gain that makes the tape's output as loud as its input. It holds through silence. */
class TapeAutoGain
{
public:
    void prepare (double sampleRate)
    {
        *this = {};
        energyStep = onePoleStep (averagingSeconds, sampleRate);
        input.highPass.section = BiquadSection::highPass (sampleRate, 60.0, 0.5);
        input.shelf.section = BiquadSection::highShelf (sampleRate, 1500.0, 4.0, maximallyFlatQ);
        output = input;
    }

    double process (StereoPair dry, StereoPair wet, bool mono)
    {
        input.measure (dry, energyStep, mono);
        output.measure (wet, energyStep, mono);

        // Energies of 0.04 in and 0.01 out give a factor of 2. When either is too low the last
        // factor stays, which also keeps the division away from 0.
        if (input.energy > quietInputEnergy && output.energy > quietOutputEnergy)
            factor = std::clamp (std::sqrt (input.energy / output.energy), lowestFactor, highestFactor);

        return factor;
    }

    double currentFactor() const { return factor; }

private:
    static constexpr double averagingSeconds = 1.5;
    static constexpr double quietInputEnergy = 1.0e-6, quietOutputEnergy = 1.0e-12;
    static constexpr double lowestFactor = 0.5, highestFactor = 8.0;

    struct WeightedEnergy
    {
        void measure (StereoPair signal, double step, bool mono)
        {
            const auto weighted = shelf.process (highPass.process (signal));
            const auto square = weighted * weighted;
            energy += (square.left() - energy) * step;

            // A mono signal is the same on both sides, so one step is enough. Dry and wet get the
            // same number of steps, which keeps their energies comparable.
            if (! mono)
                energy += (square.right() - energy) * step;
        }

        StereoBiquad highPass, shelf;
        double energy = 0.0;
    };

    WeightedEnergy input, output;
    double energyStep = 0.0, factor = 1.0;
};
} // namespace brv
