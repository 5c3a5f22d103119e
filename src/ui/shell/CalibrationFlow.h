#pragma once

namespace brv
{
class BrimvaleAudioProcessor;
class CalibrationOverlay;

/** Takes the processor's preset calibration from the overlay's prompt to its end. A run needs the window to advance
    it, so destroying this abandons the run. Message thread. */
class CalibrationFlow
{
public:
    CalibrationFlow (BrimvaleAudioProcessor&, CalibrationOverlay&);
    ~CalibrationFlow();

    CalibrationFlow (const CalibrationFlow&) = delete;
    CalibrationFlow& operator= (const CalibrationFlow&) = delete;

    /** Prompts if that preset has a reference level, and otherwise withdraws the prompt for an earlier one. */
    void presetChanged (int presetIndex);

    /** For a timer. Shows the progress, and ends each phase when it has heard enough. */
    void advance();

private:
    int measuredMs() const;

    BrimvaleAudioProcessor& processor;
    CalibrationOverlay& overlay;
    int calibrationPresetIndex = -1;
};
} // namespace brv
