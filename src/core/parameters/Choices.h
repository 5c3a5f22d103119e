#pragma once

/** The values of the choice parameters that steer the processor. Those that steer a DSP class stand beside it. */
namespace brv
{
enum class Zone
{
    preEq = 0,
    mainEq = 1,
    postEq = 2
};

enum class ProcessingMode
{
    zeroLatency = 0,
    naturalPhase = 1,
    linearPhase = 2
};

enum class OversamplingMode
{
    off = 0,
    x2 = 1,
    x4 = 2,
    x8 = 3
};

/** How many times the rate the bands run at. */
constexpr int factorOf (OversamplingMode mode)
{
    return 1 << static_cast<int> (mode);
}

enum class PreChainOrder
{
    harmonicsFilters = 0,
    filtersHarmonics = 1,
    filtersPreEqHarmonics = 2
};

enum class MasterChainOrder
{
    clipperHarmComp = 0,
    clipperCompHarm = 1,
    harmClipperComp = 2,
    harmCompClipper = 3,
    compClipperHarm = 4,
    compHarmClipper = 5
};

enum class AnalyzerSpeed
{
    slow = 0,
    medium = 1,
    fast = 2
};

enum class AssistStyle
{
    clean = 0,
    analog = 1
};
} // namespace brv
