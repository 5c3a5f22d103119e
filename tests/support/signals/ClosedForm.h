/*
 * Evaluates first- and second-order analogue prototypes on the imaginary axis of the s plane. The
 * result is a complex response, which dbAt turns into decibels.
 */
#pragma once

#include <cmath>
#include <complex>
#include <numbers>

/** Responses worked out from the analogue prototypes, without any filter coefficients. */
namespace brv::test
{
enum class Prototype
{
    bell,
    highShelf,
    lowShelf,
    lowPass,
    highPass,
    bandPass,
    gentleLowPass,
    gentleHighPass
};

struct ClosedForm
{
    Prototype prototype;
    double centreHz, gainDb = 0.0, q = 0.707;

    /** The frequency axis is warped as by the bilinear transform. */
    std::complex<double> at (double hz, double sampleRate) const
    {
        // Both frequencies must lie below half the rate, where the tangent runs off to infinity.
        // At 48 kHz, 12 kHz warps to 1.
        const auto warped = [&] (double f) { return std::tan (std::numbers::pi * f / sampleRate); };
        const std::complex<double> s (0.0, warped (hz) / warped (centreHz));
        // The square root of the linear gain. At the centre s * s + 1 vanishes, so the bell leaves
        // a * a: 12 dB gives a = 1.995 and a peak of 3.98.
        const auto a = std::pow (10.0, gainDb / 40.0);
        const auto poles = s * s + s / q + 1.0;
        const auto lowShelf = a * (s * s + s * std::sqrt (a) / q + a) / (a * s * s + s * std::sqrt (a) / q + 1.0);

        switch (prototype)
        {
            case Prototype::bell:
                return (s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0);
            case Prototype::highShelf:
                // The low shelf runs from a * a down to 1, so this quotient runs from 1 up to a *
                // a.
                return a * a / lowShelf;
            case Prototype::lowShelf:
                return lowShelf;
            case Prototype::lowPass:
                return 1.0 / poles;
            case Prototype::highPass:
                return s * s / poles;
            case Prototype::bandPass:
                return s / q / poles;
            case Prototype::gentleLowPass:
                return 1.0 / (s + 1.0);
            default:
                return s / (s + 1.0);
        }
    }

    double dbAt (double hz, double sampleRate) const { return 20.0 * std::log10 (std::abs (at (hz, sampleRate))); }
};
} // namespace brv::test
