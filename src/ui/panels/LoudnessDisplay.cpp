/*
 * Polls the processor's meters: a timer asks for a repaint ten times a second, and each paint
 * loads the current values, turns them into text and draws them in rows from the top down. No
 * reading is kept here, so a paint shows whatever the meters hold at that moment. The text and
 * over-level functions are static and need no processor.
 */
#include "ui/panels/LoudnessDisplay.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr int tickMs = 100;
constexpr float silentUpToLufs = -69.5f, silentUpToDbtp = -99.0f;
constexpr auto silenceText = "-inf";

// Rounds to the tenth that is shown, so that the text and the red colour follow the same number. A
// peak of 1.004 is about 0.03 dB, rounds to 0.0 and is not over; 1.01 is about 0.09 dB, rounds to
// 0.1 and is.
float roundedTruePeakDb (float linearPeak)
{
    return std::round (juce::Decibels::gainToDecibels (linearPeak) * 10.0f) / 10.0f;
}

void paintRow (juce::Graphics& g, juce::Rectangle<int> row, const char* label, int labelWidth,
               const juce::String& value, juce::Colour valueColour = textPrimary)
{
    drawTextLine (g, label, row.removeFromLeft (labelWidth), boldFont (9.5f), textSecondary,
                  juce::Justification::centredLeft);
    drawTextLine (g, value, row, plainFont (11.0f), valueColour, juce::Justification::centredRight);
}
} // namespace

LoudnessDisplay::LoudnessDisplay (BrimvaleAudioProcessor& p) : processor (p)
{
    startTimer (tickMs);
}

juce::String LoudnessDisplay::loudnessText (float lufs)
{
    return lufs > silentUpToLufs ? withOneDecimal (lufs) : silenceText;
}

juce::String LoudnessDisplay::truePeakText (float linearPeak)
{
    // A peak of 0 is converted to -100 dB, JUCE's default floor, which lies below the limit and so
    // reads as silence.
    const auto db = roundedTruePeakDb (linearPeak);
    return db > silentUpToDbtp ? withOneDecimal (db) : silenceText;
}

bool LoudnessDisplay::isOver (float linearPeak)
{
    return roundedTruePeakDb (linearPeak) > 0.0f;
}

void LoudnessDisplay::paint (juce::Graphics& g)
{
    fillRounded (g, getLocalBounds().toFloat(), 4.0f, windowBackground);
    outlineRounded (g, getLocalBounds().toFloat(), 4.0f, 0.5f, outline);

    const auto& meter = processor.loudnessMeter;
    auto area = getLocalBounds().reduced (3, 4);
    drawTextLine (g, "LUFS", area.removeFromTop (10), plainFont (9.0f), textSecondary);

    auto row = area.removeFromTop (26);
    drawTextLine (g, "I", row.removeFromLeft (10), boldFont (9.0f), textSecondary, juce::Justification::centredLeft);
    drawTextLine (g, loudnessText (meter.integratedLufs.load()), row, boldFont (13.0f), accentGold);

    area.removeFromTop (2);
    paintRow (g, area.removeFromTop (14), "S", 12, loudnessText (meter.shortTermLufs.load()));
    paintRow (g, area.removeFromTop (14), "M", 12, loudnessText (meter.momentaryLufs.load()));

    area.removeFromTop (4);
    // Loaded once, so that the number and its colour come from the same peak even if the meter
    // moves on in between.
    const auto peak = processor.truePeakMeter.peak.load();
    paintRow (g, area.removeFromTop (14), "TP", 16, truePeakText (peak), isOver (peak) ? alertRed : textPrimary);
}

void LoudnessDisplay::mouseDown (const juce::MouseEvent&)
{
    processor.loudnessMeter.resetIntegrated();
    processor.loudnessResetRequested = true;
    repaint();
}
} // namespace brv
