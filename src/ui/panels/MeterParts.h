#pragma once

#include <juce_graphics/juce_graphics.h>

/** What the meters have in common. */
namespace brv
{
constexpr int meterTickMs = 33;

/** Behind the FAFO screen's pages, and behind the band meter that stands beside them. */
inline const juce::Colour pageBackground { 0xFF1A1A1A };

/** Where a gain reduction lies on a bar, from 0 to 1. The first 3 of its 12 dB get more than half. */
float grMeterScale (float db);

/** A gain meter's reading, which rises quickly and falls slowly. It moves once per tick. */
struct SmoothedGainDb
{
    /** Takes a negative target as 0. */
    void advance (float targetDb);

    float db = 0.0f;
};

/** A gain meter's bar on the scale above, with a line at each mark. */
struct GainBar
{
    static constexpr std::array marksDb { 0, 1, 2, 3, 6, 12 };

    int yOf (float db) const;
    void paint (juce::Graphics&, float db, juce::Colour) const;

    /** Numbers the marks, in boxes that span `columns`. */
    void paintLabels (juce::Graphics&, juce::Range<int> columns, float fontHeight, juce::Justification,
                      int sign = 1) const;

    juce::Rectangle<int> area;
    bool growsUpwards = false;
};
} // namespace brv
