#pragma once

#include "dsp/StereoPair.h"

#include <numbers>

namespace brv
{
/** The highest Q at which a second-order filter has no resonant peak. */
constexpr double maximallyFlatQ = std::numbers::sqrt2 / 2.0;

/** A frequency at which responses are evaluated, worked out once for any number of sections. */
struct ResponsePoint
{
    ResponsePoint (double hz, double sampleRate) noexcept;

    /** sin²(w/2), which unlike cos w keeps its precision far below the Nyquist frequency. */
    double phi;
};

/** What a second-order design needs of its frequency and Q. A filter of which only the gain moves can keep it. */
struct Resonance
{
    Resonance (double sampleRate, double hz, double q) noexcept;

    double cosW, alpha;
};

/** The coefficients of (b0 + b1/z + b2/z²) / (1 + a1/z + a2/z²); by default a pass-through.
    The designs are bilinear transforms of the usual analogue prototypes. They keep the frequency just below the
    Nyquist frequency and take everything else as given. */
struct BiquadSection
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    static BiquadSection bell (double sampleRate, double hz, double gainDb, double q) noexcept;
    static BiquadSection bell (Resonance, double gainDb) noexcept;
    static BiquadSection highShelf (double sampleRate, double hz, double gainDb, double q) noexcept;
    static BiquadSection lowShelf (double sampleRate, double hz, double gainDb, double q) noexcept;
    static BiquadSection lowPass (double sampleRate, double hz, double q) noexcept;
    static BiquadSection highPass (double sampleRate, double hz, double q) noexcept;
    /** 0 dB at the centre. */
    static BiquadSection bandPass (double sampleRate, double hz, double q) noexcept;
    static BiquadSection firstOrderLowPass (double sampleRate, double hz) noexcept;
    static BiquadSection firstOrderHighPass (double sampleRate, double hz) noexcept;
    static BiquadSection normalised (double b0, double b1, double b2, double a0, double a1, double a2) noexcept;

    /** The squared magnitude of the response, always above 0. */
    double powerGainAt (ResponsePoint point) const noexcept
    {
        return squaredMagnitude (b0, b1, b2, point.phi) / squaredMagnitude (1.0, a1, a2, point.phi);
    }

    double gainDbAt (double hz, double sampleRate) const noexcept;

    bool operator== (const BiquadSection&) const = default;

private:
    static double squaredMagnitude (double c0, double c1, double c2, double phi) noexcept
    {
        constexpr double smallest = 1.0e-30;
        const auto sum = c0 + c1 + c2;
        const auto value = sum * sum - 4.0 * (c0 * c1 + 4.0 * c0 * c2 + c1 * c2) * phi + 16.0 * c0 * c2 * phi * phi;
        return value > smallest ? value : smallest;
    }
};

/** The Q of a shelf that is given by its slope; a slope of 1 is the steepest without overshoot. */
double shelfQForSlope (double gainDb, double slope) noexcept;

/** The memory of one section in transposed direct form II, for a `double` or a `StereoPair`. */
template <typename Sample>
struct BiquadState
{
    Sample z1 {}, z2 {};

    Sample process (const BiquadSection& c, Sample x) noexcept
    {
        // The terms in y come last, so that the next sample waits for as few operations as possible.
        const Sample y = c.b0 * x + z1;
        z1 = (c.b1 * x + z2) - c.a1 * y;
        z2 = c.b2 * x - c.a2 * y;
        return y;
    }
};

/** The memory of one section in direct form I: its last two inputs and outputs, for a `double` or a `StereoPair`.
    Unlike the transposed form's memory it holds no product of the coefficients, so a filter whose coefficients move
    from block to block applies the new ones to the signal's true past, and the move adds no step of its own. */
template <typename Sample>
struct BiquadHistory
{
    Sample x1 {}, x2 {}, y1 {}, y2 {};

    Sample process (const BiquadSection& c, Sample x) noexcept
    {
        const Sample y = (c.b0 * x + c.b1 * x1 + c.b2 * x2) - (c.a1 * y1 + c.a2 * y2);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

/** Filters two channels in place. A mono signal is passed as both. */
void filterStereo (const BiquadSection&, BiquadState<StereoPair>&, float* left, float* right, int numSamples) noexcept;

/** A section with its memory. Replacing `section` keeps the memory, so the sound carries on. */
template <typename Sample>
struct BasicBiquad
{
    BiquadSection section;
    BiquadState<Sample> state {};

    Sample process (Sample x) noexcept { return state.process (section, x); }
    void reset() noexcept { state = {}; }
};

using Biquad = BasicBiquad<double>;
using StereoBiquad = BasicBiquad<StereoPair>;
} // namespace brv
