#pragma once

#include "dsp/filters/FirBuilder.h"
#include "ui/eq/display/EqScene.h"

namespace brv
{
/** The summed static response of the bands and filters on show, as the current processing mode plays it, with one
    value for each pixel column. Message thread only. */
class EqCurve
{
public:
    /** Evaluates the response only if what it is designed from has changed. */
    void recomputeCurve (const EqScene&, double sampleRate);

    const std::vector<float>& curveDb() const { return columnsDb; }

    /** What the display can draw: values beyond these are drawn at them. */
    static constexpr double lowestDb = -60.0, highestDb = 24.0;

    /** The level drawn for a power gain, within what the display can draw. */
    static float drawnDb (double powerGain);

    /** Adds a band's sections as the bands design them: its main section, then its companion if it has one. */
    static void addSectionsOf (const BandShape&, double sampleRate, std::vector<BiquadSection>& sections);

private:
    /** What the curve is worked out from, designed as the audio path designs it. */
    struct Design
    {
        int width = 0;
        double hostRate = 0.0, bandRate = 0.0;

        /** In Zero Latency mode, the bands' sections, at the rate the bands run at. */
        std::vector<BiquadSection> bandSections {};

        /** In the phase modes, the filter that stands for the bands. */
        std::optional<FirPhase> phase {};
        std::vector<EqBandRecord> records {};

        /** The high-pass and the low-pass, at the host rate. */
        std::vector<BiquadSection> filterSections {};

        bool operator== (const Design&) const = default;
    };

    static Design designFor (const EqScene&, double sampleRate);

    Design design;
    FirBuilder firBuilder;
    FirTaps taps {};
    std::vector<float> columnsDb;
};
} // namespace brv
