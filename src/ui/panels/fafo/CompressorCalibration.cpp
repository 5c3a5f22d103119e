/*
 * Runs the calibration as a small state machine that update() moves on by polling. The compressor
 * does the measuring: this class sets request flags, watches the sample counts and reads the
 * results. The level comes first, since the thresholds set from it decide how much reduction there
 * is to measure afterwards. The drive that applyLevel() works out for the FET model is kept for
 * applyReduction(), which has to subtract it from the make-up.
 */
#include "ui/panels/fafo/CompressorCalibration.h"

#include "core/parameters/Parameters.h"
#include "dsp/master/MasterCompressor.h"
#include "ui/panels/fafo/CompressorModelMemory.h"
#include "ui/panels/fafo/FetScales.h"

namespace brv
{
namespace
{
constexpr double measuringSeconds = 2.5;
constexpr float quietestProgramDb = -60.0f;
constexpr float restoredShareOfReduction = 0.7f;
constexpr float maxThresholdDepthDb = 48.0f, maxMakeupDb = 24.0f;

/** The FET model is driven into its fixed threshold until it takes off `fetReductionDb`. */
constexpr float fetThresholdDb = -24.0f, fetReductionDb = 1.315f, lowestFetRatio = 1.5f, fetEstimatedMakeupDb = 1.1f;

/** Where the other models' thresholds go, below the programme's level plus `levelAllowanceDb`. A model that is not
    the current one will not be measured, so it gets an estimated make-up. */
constexpr float levelAllowanceDb = 1.5f;

constexpr struct
{
    CompressorModel model;
    float belowLevelDb, estimatedMakeupDb;
} thresholdRules[] = {
    { CompressorModel::opto, 4.22f, 0.9f },
    { CompressorModel::vca, 7.34f, 0.9f },
    { CompressorModel::variMu, 6.09f, 1.0f },
};
} // namespace

CompressorCalibration::CompressorCalibration (MasterCompressor& compressorToUse, Parameters& parametersToUse,
                                              CompressorModelMemory& memoryToUse)
    : compressor (compressorToUse), parameters (parametersToUse), memory (memoryToUse)
{
}

void CompressorCalibration::startOrCancel()
{
    if (state != State::idle)
    {
        stop();
        return;
    }

    // Cleared here as well as by request, so that update() does not take an earlier run's count
    // for a finished measurement.
    compressor.levels.levelHistogramSamples.store (0);
    compressor.levels.levelHistogramResetRequest = true;
    state = State::waitingForSignal;
}

void CompressorCalibration::stop()
{
    compressor.makeup.makeupLearnStopRequest = true;
    state = State::idle;
}

void CompressorCalibration::update()
{
    if (state == State::idle)
        return;

    const auto model = parameters.getChoice<CompressorModel> (ids::mcomp_model);

    if (state != State::measuringReduction)
    {
        followLevelMeasurement (model);
    }
    else if (secondsIn (compressor.makeup.makeupLearnSamples.load()) >= measuringSeconds)
    {
        applyReduction (model, compressor.makeup.makeupLearnDb.load());
        stop();
    }
}

double CompressorCalibration::secondsIn (std::int64_t samples) const
{
    // Without a known sample rate no time has passed, so the run keeps waiting and nothing is
    // divided by zero. At 48000 Hz, 120000 samples make up the 2.5 s.
    const auto rate = compressor.sampleRate.load();
    return rate > 0.0 ? static_cast<double> (samples) / rate : 0.0;
}

void CompressorCalibration::followLevelMeasurement (CompressorModel model)
{
    const auto seconds = secondsIn (compressor.levels.levelHistogramSamples.load());

    if (seconds < measuringSeconds)
    {
        state = seconds > 0.0 ? State::measuringLevel : State::waitingForSignal;
        return;
    }

    // A quieter programme leaves the thresholds as they are, but the run still goes on to the
    // reduction.
    if (const auto levelDb = compressor.levels.programLevelDb.load(); levelDb >= quietestProgramDb)
        applyLevel (model, levelDb);

    // The dual model gets neither a threshold nor a make-up from here, so its run ends after the
    // other models' records are set.
    if (model == CompressorModel::dual)
    {
        state = State::idle;
        return;
    }

    // The count of an earlier run stands until the compressor's next block, and would end this one at once.
    compressor.makeup.makeupLearnSamples.store (0);
    compressor.makeup.makeupLearnStartRequest = true;
    state = State::measuringReduction;
}

void CompressorCalibration::applyLevel (CompressorModel model, float levelDb)
{
    // The record is written back below, so it must hold what the user has set since choosing the model.
    memory.saveCompModel (model);

    auto& fet = memory.recordOf (CompressorModel::fet);
    const auto ratio = std::max (fet.ratio, lowestFetRatio);
    // Above the threshold the reduction is the excess times (1 - 1 / ratio); this solves it for
    // the excess. At a ratio of 4 it takes 1.315 * 4 / 3 = 1.75 dB. With a level of -30 dB the
    // drive is then -24 + 1.75 + 30 = 7.75 dB, before the limits. The lowest ratio keeps the
    // divisor away from zero.
    const auto overThresholdDb = fetReductionDb * ratio / (ratio - 1.0f);
    fetDriveDb = std::clamp (fetThresholdDb + overThresholdDb - levelDb, minFetDriveDb, maxFetDriveDb);
    fet.threshold = fetInputForDrive (fetDriveDb);
    // Takes the drive back out at the output. The current model starts without make-up, which
    // applyReduction() adds once it is measured.
    fet.makeup = fetOutputForGain ((model == CompressorModel::fet ? 0.0f : fetEstimatedMakeupDb) - fetDriveDb);

    for (const auto& rule : thresholdRules)
    {
        auto& record = memory.recordOf (rule.model);
        // The record holds a depth below 0 dB as a positive number. For opto and a level of -20 dB
        // it is 4.22 + 18.5 = 22.72; a level so high that the result would be negative gives 0.
        record.threshold = std::clamp (rule.belowLevelDb - (levelDb + levelAllowanceDb), 0.0f, maxThresholdDepthDb);
        record.makeup = rule.model == model ? 0.0f : rule.estimatedMakeupDb;
    }

    if (model == CompressorModel::dual)
        return;

    memory.restoreCompModel (model);
    parameters.set (ids::mcomp_thr, memory.recordOf (model).threshold);
}

void CompressorCalibration::applyReduction (CompressorModel model, float reductionDb)
{
    // The model is read afresh on each update, so it can have become dual since the measurement
    // began.
    if (model == CompressorModel::dual)
        return;

    // A reduction of 6 dB gives back 4.2 dB. For the FET model the drive is subtracted from this
    // before it is converted to the output setting.
    const auto gainDb = std::clamp (reductionDb * restoredShareOfReduction, 0.0f, maxMakeupDb);
    const auto makeup = model == CompressorModel::fet ? fetOutputForGain (gainDb - fetDriveDb) : gainDb;
    memory.recordOf (model).makeup = makeup;
    parameters.set (ids::mcomp_makeup, makeup);
}
} // namespace brv
