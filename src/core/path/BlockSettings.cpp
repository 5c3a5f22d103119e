/*
 * Turns the parameters into one plain `BlockSettings` that the stages share for a block. `read`
 * takes the global values first, then calls `readBand` for each active band, which gathers
 * controls, dynamics and spectral settings through helpers of their own. Slots past the active
 * bands keep their defaults. A hash of the static curve goes along, so that a change of the curve
 * can be noticed without comparing every field.
 */
#include "core/path/BlockSettings.h"

#include "dsp/filters/EqStyles.h"

#include <bit>

namespace brv
{
namespace
{
constexpr float dynamicRangeDb = 18.0f;
// Fixed values: of the de-bleed, only the switch and the window are read from parameters.
constexpr float deBleedAmountDb = 24.0f, deBleedFreqHz = 1000.0f;

GateSettings readGate (const Parameters& p)
{
    return { .thresholdDb = p.get (ids::mgate_thresh),
             .hysteresisDb = p.get (ids::mgate_hysteresis),
             .rangeDb = p.get (ids::mgate_range),
             .attackMs = p.get (ids::mgate_attack),
             .holdMs = p.get (ids::mgate_hold),
             .releaseMs = p.get (ids::mgate_release),
             .ratio = p.get (ids::mgate_ratio),
             .on = p.isOn (ids::mgate_on),
             .deBleedOn = p.isOn (ids::mgate_db_on),
             .deBleedAmountDb = deBleedAmountDb,
             .deBleedFreqHz = deBleedFreqHz,
             .deBleedWindowMs = p.get (ids::mgate_db_atk) };
}

InputHarmonics::Settings readHarmonics (const Parameters& p)
{
    InputHarmonics::Settings settings;
    settings.enabled = p.isOn (ids::ih_on);

    // The stage values are filled in by position. Frequency, drive and mix are all floats, so a
    // swapped pair would still compile.
    for (int stage = 0; stage < numInputStages; ++stage)
        settings.stages[static_cast<std::size_t> (stage)] = { p.get (ihFreqId (stage)), p.get (ihDriveId (stage)),
                                                              p.get (ihMixId (stage)),
                                                              p.getChoice<ChannelMode> (ihMsId (stage)) };

    return settings;
}

BandControls readControls (const Parameters& p, int band, EqStyle globalStyle)
{
    // Type and frequency are read first because the effective style depends on both. The type also
    // picks where the gain comes from.
    const auto type = p.getChoice<BandType> (bandTypeId (band));
    const auto freqHz = p.get (bandFreqId (band));

    return { .type = type,
             .freqHz = freqHz,
             .gainDb = p.get (type == BandType::full ? bandDynMakeupId (band) : bandGainId (band)),
             .q = p.get (bandQId (band)),
             .style = effectiveStyle (p.getInt (bandEqStyleId (band)), globalStyle, type, freqHz),
             .qOverride = p.isOn (bandQOverrideId (band)) };
}

BandDynamics readDynamics (const Parameters& p, int band)
{
    // The sign of the range gives its direction: +18 dB with the boost switch on, -18 dB with it
    // off.
    return { .thresholdDb = p.get (bandThreshId (band)),
             .ratio = p.get (bandRatioId (band)),
             .attackMs = p.get (bandAttackId (band)),
             .releaseMs = p.get (bandReleaseId (band)),
             .rangeDb = p.isOn (bandDynBoostId (band)) ? dynamicRangeDb : -dynamicRangeDb,
             .compModel = p.getChoice<BandCompModel> (bandCompModelId (band)) };
}

/** No target is named, so a band set to "Mix" compares with its neighbours. */
SpectralBandParams readSpectral (const Parameters& p, int band)
{
    // The centre is the same parameter that `readControls` takes as the band's frequency, so the
    // two agree unless it moves between the reads.
    return { .enabled = p.isOn (bandSpectralId (band)),
             .centreHz = p.get (bandFreqId (band)),
             .focusDensity = p.get (bandSpectDensId (band)),
             .maxCutDb = p.get (bandSpecDepthId (band)),
             .referenceSharpness = p.get (bandSpecSharpId (band)),
             .thresholdDb = p.get (bandSpecSelId (band)),
             .referenceMode = p.getChoice<SpectralReference> (bandSpecTargetId (band)) };
}

BandSettings readBand (const Parameters& p, int band, EqStyle globalStyle)
{
    // `index` also picks the band's processor, engine, solo filter, shape cache and lookahead
    // ring, so it must stay below `maxBands`.
    return { .index = static_cast<std::size_t> (band),
             .enabled = p.isOn (bandEnabledId (band)),
             .solo = p.isOn (bandSoloId (band)),
             .usesSideChain = p.isOn (bandSidechainId (band)),
             .zone = p.zoneOf (band),
             .zoneOrder = p.get (bandZoneOrderId (band)),
             .channelMode = p.getChoice<ChannelMode> (bandMsModeId (band)),
             .controls = readControls (p, band, globalStyle),
             .dynamicsOn = p.isOn (bandDynOnId (band)),
             .dynamics = readDynamics (p, band),
             .lookaheadMs = p.get (bandLookaheadId (band)),
             .makeUpDb = p.get (bandDynMakeupId (band)),
             .spectral = readSpectral (p, band) };
}

/** FNV-1a over whole words. */
std::uint32_t hashCurve (const Parameters& p, int numBands)
{
    std::uint32_t hash = 2166136261u;
    // Hashes the bits of the float, so even the smallest change of a value counts. The product
    // wraps at 32 bits, which is well defined for unsigned numbers.
    const auto add = [&] (ParamId id) { hash = (hash ^ std::bit_cast<std::uint32_t> (p.get (id))) * 16777619u; };

    // `AutoGain` measures anew when its hash changes, so this list decides which moves cause that:
    // a band's frequency does, its threshold does not. A disabled band is hashed too, so adding
    // one also changes the hash.
    for (int band = 0; band < numBands; ++band)
        for (const auto id :
             { bandEnabledId, bandFreqId, bandGainId, bandQId, bandTypeId, bandQOverrideId, bandEqStyleId })
            add (id (band));

    for (const auto id : { ids::global_eq_style, ids::hp_enabled, ids::hp_freq, ids::hp_slope, ids::lp_enabled,
                           ids::lp_freq, ids::lp_slope })
        add (id);

    return hash;
}
} // namespace

BlockSettings BlockSettings::read (const Parameters& p)
{
    BlockSettings block;

    block.inputGainDb = p.get (ids::input_gain);
    block.outputGainDb = p.get (ids::output_gain);
    block.autoGain = p.isOn (ids::auto_gain);
    block.analyserOn = p.isOn (ids::analyzer_on);

    block.gate = readGate (p);
    block.drumThresholdDb = p.get (ids::mgate_db_thresh);

    block.preChainOrder = p.getChoice<PreChainOrder> (ids::pre_chain_order);
    // Filled by position, in the order in which `CutFilterSettings` declares its members: enabled,
    // frequency, slope, Q, delta.
    block.highPass = { p.isOn (ids::hp_enabled), p.get (ids::hp_freq), p.getChoice<FilterSlope> (ids::hp_slope),
                       p.get (ids::hp_q), p.isOn (ids::hp_delta) };
    block.lowPass = { p.isOn (ids::lp_enabled), p.get (ids::lp_freq), p.getChoice<FilterSlope> (ids::lp_slope),
                      p.get (ids::lp_q), p.isOn (ids::lp_delta) };
    block.harmonics = readHarmonics (p);
    block.harmonicsDelta = p.isOn (ids::ih_delta);

    block.mode = p.getChoice<ProcessingMode> (ids::processing_mode);
    // Needs `block.mode` from the line above, since `bandsRun` looks at it. Any earlier, it would
    // see the default, Zero Latency, and could give a phase mode a factor above 1.
    block.oversamplingFactor = block.bandsRun() ? factorOf (p.getChoice<OversamplingMode> (ids::oversampling_mode)) : 1;

    // Read once, so that the loop and the hash below cover the same number of bands.
    const auto numBands = p.activeBands();
    const auto globalStyle = p.getChoice<EqStyle> (ids::global_eq_style);

    // Slot and band index stay equal, which `BandSync` relies on when it looks up `bands[i]` for
    // processor `i`. Disabled bands are stored as well, because `anySolo` counts them.
    for (int band = 0; band < numBands; ++band)
        block.bands[block.numBands++] = readBand (p, band, globalStyle);

    block.settingsHash = hashCurve (p, numBands);
    return block;
}
} // namespace brv
