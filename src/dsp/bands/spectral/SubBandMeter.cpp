/*
 * Collects samples into a history one long frame in length and, each time a hop is full, turns it
 * into smoothed sub-band levels. The caller pushes samples until push returns true, then calls
 * analyseHop, which measures, shifts the history and makes room for the next hop. Both frames read
 * the same history, so they end at the same sample.
 */
#include "dsp/bands/spectral/SubBandMeter.h"

#include "dsp/OnePole.h"
#include "dsp/PowerDb.h"

#include <algorithm>

namespace brv
{
namespace
{
constexpr int hopsPerLongAnalysis = 2;

/** The short frame takes over during the octave above this frequency. */
constexpr float crossoverHz = 400.0f;

float shortFrameBlend (float hz)
{
    // Is 0 up to 400 Hz, a half near 566 Hz and 1 from 800 Hz.
    return std::clamp (std::log2 (hz / crossoverHz), 0.0f, 1.0f);
}
} // namespace

void SubBandMeter::prepare (SpectralWorkspace& workspaceToUse, int numChannels)
{
    // Only a pointer is kept, so the workspace must outlive its use here.
    workspace = &workspaceToUse;
    isStereo = numChannels > 1;

    for (auto& channel : history)
        channel.resize (static_cast<size_t> (workspace->longFrame().size()));

    reset();
}

void SubBandMeter::reset()
{
    if (workspace == nullptr)
        return;

    for (auto& channel : history)
        std::ranges::fill (channel, 0.0f);

    writePos = history[0].size() - static_cast<size_t> (workspace->hopSize());

    // The first hop must measure the long frame too, or the bass would start from silence.
    longFrameCountdown = 0;
    powerLong.fill (0.0f);
    hasHistory = false;
}

std::span<const float> SubBandMeter::analyseHop (double smoothingSeconds)
{
    const auto& left = history[0];
    const auto& right = history[isStereo ? 1 : 0];
    const auto hopSize = workspace->hopSize();

    // After a reset the long frame is measured on the first hop, then on every second one;
    // powerLong holds its last result in between.
    if (--longFrameCountdown < 1)
    {
        workspace->longFrame().analyseFrame (left, right, powerLong);
        longFrameCountdown = hopsPerLongAnalysis;
    }

    workspace->shortFrame().analyseFrame (left, right, powerShort);

    for (auto& channel : history)
        std::shift_left (channel.begin(), channel.end(), hopSize);

    // Without this step back, the next push would write past the end of the history.
    writePos -= static_cast<size_t> (hopSize);

    // The smoothing advances once per hop, so its rate is hops per second: 187.5 at 48 kHz, with a
    // hop of 256.
    const auto step = static_cast<float> (onePoleStep (smoothingSeconds, workspace->sampleRate() / hopSize));

    for (size_t k = 0; k < numSubBands; ++k)
    {
        const auto measured = std::lerp (powerLong[k], powerShort[k], shortFrameBlend (subBandCentreHz[k]));
        // The first measurement is taken whole, so the levels need not climb from silence.
        power[k] = hasHistory ? power[k] + (measured - power[k]) * step : measured;
        levelDb[k] = powerToDb (power[k]);
    }

    hasHistory = true;
    return std::span (levelDb).first (workspace->shortFrame().numMeasured());
}
} // namespace brv
