#pragma once

#include "core/parameters/Parameters.h"
#include "dsp/ChannelMode.h"
#include "dsp/bands/DynamicBandParams.h"
#include "dsp/bands/spectral/SpectralBandParams.h"
#include "dsp/input/GateSettings.h"
#include "dsp/input/InputHarmonics.h"

#include <span>

namespace brv
{
struct CutFilterSettings
{
    bool enabled = false;
    float freqHz = 0.0f;
    FilterSlope slope = FilterSlope::dB12;
    float q = 0.0f;

    /** Plays what the filter removes. */
    bool delta = false;

    bool operator== (const CutFilterSettings&) const = default;
};

struct BandSettings
{
    std::size_t index = 0;
    bool enabled = false, solo = false, usesSideChain = false;
    Zone zone = Zone::mainEq;
    float zoneOrder = 0.0f;
    ChannelMode channelMode = ChannelMode::stereo;

    /** A Full band has its make-up as its gain. */
    BandControls controls;

    bool dynamicsOn = false;
    BandDynamics dynamics;
    float lookaheadMs = 0.0f, makeUpDb = 0.0f;

    /** Without the neighbours, which depend on the other bands. */
    SpectralBandParams spectral;
};

/** Every parameter that the audio path obeys, read once so that all the stages of a block agree. */
struct BlockSettings
{
    static BlockSettings read (const Parameters&);

    std::span<const BandSettings> activeBands() const { return { bands.data(), numBands }; }

    /** In the phase modes the bands only supply the curve of the phase filter. */
    bool bandsRun() const { return mode == ProcessingMode::zeroLatency; }

    bool harmonicsFollowPreEq() const { return bandsRun() && preChainOrder == PreChainOrder::filtersPreEqHarmonics; }

    /** A soloed band counts even while it is disabled. */
    bool anySolo() const { return std::ranges::any_of (activeBands(), &BandSettings::solo); }

    float inputGainDb = 0.0f, outputGainDb = 0.0f;
    bool autoGain = false, analyserOn = false;

    GateSettings gate;
    float drumThresholdDb = 0.0f;

    PreChainOrder preChainOrder = PreChainOrder::harmonicsFilters;
    CutFilterSettings highPass, lowPass;
    InputHarmonics::Settings harmonics;

    /** Plays what the harmonics add. */
    bool harmonicsDelta = false;

    ProcessingMode mode = ProcessingMode::zeroLatency;

    /** 1, 2, 4 or 8; always 1 in the phase modes. */
    int oversamplingFactor = 1;

    std::size_t numBands = 0;
    std::array<BandSettings, maxBands> bands;

    /** Changes with the static EQ curve, but not with the dynamics or the filters' Q. */
    std::uint32_t settingsHash = 0;
};
} // namespace brv
