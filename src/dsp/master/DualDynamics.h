#pragma once

namespace brv
{
/** The gain law of the compressor's Dual model: it lifts quiet passages by their average level and holds down loud ones
    by their peaks. Its timing is fixed. */
class DualDynamics
{
public:
    void prepare (double sampleRate);
    void setParameters (double newLowDb, double newHighDb);

    /** Follows one sample's magnitude and returns the gain for it in dB. */
    double process (double magnitude);

    /** Both 0 or above. */
    double liftDb() const { return liftState; }
    double reductionDb() const { return reductionState; }

private:
    double liftFor (double averageDb) const;

    double lowDb = 0.0, highDb = 0.0;
    double averageStep = 0.0, peakReleaseStep = 0.0, liftRiseStep = 0.0, liftFallStep = 0.0, releaseStep = 0.0;
    double averageLevel = 0.0, peakLevel = 0.0, liftState = 0.0, reductionState = 0.0;
};
} // namespace brv
