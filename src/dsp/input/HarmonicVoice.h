#pragma once

#include "dsp/ChannelMode.h"
#include "dsp/filters/Biquad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace brv
{
/** One voice of an exciter: a gentle boost of a frequency region plus a harmonic of that region.
    It returns only what it adds to the signal. New settings keep the filters' memory. One thread at a time. */
class HarmonicVoice
{
public:
    /** Warmth adds the second harmonic and boosts by up to 10 dB; edge adds the third and boosts by up to 8 dB. */
    enum class Character
    {
        warmth,
        edge
    };

    enum class Emphasis
    {
        lowShelf,
        bell,
        highShelf
    };

    /** The corners of the region that the harmonic is made from. A high-pass at 1 Hz or below is left out. */
    struct Band
    {
        double highPassHz, lowPassHz;
    };

    /** A low-pass corner that leaves the top of the band open. */
    static constexpr double openTopHz = 22000.0;

    /** A drive or a share of the voice up to this counts as none. */
    static constexpr float inaudible = 0.0001f;

    /** The harmonic is shaped for material up to full scale. Far above it a cube would turn a boosted passage into
        a blast, so anything louder than +12 dBFS drives the shaper as if it were that loud. */
    static constexpr double loudestShapedLevel = 4.0;

    HarmonicVoice (Character voiceCharacter, Emphasis voiceEmphasis) : character (voiceCharacter), shape (voiceEmphasis)
    {
    }

    void reset() { filterSets = {}; }
    void setBand (Band band, double sampleRate);

    /** `drive` is 0..1. */
    void setDrive (double drive, double emphasisHz, double sampleRate);
    void setRoute (ChannelMode newRoute) { route = newRoute; }

    /** Keeps the harmonic, but not the boost, within ±0.1. */
    void setHardClip (bool on) { harmonicLimit = on ? 0.1 : std::numeric_limits<double>::infinity(); }

    /** Ignores the route. */
    double processMono (double input) { return processSample (input, filterSets[0]); }

    StereoPair process (StereoPair input)
    {
        if (route == ChannelMode::mid)
            return processSample (0.5 * (input.left() + input.right()), filterSets[0]);

        if (route == ChannelMode::side)
            return StereoPair (1.0, -1.0) * processSample (0.5 * (input.left() - input.right()), filterSets[1]);

        return { processSample (input.left(), filterSets[0]), processSample (input.right(), filterSets[1]) };
    }

    static double peakOf (StereoPair added) { return std::max (std::abs (added.left()), std::abs (added.right())); }

private:
    struct TwoPoles
    {
        double first = 0.0, second = 0.0;

        double lowPass (double input, double retain)
        {
            first = retain * first + (1.0 - retain) * input;
            return second = retain * second + (1.0 - retain) * first;
        }
    };

    struct FilterSet
    {
        BiquadHistory<double> emphasis;
        TwoPoles belowTop, belowBottom;
        double meanSquare = 0.0;
    };

    double processSample (double input, FilterSet& set) const
    {
        auto band = set.belowTop.lowPass (input, lowPassRetain);

        if (highPassOn)
            band -= set.belowBottom.lowPass (band, highPassRetain);

        band = std::clamp (band, -loudestShapedLevel, loudestShapedLevel);
        const auto square = band * band;
        double harmonic;

        if (character == Character::warmth)
        {
            // A square has an offset as well as the second harmonic.
            set.meanSquare = envelopeRetain * set.meanSquare + (1.0 - envelopeRetain) * square;
            harmonic = square - set.meanSquare;
        }
        else
        {
            // Of a full-scale sine's cube, three quarters are the sine itself.
            harmonic = band * (square - 0.75);
        }

        const auto boost = set.emphasis.process (emphasis, input) - input;
        return boost + std::clamp (harmonicGain * harmonic, -harmonicLimit, harmonicLimit);
    }

    Character character;
    Emphasis shape;
    ChannelMode route = ChannelMode::stereo;

    BiquadSection emphasis;
    double lowPassRetain = 0.0, highPassRetain = 0.0, envelopeRetain = 0.0;
    double harmonicGain = 0.0, harmonicLimit = std::numeric_limits<double>::infinity();
    bool highPassOn = false;

    /** Left and right, or mid and side. */
    std::array<FilterSet, 2> filterSets;
};
} // namespace brv
