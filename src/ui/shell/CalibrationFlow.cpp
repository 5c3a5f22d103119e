/*
 * Drives one calibration run by polling the processor. The overlay's callbacks start and cancel
 * the run, presetChanged decides whether to offer one, and repeated calls of advance end each
 * phase and close the card once neither phase is active. The overlay's state is the gate: outside
 * State::calibrating, advance does nothing.
 */
#include "ui/shell/CalibrationFlow.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/shell/CalibrationOverlay.h"

namespace brv
{
namespace
{
using State = CalibrationOverlay::State;
constexpr auto phaseMs = CalibrationOverlay::phaseMs;

int toPhaseMs (double seconds)
{
    // The cap comes before the cast, so a long run cannot overflow the int: 2.5 s gives 2500 and
    // 90 s gives 4000.
    return static_cast<int> (std::min<double> (1000.0 * seconds, phaseMs));
}
} // namespace

CalibrationFlow::CalibrationFlow (BrimvaleAudioProcessor& owner, CalibrationOverlay& overlayToDrive)
    : processor (owner), overlay (overlayToDrive)
{
    overlay.onStart = [this] { processor.startCalibration (calibrationPresetIndex); };
    overlay.onCancel = [this] { processor.cancelCalibration(); };
}

CalibrationFlow::~CalibrationFlow()
{
    processor.cancelCalibration();
}

void CalibrationFlow::presetChanged (int presetIndex)
{
    // A preset that was really loaded has ended the run by itself.
    advance();

    // A run that is still going keeps both its card and its preset index.
    if (overlay.getState() == State::calibrating)
        return;

    calibrationPresetIndex = presetIndex;

    if (presetOffersCalibration (presetIndex))
        overlay.showPrompt();
    else
        overlay.close();
}

void CalibrationFlow::advance()
{
    if (overlay.getState() != State::calibrating)
        return;

    const auto& calibration = processor.calibration;

    if (calibration.calibrationListening() && measuredMs() >= phaseMs)
        processor.finishCalibration();
    else if (calibration.tonalMeasureActive() && measuredMs() >= 2 * phaseMs)
        processor.applyCalibrationMeasurement();

    // Asked afresh, because the calls above may have changed which phase is active.
    if (calibration.calibrationListening() || calibration.tonalMeasureActive())
        overlay.setProgress (measuredMs(), calibration.calibrationHasTonePhase());
    else
        overlay.close();
}

int CalibrationFlow::measuredMs() const
{
    const auto& calibration = processor.calibration;

    // Tone time counts on top of a full level phase: 1.5 s of tone reads as 5500.
    if (calibration.tonalMeasureActive())
        return phaseMs + toPhaseMs (calibration.tonalMeasuredSeconds());

    return toPhaseMs (static_cast<double> (calibration.calibrationSampleCount()) / processor.currentSampleRate);
}
} // namespace brv
