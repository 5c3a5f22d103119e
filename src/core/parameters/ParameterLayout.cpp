/*
 * Turns the rows of the parameter tables into JUCE parameters and hands them to the plugin as one
 * layout. createParameterLayout walks the globals, then each stage, then each band. Stage and band
 * rows are shared templates, so makeStageParameter and makeBandParameter first copy a row and fill
 * in what differs for that stage or band. All paths end in makeParameter, which picks the JUCE
 * class from the row's kind.
 */
#include "core/parameters/ParameterLayout.h"

#include "core/parameters/ParameterIds.h"

namespace brv
{
namespace
{
// The length is passed along because a string_view need not end in a null character.
juce::String toString (std::string_view text)
{
    return { text.data(), text.size() };
}

/** A depth is stored as a positive number and shown as the cut that it makes. */
juce::AudioParameterFloatAttributes shownAsCut()
{
    // A depth of 3 shows as "-3.0 dB", and typing "-3" or "3" gives 3 either way. Zero is handled
    // apart so that it does not become a negative zero.
    return juce::AudioParameterFloatAttributes {}
        .withStringFromValueFunction ([] (float db, int) { return juce::String (db > 0 ? -db : 0.0f, 1) + " dB"; })
        .withValueFromStringFunction ([] (const juce::String& text) { return std::abs (text.getFloatValue()); });
}

// Only a real row uses the interval, the skew and the attributes. An integer row takes just the
// rounded ends of its range, and toggles and choices ignore the range altogether.
std::unique_ptr<juce::RangedAudioParameter> makeParameter (ParamId id, const juce::String& namePrefix,
                                                           const tables::Row& row,
                                                           const juce::AudioParameterFloatAttributes& attributes = {})
{
    const juce::ParameterID key { id.text(), 0 };
    const auto name = namePrefix + toString (row.name);
    const auto [start, end, interval, skew] = row.range;
    const auto defaultIndex = juce::roundToInt (row.defaultValue);

    switch (row.kind)
    {
        case tables::Kind::toggle:
            return std::make_unique<juce::AudioParameterBool> (key, name, defaultIndex != 0);

        case tables::Kind::integer:
            return std::make_unique<juce::AudioParameterInt> (key, name, juce::roundToInt (start),
                                                              juce::roundToInt (end), defaultIndex);

        case tables::Kind::choice:
            return std::make_unique<juce::AudioParameterChoice> (
                key, name, juce::StringArray::fromTokens (toString (row.choices), "|", {}), defaultIndex);

        case tables::Kind::real:
            // Leaves the switch for the float parameter below, which is also where a kind without
            // a case would end up.
            break;
    }

    return std::make_unique<juce::AudioParameterFloat> (
        key, name, juce::NormalisableRange<float> (start, end, interval, skew), row.defaultValue, attributes);
}

std::unique_ptr<juce::RangedAudioParameter> makeStageParameter (int stage, int rowIndex)
{
    const auto id = stageRowId (rowIndex) (stage);
    const auto& own = tables::stages[static_cast<std::size_t> (stage)];
    // A copy, since the table is constant and the same row serves the other stages too.
    auto row = tables::stageRows[static_cast<std::size_t> (rowIndex)];

    // The shared row has no useful frequency range or default. Stage 0 gets 60 to 800 Hz with a
    // default of 250 Hz here.
    if (id == ihFreqId (stage))
    {
        row.range = own.freqRange;
        row.defaultValue = own.freqHz;
    }

    return makeParameter (id, toString (own.name), row);
}

std::unique_ptr<juce::RangedAudioParameter> makeBandParameter (int band, int rowIndex)
{
    const auto id = bandRowId (rowIndex) (band);
    const auto& own = tables::bands[static_cast<std::size_t> (band)];
    auto row = tables::bandRows[static_cast<std::size_t> (rowIndex)];

    // These four rows hold 0 in the table. For the frequency that would lie below the range's
    // start of 20 Hz, so the band's own value must replace it.
    if (id == bandFreqId (band))
        row.defaultValue = own.freqHz;
    else if (id == bandQId (band))
        row.defaultValue = own.q;
    else if (id == bandTypeId (band))
        row.defaultValue = static_cast<float> (own.type);
    else if (id == bandZoneOrderId (band))
        row.defaultValue = static_cast<float> (band);

    return makeParameter (id, "Band " + juce::String (band + 1), row,
                          id == bandSpecDepthId (band) ? shownAsCut() : juce::AudioParameterFloatAttributes {});
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The running index becomes the ParamId, so parameters must be added in table order, with none
    // skipped.
    for (int index = 0; const auto& row : tables::globalRows)
        layout.add (makeParameter ({ index++ }, {}, row));

    for (int stage = 0; stage < numInputStages; ++stage)
        for (int row = 0; row < parametersPerStage; ++row)
            layout.add (makeStageParameter (stage, row));

    for (int band = 0; band < maxBands; ++band)
        for (int row = 0; row < parametersPerBand; ++row)
            layout.add (makeBandParameter (band, row));

    return layout;
}
} // namespace brv
