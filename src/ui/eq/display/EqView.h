#pragma once

#include "ui/eq/display/EqBackdrop.h"
#include "ui/eq/display/EqCurve.h"

namespace brv
{
class BrimvaleAudioProcessor;
struct BandSettings;

/** Paints what lies under the handles: the grid, the live spectrum, the summed curve, and what the dynamic and
    spectral bands are doing at this moment. */
class EqView
{
public:
    explicit EqView (const BrimvaleAudioProcessor& source) : processor (source) {}

    void paint (juce::Graphics&, const EqScene&);

private:
    void drawSpectrum (juce::Graphics&, const EqAxes&);
    void drawCurve (juce::Graphics&, const EqScene&);
    void drawDynamicActivity (juce::Graphics&, const EqAxes&, const BandSettings&, double bandRate) const;
    void drawSpectralResponse (juce::Graphics&, const EqAxes&, int band);

    float hzAt (int column) const { return columnHz[static_cast<std::size_t> (column)]; }

    const BrimvaleAudioProcessor& processor;

    EqBackdrop backdrop;
    EqCurve curve;
    std::vector<float> columnHz, spectrum;

    /** Each spectral band's response in dB, smoothed from one paint to the next. */
    std::array<std::vector<float>, maxBands> spectralCurves;
};

/** The band's dynamic gain change in dB, negative for a cut, and always finite. */
float liveGainChangeDb (const BrimvaleAudioProcessor&, int band);
} // namespace brv
