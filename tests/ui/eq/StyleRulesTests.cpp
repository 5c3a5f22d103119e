/*
 * Checks how a choice of EQ style rewrites the bands, and when the Q passes from the style to the
 * user and back. Rows of RuleCase go to check, which gives each a new processor, applies the given
 * settings, and runs the rule inside expectChanges. That compares the parameters with a snapshot
 * taken after the given settings, so a row has to list what the rule changes and fails on anything
 * else that moves.
 */
#include "ui/eq/EqTestTools.h"
#include "ui/eq/rules/StyleRules.h"

namespace brv::test
{
namespace
{
using enum BandType;
constexpr auto tube = EqStyle::tube, british = EqStyle::british, hybrid = EqStyle::hybrid;
constexpr auto style = bandEqStyleId, type = bandTypeId, freq = bandFreqId, gain = bandGainId, q = bandQId;
constexpr auto qOverride = bandQOverrideId, typeOverride = bandTypeOverrideId;

struct RuleCase
{
    const char* name;
    Settings given;
    std::function<void (Parameters&)> rule;
    // Only the differences from the state that the given settings make; an empty list means that
    // the rule must leave the parameters alone.
    Settings changes;
};

/** By default bands 0 to 3 are a low shelf at 100 Hz, bells at 500 Hz and 3 kHz, and a high shelf at 10 kHz. */
void check (std::initializer_list<RuleCase> cases)
{
    for (const auto& ruleCase : cases)
    {
        SCOPED_TRACE (ruleCase.name);
        const auto processor = std::make_unique<BrimvaleAudioProcessor>();
        setAll (processor->parameters, ruleCase.given);
        expectChanges (processor->parameters, ruleCase.changes, [&] { ruleCase.rule (processor->parameters); });
    }
}

auto pickGlobal (EqStyle picked)
{
    return [picked] (Parameters& parameters) { applyGlobalStyle (parameters, picked); };
}

auto pickFor (int band, EqStyle picked)
{
    return [=] (Parameters& parameters) { applyBandStyle (parameters, band, picked); };
}

auto turnQ (int band)
{
    return [band] (Parameters& parameters) { takeOverQ (parameters, band); };
}

auto doubleClickQ (int band, bool handled)
{
    return [=] (Parameters& parameters) { EXPECT_EQ (handBackQ (parameters, band), handled); };
}
} // namespace

TEST (StyleRules, AStyleProposesATypeByFrequency)
{
    // The rows sit on both sides of a limit: 999.9 Hz is still low for Tube and British, 1000 Hz
    // is not. Hybrid proposes nothing at 199 Hz, Auto-Q at 200 Hz and a bell at 6 kHz. A number
    // that is no style, like -1, has no proposal.
    const std::tuple<EqStyle, float, std::optional<BandType>> cases[] {
        { tube, 999.9f, lowShelf },    { tube, 1000.0f, bell },
        { british, 999.9f, lowShelf }, { british, 1000.0f, highShelf },
        { hybrid, 199.0f, {} },        { hybrid, 200.0f, autoQ },
        { hybrid, 6000.0f, bell },     { EqStyle::american, 100.0f, {} },
        { EqStyle { -1 }, 100.0f, {} }
    };

    for (const auto& [picked, hz, proposed] : cases)
        EXPECT_EQ (defaultTypeForEqStyle (picked, hz), proposed) << static_cast<int> (picked) << " at " << hz;
}

TEST (StyleRules, TheGlobalStyleRewritesAllBands)
{
    // In the first row band 1 at 60 Hz is the lowest low shelf, so band 0 at 100 Hz becomes a
    // bell. Band 3 at 10 kHz is the highest high shelf, so band 2 at 3 kHz becomes a bell too.
    // Band 9 is past the first four and loses its shelf. When the shelves move back, band 1 stays
    // at 40 Hz because it is a bell. No row lists ids::global_eq_style, as applyGlobalStyle does
    // not write it.
    check ({
        { "only the outermost shelves of the first four bands stay",
          { { type (1), lowShelf }, { freq (1), 60 }, { type (2), highShelf }, { type (9), highShelf } },
          pickGlobal (EqStyle::clean),
          { { type (0), bell }, { type (2), bell }, { type (9), bell } } },
        { "British makes shelves of the outermost bells",
          { { type (0), bell }, { type (3), notch }, { freq (2), 12000 } },
          pickGlobal (british),
          { { type (0), lowShelf }, { type (2), highShelf }, { type (3), bell } } },
        { "Tube has no high shelf", {}, pickGlobal (tube), { { type (3), bell } } },
        { "American moves the shelves out",
          {},
          pickGlobal (EqStyle::american),
          { { freq (0), 40 }, { freq (3), 15000 } } },
        { "another style moves them back",
          { { freq (0), 40 }, { freq (3), 15000 }, { freq (1), 40 } },
          pickGlobal (EqStyle::consoleE),
          { { freq (0), 100 }, { freq (3), 10000 } } },
        { "a Full band keeps its type and that override",
          { { type (4), full },
            { typeOverride (4), 1 },
            { qOverride (4), 1 },
            { style (4), 3 },
            { typeOverride (21), 1 } },
          pickGlobal (EqStyle::clean),
          { { qOverride (4), 0 }, { style (4), 0 }, { typeOverride (21), 0 } } },
    });
}

TEST (StyleRules, ABandsStyleSetsItsTypeAndQ)
{
    // The band's style parameter holds 1 for Clean, 2 for Tube, 3 for British and 7 for Hybrid; a
    // global pick puts it back to 0. Band 1 turns into a low shelf only in the first row, where
    // band 0 has given that place up. Hybrid proposes nothing at 100 Hz, so band 0 keeps its type,
    // but its Q is still set.
    check ({
        { "Tube makes a low bell a shelf",
          { { type (0), bell }, { qOverride (1), 1 }, { typeOverride (1), 1 } },
          pickFor (1, tube),
          { { style (1), 2 },
            { type (1), lowShelf },
            { q (1), 0.3f },
            { qOverride (1), 0 },
            { typeOverride (1), 0 } } },
        { "unless that shelf is taken",
          { { gain (1), 12 } },
          pickFor (1, british),
          { { style (1), 3 }, { q (1), 0.25f } } },
        { "Clean keeps the Q",
          { { type (2), highShelf } },
          pickFor (2, EqStyle::clean),
          { { style (2), 1 }, { type (2), bell } } },
        { "Full keeps type and Q", { { type (4), full } }, pickFor (4, tube), { { style (4), 2 } } },
        { "Hybrid in the middle", {}, pickFor (2, hybrid), { { style (2), 7 }, { type (2), autoQ } } },
        { "Hybrid at the top", {}, pickFor (3, hybrid), { { style (3), 7 }, { type (3), bell }, { q (3), 0.3f } } },
        { "Hybrid at the bottom", { { q (0), 2 } }, pickFor (0, hybrid), { { style (0), 7 }, { q (0), 0.71f } } },
    });
}

TEST (StyleRules, TheQPassesBetweenStyleAndUser)
{
    const Setting globalTube { ids::global_eq_style, tube }, globalBritish { ids::global_eq_style, british };

    // takeOverQ sets the override only where the style or Auto-Q decides the Q, so a Clean bell
    // and a British shelf change nothing. handBackQ returns false without an override or under
    // Clean. Otherwise it clears the override and puts back the computed Q, such as 8 for an
    // Auto-Q band at -18 dB.
    check ({
        { "a Clean bell has its own Q", {}, turnQ (1), {} },
        { "a British shelf is not taken over", { globalBritish }, turnQ (0), {} },
        { "a British bell", { globalBritish }, turnQ (1), { { qOverride (1), 1 } } },
        { "a Tube low shelf", { globalTube }, turnQ (0), { { qOverride (0), 1 } } },
        { "an Auto-Q band", { { type (1), autoQ } }, turnQ (1), { { qOverride (1), 1 } } },
        { "nothing to hand back", { globalBritish }, doubleClickQ (1, false), {} },
        { "nor to Clean", { { qOverride (1), 1 } }, doubleClickQ (1, false), {} },
        { "back to British",
          { globalBritish, { qOverride (1), 1 } },
          doubleClickQ (1, true),
          { { qOverride (1), 0 }, { q (1), 1 } } },
        { "back to Tube", { globalTube, { qOverride (0), 1 } }, doubleClickQ (0, true), { { qOverride (0), 0 } } },
        { "back to Auto-Q",
          { { type (1), autoQ }, { gain (1), -18 }, { qOverride (1), 1 } },
          doubleClickQ (1, true),
          { { qOverride (1), 0 }, { q (1), 8 } } },
    });
}
} // namespace brv::test
