#pragma once

namespace brv
{
enum class CompressorModel
{
    dual = 0,
    fet = 1,
    opto = 2,
    vca = 3,
    variMu = 4
};

/** The master compressor's controls, in the units of its parameters. */
struct CompressorSettings
{
    bool enabled = false;
    CompressorModel model = CompressorModel::dual;

    /** How far below full scale the threshold lies. For the FET model, the gain into a fixed threshold of -24 dB. */
    float thresholdDepthDb = 18.0f;
    float ratio = 2.0f, attackMs = 10.0f, releaseMs = 150.0f, kneeDb = 6.0f, makeupDb = 0.0f, mixPercent = 100.0f;

    /** Keeps what lies below it from the detector. 0 leaves the filter out. */
    float sidechainFilterHz = 0.0f;

    /** The Dual model heeds these alone: its lift (0..48), its threshold (-48..0) and its output gain. */
    float lowDb = 0.0f, highDb = 0.0f, outputDb = 0.0f;
};
} // namespace brv
