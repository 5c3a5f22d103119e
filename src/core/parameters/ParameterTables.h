/*
 * Describes the host parameters as compile-time data, from which the layout code builds the real
 * ones. The helpers real, integer, toggle and choice each make a Row, and the arrays collect them.
 * Global rows are complete in themselves. Stage and band rows are templates, used once per stage
 * or band, and the stages and bands arrays supply the values that differ. A row's position counts
 * as much as its content, because parameters are numbered in the order in which the arrays are
 * walked.
 */
#pragma once

#include "dsp/bands/TonalBalanceTargets.h"
#include "dsp/filters/BandTypes.h"
#include "dsp/filters/FilterSettings.h"

#include <array>
#include <string_view>

/** Every host parameter, in the order in which the host sees them: the globals, then the four input-harmonics
    stages, then the 22 bands. Saved projects rely on the IDs, the ranges and the order of the choices. */
namespace brv::tables
{
// Decides which JUCE parameter class makeParameter creates and which parts of a Row count. The
// switch there has no default case, so a new kind without a case of its own would become a float
// parameter.
enum class Kind
{
    // The one kind whose default is used unrounded and whose interval and skew reach the host
    // parameter.
    real,
    integer,
    toggle,
    choice
};

// Limits in the parameter's own units, such as Hz or dB. A skew below 1 gives the low values more
// of the control's travel. With { 20, 20000, 0.1f, 0.25f }, the middle of the travel is 20 + 19980
// * 0.5^4, about 1269 Hz, where a skew of 1 would put it at 10010 Hz.
struct Range
{
    // Trailing members may be left out: { 60, 120, 6 } has a skew of 1, and { 1, 22 } also steps
    // by 1. Steps count from start, not from 0, so 60, 66 and 72 are legal values there. Changing
    // these defaults would change each row that relies on them.
    float start = 0, end = 1, interval = 1, skew = 1;
};

// One parameter, or the template for one parameter of every stage or band. It is a plain aggregate
// that the helpers fill by position, so the order of the members must match their return
// statements.
struct Row
{
    // For globals both are complete. For stages and bands they are endings, and the name starts
    // with a space because it is joined directly to a prefix: "Band 1" and " Freq" give "Band 1
    // Freq". The views own no text, so they must point at something that outlives the table, as
    // string literals do.
    std::string_view id, name;
    Kind kind;
    Range range;
    float defaultValue;
    std::string_view choices {}; // Separated by '|'.
};

// The default should lie inside the range. It need not lie on a step, since Parameters snaps it:
// 0.7071 with a step of 0.01 is read as 0.71.
constexpr Row real (std::string_view id, std::string_view name, Range range, float defaultValue)
{
    return { id, name, Kind::real, range, defaultValue };
}

// The default is a float only because all kinds share one field. makeParameter rounds it and both
// ends of the range to whole numbers.
constexpr Row integer (std::string_view id, std::string_view name, Range range, float defaultValue)
{
    return { id, name, Kind::integer, range, defaultValue };
}

constexpr Row toggle (std::string_view id, std::string_view name, bool on)
{
    // The empty braces give the range 0 to 1, which a toggle does not use. makeParameter takes any
    // default that rounds to something other than 0 as on.
    return { id, name, Kind::toggle, {}, on ? 1.0f : 0.0f };
}

// The default counts from 0, so 1 with the list "6|12|18|24" selects "12". It must be smaller than
// the number of entries.
constexpr Row choice (std::string_view id, std::string_view name, std::string_view choices, int defaultIndex)
{
    // The index travels as a float and is rounded back in makeParameter, which loses nothing for
    // lists this short.
    return { id, name, Kind::choice, {}, static_cast<float> (defaultIndex), choices };
}

// Shared by the high-pass and low-pass rows. The length of a list matters as well as its order,
// because hosts automate a choice as a fraction from 0 to 1. A fraction of 2/3 picks index 2 of
// these four, "18", but with a fifth entry it would land at 2.67 and round to index 3.
constexpr std::string_view slopes = "6|12|18|24";
// Used by the master harmonics routes, the stage routes and the bands' MS mode, so an edit here
// changes all of them.
constexpr std::string_view channelModes = "Stereo|Mid|Side";
// Serves both the warmth and the edge filter of the master harmonics.
constexpr std::string_view harmonicFilters = "Full|Low|Mid|HiMid|High";

/** Stand for the defaults that differ from one band or stage to the next. */
constexpr int setPerBand = 0, setPerStage = 0;

// The array's size follows from the rows, and a row's index is its parameter's index. A row
// inserted here therefore shifts the rows after it and all stage and band parameters, so ParamId's
// numbering has to change along with it.
inline constexpr auto globalRows = std::to_array ({
    integer ("active_bands", "Active Bands", { 1, 22 }, 6),
    real ("output_gain", "Output Gain", { -24, 24, 0.1f }, 0),
    real ("input_gain", "Input Gain", { -24, 24, 0.1f }, 0),
    toggle ("analyzer_on", "Analyzer On", true),

    toggle ("hp_enabled", "HP Enabled", false),
    real ("hp_freq", "HP Frequency", { 20, 2000, 0.1f, 0.3f }, 20),
    choice ("hp_slope", "HP Slope", slopes, 1),
    real ("hp_q", "HP Q", { 0.5f, 2.0f, 0.01f, 0.7f }, 0.7071f),
    toggle ("lp_enabled", "LP Enabled", false),
    real ("lp_freq", "LP Frequency", { 200, 20000, 0.1f, 0.4f }, 20000),
    choice ("lp_slope", "LP Slope", slopes, 1),
    real ("lp_q", "LP Q", { 0.5f, 2.0f, 0.01f, 0.7f }, 0.7071f),

    toggle ("hp_delta", "HP Delta", false),
    toggle ("lp_delta", "LP Delta", false),
    toggle ("ih_delta", "IH Delta", false),
    toggle ("mh_delta", "MH Delta", false),

    toggle ("auto_gain", "Auto Gain", false),
    choice ("processing_mode", "Processing Mode", "Zero Latency|Natural Phase|Linear Phase", 0),
    real ("analyzer_range", "Analyzer Range", { 60, 120, 6 }, 90),
    choice ("analyzer_speed", "Analyzer Speed", "Slow|Medium|Fast", 1),
    choice ("oversampling_mode", "Oversampling", "Off|2x|4x|8x", 0),
    choice ("pre_chain_order", "Pre Chain Order",
            "Harmonics > Filters (default)|Filters > Harmonics|Filters > Pre-EQ > Harmonics", 0),
    choice ("master_chain_order", "Master Chain Order",
            "Clipper > Harm > Comp (default)|Clipper > Comp > Harm|Harm > Clipper > Comp|Harm > Comp > Clipper|Comp > "
            "Clipper > Harm|Comp > Harm > Clipper",
            0),
    choice ("assist_style", "Assistant Style", "Clean|Analog", 0),
    choice ("global_eq_style", "EQ Style", "Clean|Tube|British|American|Console E|Console G|Hybrid|Auto-Q", 0),
    choice ("tonal_balance", "Tonal Balance", tonalTargetChoices, 0),
    toggle ("multipeak_enabled", "Multi-Peak Enabled", false),

    toggle ("mcomp_on", "Master Comp On", false),
    choice ("mcomp_model", "Master Comp Model", "Dual|FET|Opto|VCA|Vari-Mu", 4),
    real ("mcomp_low", "Master Comp Low", { 0, 48, 0.1f }, 0),
    real ("mcomp_high", "Master Comp High", { -48, 0, 0.1f }, 0),
    real ("mcomp_output", "Master Comp Output", { -24, 24, 0.1f }, 0),
    real ("mcomp_thr", "Master Comp Threshold", { 0, 48, 0.1f }, 0),
    real ("mcomp_ratio", "Master Comp Ratio", { 1, 20, 0.1f }, 2),
    real ("mcomp_atk", "Master Comp Attack", { 0.1f, 100, 0.1f }, 10),
    real ("mcomp_rel", "Master Comp Release", { 10, 1000, 1 }, 150),
    real ("mcomp_knee", "Master Comp Knee", { 0, 24, 0.1f }, 6),
    real ("mcomp_makeup", "Master Comp Makeup", { 0, 24, 0.1f }, 0),
    real ("mcomp_mix", "Master Comp Mix", { 0, 100, 0.1f }, 100),
    real ("mcomp_schp", "Master Comp SC HP", { 29, 185, 1 }, 29),

    toggle ("mlim_on", "Master Lim On", false),
    real ("mlim_ceiling", "Master Lim Ceiling", { -3, 0, 0.1f }, 0),
    real ("mlim_thresh", "Master Lim Thresh", { -20, 0, 0.1f }, 0),
    toggle ("mlim_tp", "Master Lim True Peak", false),

    toggle ("mclip_on", "Master Clip On", false),
    real ("mclip_drive", "Master Clip (unused)", { 0.1f, 10, 0.1f }, 2),
    real ("mclip_ceiling", "Master Clip Ceiling", { -48, 0, 0.1f }, -0.1f),
    real ("mclip_soft", "Master Clip Soft", { 0, 100, 1 }, 50),

    toggle ("space_on", "Space On", false),
    real ("space_width", "Space Width", { 0, 200, 0.1f }, 100),
    real ("space_mono_hz", "Space Mono Below", { 19, 300, 1, 0.4f }, 150),
    real ("space_stz", "Space Stereoize", { 0, 100, 0.1f }, 0),
    real ("space_size", "Space Size", { 5, 30, 0.1f }, 12),
    real ("space_width_hz", "Space Width Up To", { 500, 20000, 1, 0.3f }, 20000),

    toggle ("tape_on", "Tape On", false),
    real ("tape_drive", "Tape Drive", { -12, 12, 0.1f }, -6),
    choice ("tape_speed", "Tape Speed", "15 ips|30 ips", 0),
    real ("tape_mix", "Tape Mix", { 0, 100, 0.1f }, 100),
    toggle ("tape_auto", "Tape Auto Gain", true),
    real ("tape_depth", "Tape Depth", { 0, 200, 0.1f }, 100),

    toggle ("mgate_on", "Gate On", false),
    real ("mgate_thresh", "Gate Threshold", { -80, 0, 0.1f }, -43),
    real ("mgate_hysteresis", "Gate Hysteresis", { 0, 20, 0.1f }, 3),
    real ("mgate_range", "Gate Range", { -80, 0, 0.1f }, -40),
    real ("mgate_attack", "Gate Attack", { 0.1f, 50, 0.1f }, 1),
    real ("mgate_hold", "Gate Hold", { 0, 500, 1 }, 50),
    real ("mgate_release", "Gate Release", { 10, 2000, 1 }, 150),
    real ("mgate_ratio", "Gate Ratio", { 1, 20, 0.1f }, 8),
    toggle ("mgate_db_on", "Gate DeBleed", false),
    real ("mgate_db_atk", "Gate DeBleed AtkWin", { 1, 2000, 1, 0.3f }, 250),
    real ("mgate_db_thresh", "Gate DeBleed Thresh", { -70, 0, 0.1f }, -8),

    toggle ("mharm_on", "Master Harm On", false),
    real ("mharm_warmth", "Master Harm Warmth", { 0, 1, 0.01f }, 0),
    real ("mharm_edge", "Master Harm Edge", { 0, 1, 0.01f }, 0),
    real ("mharm_mix", "Master Harm Mix", { 0, 1, 0.01f }, 1),
    choice ("mharm_warmth_filter", "Harm W Filter", harmonicFilters, 0),
    choice ("mharm_edge_filter", "Harm E Filter", harmonicFilters, 0),
    choice ("mharm_warmth_ms", "Harm W Route", channelModes, 0),
    choice ("mharm_edge_ms", "Harm E Route", channelModes, 0),
    real ("mharm_warmth_thd", "Harm W THD", { 0, 1, 0.01f }, 1),
    real ("mharm_edge_thd", "Harm E THD", { 0, 1, 0.01f }, 1),
    real ("mharm_balance", "Harm Balance", { 0, 1, 0.01f }, 0.5f),
    toggle ("mharm_hardclip", "Harm Hard Clip", false),

    toggle ("ih_on", "InHarm On", false),
});

/** IDs follow "ih" and the stage's index, names follow the stage's name. */
inline constexpr auto stageRows = std::to_array ({
    real ("_freq", " Freq", {}, setPerStage),
    real ("_drive", " Drive", { 0, 1, 0.01f }, 0),
    real ("_mix", " Mix", { 0, 1, 0.01f }, 1),
    choice ("_ms", " Route", channelModes, 0),
});

// What sets one input stage apart. The remaining settings come from stageRows and start out the
// same for every stage.
struct Stage
{
    // Put in front of the row's name: "InHarm Low Warmth" and " Freq" make "InHarm Low Warmth
    // Freq".
    std::string_view name;

    /** The stage's title on the harmonics panel and in the assistant's report. */
    const char* label;
    // Replaces the empty range of the "_freq" row, so freqHz must lie within it. The skew of 0.5
    // puts a quarter of the span at mid travel: for 60 to 800 Hz that is 245 Hz, close to the
    // default of 250 Hz.
    Range freqRange;
    float freqHz;
};

/** In the order of InputStage. */
inline constexpr auto stages = std::to_array<Stage> ({
    { "InHarm Low Warmth", "LOW WARMTH", { 60, 800, 1, 0.5f }, 250 },
    { "InHarm Mid Warmth", "MID WARMTH", { 200, 3000, 1, 0.5f }, 800 },
    { "InHarm High Edge", "HIGH EDGE", { 1000, 10000, 1, 0.5f }, 3500 },
    { "InHarm Presence Edge", "PRESENCE EDGE", { 3000, 16000, 1, 0.5f }, 8000 },
});

/** IDs follow "band" and the band's index, names follow "Band " and its number, which counts from 1. */
inline constexpr auto bandRows = std::to_array ({
    toggle ("_enabled", " On", true),
    real ("_freq", " Freq", { 20, 20000, 0.1f, 0.25f }, setPerBand),
    real ("_gain", " Gain", { -18, 18, 0.1f }, 0),
    real ("_q", " Q", { 0.1f, 10, 0.01f, 0.5f }, setPerBand),
    choice ("_type", " Type", "Bell|High Shelf|Low Shelf|Notch|Full|Auto-Q", setPerBand),
    choice ("_eqstyle", " EQ Style", "Global|Clean|Tube|British|American|Console E|Console G|Hybrid|Auto-Q", 0),
    toggle ("_qoverride", " Q Override", false),
    toggle ("_typeoverride", " Type Override", false),
    toggle ("_spectral", " Spectral", false),
    real ("_spectdens", " Spect Density", { 0, 1, 0.01f }, 0.5f),
    toggle ("_specttilt", " Spect Tilt", true),
    toggle ("_spectauto", " Spect Auto", true),
    toggle ("_multimode", " Multi-Peak Mode", false),
    real ("_multithresh", " Multi-Peak Thresh", { -12, 0, 0.1f }, 0),
    real ("_multiagg", " Multi-Peak Aggression", { 0, 10, 0.1f }, 1),
    real ("_multiblend", " Multi-Peak Blend", { 0, 1, 0.01f }, 0.5f),
    real ("_specdepth", " Spec Cut", { 0, 18, 0.1f }, 1.5f),
    real ("_specsharp", " Spec Speed", { 0, 10, 0.1f }, 10),
    real ("_specsel", " Spec Range", { 0, 20, 0.1f }, 6),
    real ("_specatk", " Spec Attack", { 0.5f, 100, 0.1f, 0.4f }, 10),
    real ("_specrel", " Spec Release", { 5, 1000, 1, 0.4f }, 200),
    real ("_spectiltdb", " Spec Tilt", { -3, 3, 0.1f }, 0),
    choice ("_spectarget", " Spec Target", "Off|Mix|Vocal", 0),
    toggle ("_solo", " Solo", false),
    toggle ("_sidechain", " Sidechain", false),
    choice ("_routing", " Routing", "Pre|Std|Post", 1),
    real ("_zoneorder", " Zone Order", { 0, 64, 1 }, setPerBand),
    choice ("_msmode", " MS Mode", channelModes, 0),
    toggle ("_dynon", " Dyn On", false),
    real ("_thresh", " Thresh", { -60, 0, 0.1f }, 0),
    real ("_ratio", " Ratio", { 1, 10, 0.1f, 0.5f }, 2),
    real ("_attack", " Attack", { 0.1f, 200, 0.1f, 0.5f }, 10),
    real ("_release", " Release", { 1, 2000, 1, 0.5f }, 100),
    real ("_dynrange", " Dyn Range", { 0, 18, 0.1f }, 3),
    real ("_dynmakeup", " Dyn Makeup", { -12, 24, 0.1f }, 0),
    real ("_specthresh", " Spec Thresh", { -60, 0, 0.1f }, 0),
    toggle ("_dynboost", " Dyn Boost", false),
    real ("_lookahead", " Lookahead", { 0, 20, 0.1f }, 0),
    choice ("_compmodel", " Comp Model", "Standard|FET|Opto|VCA|Vari-Mu", 0),
});

// The defaults in which bands differ. Only the frequency has to be given, so { 200 } is a bell at
// 200 Hz with a Q of roundedFlatQ. The type is cast to a number and used as an index into the
// "_type" choices, so BandType and that list must keep the same order.
struct Band
{
    // Must lie within the 20 to 20000 Hz of the "_freq" row.
    float freqHz;
    float q = roundedFlatQ;
    BandType type = BandType::bell;
};

// The position is the band's index, and the frequencies are deliberately not in rising order:
// index 10, shown as Band 11, starts at 60 Hz. Sorting the list would give existing bands other
// defaults. It needs an entry for each of the maxBands bands, because makeBandParameter looks them
// up without a bounds check.
inline constexpr auto bands = std::to_array<Band> ({
    { 100, roundedFlatQ, BandType::lowShelf },
    { 500, 0.5f, BandType::bell },
    { 3000, 1.2f, BandType::bell },
    { 10000, roundedFlatQ, BandType::highShelf },
    { 200 },
    { 800 },
    { 5000 },
    { 16000 },
    { 1500 },
    { 7000 },
    { 60 },
    { 1200 },
    { 4500 },
    { 18000 },
    { 150 },
    { 2500 },
    { 6000 },
    { 250 },
    { 900 },
    { 3500 },
    { 8000 },
    { 12000 },
});
} // namespace brv::tables
