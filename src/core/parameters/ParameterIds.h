/*
 * Numbers the parameters at compile time from the rows in ParameterTables.h. The global rows come
 * first, then one block of rows for each stage, then one for each band, so an index follows from
 * the block and the row. Named constants are found by searching the tables for their text, so code
 * can use ids::mlim_on or bandFreqId (3) without a look-up at run time. ParameterIds.cpp builds
 * its texts in the same order, and the two must agree. A new row shifts the indices after it, so
 * only the text can identify a parameter from one build to another.
 */
#pragma once

#include "core/parameters/ParameterTables.h"

#include <juce_core/juce_core.h>

namespace brv
{
constexpr int maxBands = static_cast<int> (tables::bands.size());
constexpr int numInputStages = static_cast<int> (tables::stages.size());

/** The input-harmonics stages by their index, from the lowest to the highest region. */
enum class InputStage
{
    // These values serve as stage numbers: ihDriveId (2) belongs to highEdge and has the text
    // ih2_drive. They must match the order of tables::stages.
    lowWarmth = 0,
    midWarmth = 1,
    highEdge = 2,
    presenceEdge = 3
};

constexpr int firstStageParameter = static_cast<int> (tables::globalRows.size());
constexpr int parametersPerStage = static_cast<int> (tables::stageRows.size());
// With, say, 100 global rows and 4 stages of 5 rows, the stages take 100 to 119 and the bands
// begin at 120.
constexpr int firstBandParameter = firstStageParameter + numInputStages * parametersPerStage;
constexpr int parametersPerBand = static_cast<int> (tables::bandRows.size());
constexpr int numParameters = firstBandParameter + maxBands * parametersPerBand;

/** Names a parameter by its place in the host's list, so that reading it needs no look-up, on any thread.
    It converts to the text ID that attachments and state trees use. The default names no parameter. */
struct ParamId
{
    int index = -1;

    /** Gives an ID that is not valid for a text that names no parameter. */
    static ParamId fromText (const juce::String& text);

    // Tests the lower end only; an index past the last parameter would pass.
    constexpr bool isValid() const { return index >= 0; }
    const juce::String& text() const;
    // Implicit, so that an ID can go straight into calls that take a string. The reference stays
    // good after the call, since the texts are built once and kept in a static object.
    operator const juce::String&() const { return text(); }

    // Orders by index, which lets a ParamId be the key of a std::map such as ParamValues. It
    // brings operator== with it.
    friend constexpr auto operator<=> (const ParamId&, const ParamId&) = default;
};

/** A parameter that each band, or each stage, has. Called with the band or stage, it gives that one's ID. */
struct IndexedParamId
{
    // The parameter of band or stage 0, the number of rows in a block, and the number of blocks.
    int first, stride, count;

    constexpr ParamId operator() (int index) const
    {
        // Without the range check, a number past the end would name a parameter of another group
        // or none. With first 100, stride 5 and count 4, stage 2 is 110, but stage 4 would be 120,
        // where the bands begin.
        return index >= 0 && index < count ? ParamId { first + index * stride } : ParamId {};
    }
};

/** The parameter in one row of tables::bandRows. */
constexpr IndexedParamId bandRowId (int row)
{
    return { firstBandParameter + row, parametersPerBand, maxBands };
}

/** The parameter in one row of tables::stageRows. */
constexpr IndexedParamId stageRowId (int row)
{
    return { firstStageParameter + row, parametersPerStage, numInputStages };
}

/** An ID that the table does not hold runs off its end, and so does not compile. */
template <std::size_t size>
consteval int rowOf (const std::array<tables::Row, size>& rows, std::string_view id)
{
    std::size_t row = 0;

    while (rows[row].id != id)
        ++row;

    return static_cast<int> (row);
}

// consteval forces the search into the compiler: a misspelt name fails the build, where fromText()
// would give an invalid ID at run time.
consteval ParamId globalId (std::string_view id)
{
    return { rowOf (tables::globalRows, id) };
}

consteval IndexedParamId stageId (std::string_view suffix)
{
    return stageRowId (rowOf (tables::stageRows, suffix));
}

consteval IndexedParamId bandId (std::string_view suffix)
{
    return bandRowId (rowOf (tables::bandRows, suffix));
}

namespace ids
{
// Each constant bears the text of its row. Rows may be moved within the table without any change
// here, as the index is found afresh by text.
constexpr auto active_bands = globalId ("active_bands");
constexpr auto output_gain = globalId ("output_gain");
constexpr auto input_gain = globalId ("input_gain");
constexpr auto analyzer_on = globalId ("analyzer_on");

constexpr auto hp_enabled = globalId ("hp_enabled");
constexpr auto hp_freq = globalId ("hp_freq");
constexpr auto hp_slope = globalId ("hp_slope");
constexpr auto hp_q = globalId ("hp_q");
constexpr auto lp_enabled = globalId ("lp_enabled");
constexpr auto lp_freq = globalId ("lp_freq");
constexpr auto lp_slope = globalId ("lp_slope");
constexpr auto lp_q = globalId ("lp_q");

constexpr auto hp_delta = globalId ("hp_delta");
constexpr auto lp_delta = globalId ("lp_delta");
constexpr auto ih_delta = globalId ("ih_delta");
constexpr auto mh_delta = globalId ("mh_delta");

constexpr auto auto_gain = globalId ("auto_gain");
constexpr auto processing_mode = globalId ("processing_mode");
constexpr auto analyzer_range = globalId ("analyzer_range");
constexpr auto analyzer_speed = globalId ("analyzer_speed");
constexpr auto oversampling_mode = globalId ("oversampling_mode");
constexpr auto pre_chain_order = globalId ("pre_chain_order");
constexpr auto master_chain_order = globalId ("master_chain_order");
constexpr auto assist_style = globalId ("assist_style");
constexpr auto global_eq_style = globalId ("global_eq_style");
constexpr auto tonal_balance = globalId ("tonal_balance");
constexpr auto multipeak_enabled = globalId ("multipeak_enabled");

// The level phase of a calibration holds this and the other switches in moduleSwitches at 0. A new
// module that responds to level needs its switch there too.
constexpr auto mcomp_on = globalId ("mcomp_on");
constexpr auto mcomp_model = globalId ("mcomp_model");
constexpr auto mcomp_low = globalId ("mcomp_low");
constexpr auto mcomp_high = globalId ("mcomp_high");
constexpr auto mcomp_output = globalId ("mcomp_output");
constexpr auto mcomp_thr = globalId ("mcomp_thr");
constexpr auto mcomp_ratio = globalId ("mcomp_ratio");
constexpr auto mcomp_atk = globalId ("mcomp_atk");
constexpr auto mcomp_rel = globalId ("mcomp_rel");
constexpr auto mcomp_knee = globalId ("mcomp_knee");
constexpr auto mcomp_makeup = globalId ("mcomp_makeup");
constexpr auto mcomp_mix = globalId ("mcomp_mix");
constexpr auto mcomp_schp = globalId ("mcomp_schp");

constexpr auto mlim_on = globalId ("mlim_on");
constexpr auto mlim_ceiling = globalId ("mlim_ceiling");
constexpr auto mlim_thresh = globalId ("mlim_thresh");
constexpr auto mlim_tp = globalId ("mlim_tp");

constexpr auto mclip_on = globalId ("mclip_on");
constexpr auto mclip_drive = globalId ("mclip_drive");
constexpr auto mclip_ceiling = globalId ("mclip_ceiling");
constexpr auto mclip_soft = globalId ("mclip_soft");

constexpr auto space_on = globalId ("space_on");
constexpr auto space_width = globalId ("space_width");
constexpr auto space_mono_hz = globalId ("space_mono_hz");
constexpr auto space_stz = globalId ("space_stz");
constexpr auto space_size = globalId ("space_size");
constexpr auto space_width_hz = globalId ("space_width_hz");

constexpr auto tape_on = globalId ("tape_on");
constexpr auto tape_drive = globalId ("tape_drive");
constexpr auto tape_speed = globalId ("tape_speed");
constexpr auto tape_mix = globalId ("tape_mix");
constexpr auto tape_auto = globalId ("tape_auto");
constexpr auto tape_depth = globalId ("tape_depth");

constexpr auto mgate_on = globalId ("mgate_on");
constexpr auto mgate_thresh = globalId ("mgate_thresh");
constexpr auto mgate_hysteresis = globalId ("mgate_hysteresis");
constexpr auto mgate_range = globalId ("mgate_range");
constexpr auto mgate_attack = globalId ("mgate_attack");
constexpr auto mgate_hold = globalId ("mgate_hold");
constexpr auto mgate_release = globalId ("mgate_release");
constexpr auto mgate_ratio = globalId ("mgate_ratio");
constexpr auto mgate_db_on = globalId ("mgate_db_on");
// Drum learning puts this back to its default and sets mgate_db_thresh to 8 dB below the loudest
// peak, so a peak of -6 dB gives -14 dB.
constexpr auto mgate_db_atk = globalId ("mgate_db_atk");
constexpr auto mgate_db_thresh = globalId ("mgate_db_thresh");

constexpr auto mharm_on = globalId ("mharm_on");
constexpr auto mharm_warmth = globalId ("mharm_warmth");
constexpr auto mharm_edge = globalId ("mharm_edge");
constexpr auto mharm_mix = globalId ("mharm_mix");
constexpr auto mharm_warmth_filter = globalId ("mharm_warmth_filter");
constexpr auto mharm_edge_filter = globalId ("mharm_edge_filter");
constexpr auto mharm_warmth_ms = globalId ("mharm_warmth_ms");
constexpr auto mharm_edge_ms = globalId ("mharm_edge_ms");
constexpr auto mharm_warmth_thd = globalId ("mharm_warmth_thd");
constexpr auto mharm_edge_thd = globalId ("mharm_edge_thd");
constexpr auto mharm_balance = globalId ("mharm_balance");
constexpr auto mharm_hardclip = globalId ("mharm_hardclip");

constexpr auto ih_on = globalId ("ih_on");
} // namespace ids

constexpr auto ihFreqId = stageId ("_freq");
constexpr auto ihDriveId = stageId ("_drive");
constexpr auto ihMixId = stageId ("_mix");
constexpr auto ihMsId = stageId ("_ms");

// Call these with a band from 0 to maxBands - 1; any other number gives an ID that is not valid.
// bandFreqId (0) has the text band0_freq.
constexpr auto bandEnabledId = bandId ("_enabled");
constexpr auto bandFreqId = bandId ("_freq");
constexpr auto bandGainId = bandId ("_gain");
constexpr auto bandQId = bandId ("_q");
constexpr auto bandTypeId = bandId ("_type");
constexpr auto bandEqStyleId = bandId ("_eqstyle");
constexpr auto bandQOverrideId = bandId ("_qoverride");
constexpr auto bandTypeOverrideId = bandId ("_typeoverride");
// Either this or bandDynOnId keeps a band out of the tone fit, and both are held at 0 while the
// level is measured.
constexpr auto bandSpectralId = bandId ("_spectral");
constexpr auto bandSpectDensId = bandId ("_spectdens");
constexpr auto bandSpectTiltId = bandId ("_specttilt");
constexpr auto bandSpectAutoId = bandId ("_spectauto");
constexpr auto bandMultiModeId = bandId ("_multimode");
constexpr auto bandMultiThreshId = bandId ("_multithresh");
constexpr auto bandMultiAggId = bandId ("_multiagg");
constexpr auto bandMultiBlendId = bandId ("_multiblend");
constexpr auto bandSpecDepthId = bandId ("_specdepth");
constexpr auto bandSpecSharpId = bandId ("_specsharp");
constexpr auto bandSpecSelId = bandId ("_specsel");
constexpr auto bandSpecAtkId = bandId ("_specatk");
constexpr auto bandSpecRelId = bandId ("_specrel");
// Not the same row as bandSpectTiltId, whose text differs by little; swapping the two still
// compiles.
constexpr auto bandSpecTiltDbId = bandId ("_spectiltdb");
constexpr auto bandSpecTargetId = bandId ("_spectarget");
constexpr auto bandSoloId = bandId ("_solo");
constexpr auto bandSidechainId = bandId ("_sidechain");
constexpr auto bandRoutingId = bandId ("_routing");
constexpr auto bandZoneOrderId = bandId ("_zoneorder");
constexpr auto bandMsModeId = bandId ("_msmode");
constexpr auto bandDynOnId = bandId ("_dynon");
// The band threshold that a calibration shifts; bandMultiThreshId and bandSpecThreshId stay as
// they are.
constexpr auto bandThreshId = bandId ("_thresh");
constexpr auto bandRatioId = bandId ("_ratio");
constexpr auto bandAttackId = bandId ("_attack");
constexpr auto bandReleaseId = bandId ("_release");
constexpr auto bandDynRangeId = bandId ("_dynrange");
constexpr auto bandDynMakeupId = bandId ("_dynmakeup");
constexpr auto bandSpecThreshId = bandId ("_specthresh");
constexpr auto bandDynBoostId = bandId ("_dynboost");
constexpr auto bandLookaheadId = bandId ("_lookahead");
constexpr auto bandCompModelId = bandId ("_compmodel");
} // namespace brv
