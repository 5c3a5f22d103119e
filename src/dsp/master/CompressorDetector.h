#pragma once

#include "dsp/master/CompressorSettings.h"

namespace brv
{
/** The detectors and gain curves of the compressor's FET, Opto, VCA and Vari-Mu models. */
class CompressorDetector
{
public:
    void setParameters (const CompressorSettings& settings, double sampleRate);

    /** Forgets the input's level. The FET model's reduction is kept. */
    void clearLevels() { detectorState = slowDetectorState = 0.0; }
    void reset();

    /** Follows one sample's magnitude and returns the reduction in dB, 0 or above.
        The FET model is a feedback design: it is given the magnitude of its last output. */
    double process (double magnitude);

private:
    double fet (double feedbackLevel);
    double opto (double square);
    double vca (double square);
    double variMu (double square);

    double follow (double state, double input, double fallRetain) const;
    double overDbOf (double meanSquare) const;
    double reductionAt (double overDb, double effectiveRatio) const;

    CompressorModel model = CompressorModel::vca;
    double thresholdDb = -18.0, ratio = 2.0, kneeDb = 6.0;
    double releaseSamples = 1.0;
    double attackRetain = 0.0, variMuAttackRetain = 0.0, releaseRetain = 0.0, slowReleaseRetain = 0.0;
    double fetAttackCoefficient = 0.0;

    /** Mean squares. */
    double detectorState = 0.0, slowDetectorState = 0.0;
    double fetReductionDb = 0.0;
};
} // namespace brv
