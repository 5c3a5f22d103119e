/*
 * Times the band path of the processor through a `Rig`, in its different modes and under changes
 * of a parameter. A case sets its parameters first and then calls `timePath` for a steady load,
 * given as a ratio, or `timeChange` for blocks that each bring a change, given in milliseconds.
 * Both prepare the rig before the timing starts. Cases whose cost depends on the signal check
 * afterwards that the bands were really working. The last two cases look at preparation and
 * memory.
 */
#include "Figures.h"
#include "support/signals/Rig.h"

namespace brv::bench
{
namespace
{
using test::Rig;

// A block lasts 512 / 48000 s = 10.67 ms, so a block with a change may take 2.67 ms.
constexpr double quarterOfABlockMs = 1000.0 * blockSeconds / 4.0;

Rig withBells (int count)
{
    Rig rig;

    // Spaces the bells evenly in pitch from 40 Hz towards 16 kHz, which is never reached. With 22
    // bells, band 11 lies at 40 * 400^0.5 = 800 Hz. The gains alternate, so that no bell is flat.
    for (int band = 0; band < count; ++band)
        rig.setBand (band, BandType::bell,
                     40.0f * std::pow (400.0f, static_cast<float> (band) / static_cast<float> (count)),
                     band % 2 == 0 ? 3.0f : -3.0f);

    return rig;
}

void timePath (benchmark::State& state, Rig& rig, double atMost)
{
    rig.prepare (sampleRate, blockSize);
    timeBlocks (state, atMost, [&] (test::Buffer& block) { rig.process (block); });
}

/** Times blocks in each of which `id` has changed, from `first` to `second` or back. */
void timeChange (benchmark::State& state, Rig& rig, ParamId id, int first, int second)
{
    const auto source = test::noise (0.25, blockSize);
    auto block = source;
    rig.prepare (sampleRate, blockSize);

    for (auto _ : state)
    {
        // Swapping first means that each block brings the other value: with 2 and 3 the blocks get
        // 3, 2, 3 and so on.
        std::swap (first, second);
        rig.set (id, first);
        // The rig works in place, so without a fresh copy each block would be filtered again on
        // top of the last pass. `true` reuses the block's memory.
        block.makeCopyOf (source, true);
        rig.process (block);
    }

    reportMilliseconds (state, quarterOfABlockMs);
}

void staticBells (benchmark::State& state)
{
    auto rig = withBells (22);
    timePath (state, rig, 0.6);
}

void dynamicBells (benchmark::State& state, BandCompModel model)
{
    auto rig = withBells (8);

    for (int band = 0; band < 8; ++band)
    {
        rig.setDynamics (band, -55.0f, 1.5f);
        rig.set (bandCompModelId (band), model);
    }

    timePath (state, rig, 2.0);

    // A band that barely reduces its gain would not stand for the load in the name. Reductions are
    // negative: -3 dB passes, -0.3 dB ends in an error.
    for (std::size_t band = 0; band < 8; ++band)
        if (rig->bandProcessors[band].gainReductionDb.load() > -0.5f)
            state.SkipWithError ("a band is not compressing");
}

void linearPhase (benchmark::State& state)
{
    auto rig = withBells (22);
    rig.set (ids::processing_mode, ProcessingMode::linearPhase);
    timePath (state, rig, 0.8);
}

void spectralBand (benchmark::State& state)
{
    Rig rig;
    rig.set (bandSpectralId (0), true);
    rig.set (bandSpectDensId (0), 0);
    rig.set (bandSpecSelId (0), 0);
    rig.set (bandSpecDepthId (0), 6);
    timePath (state, rig, 4.0);

    // Read after the timing, like the check of the dynamic bells: with fewer than 30 strong cuts,
    // the figure would not show the cost of a band at work.
    if (rig->bandEngines[0].strongCutCount.load() < 30)
        state.SkipWithError ("the band is hardly cutting");
}

void oversampledBells (benchmark::State& state)
{
    auto rig = withBells (6);
    rig.set (ids::oversampling_mode, OversamplingMode::x8);
    timePath (state, rig, 5.0);
}

void factorChange (benchmark::State& state)
{
    auto rig = withBells (22);
    // The 2 and 3 are positions in the choice and not factors; the registered name gives them as
    // 4x and 8x.
    timeChange (state, rig, ids::oversampling_mode, 2, 3);
}

void curveChange (benchmark::State& state, ProcessingMode mode)
{
    auto rig = withBells (22);
    rig.set (ids::processing_mode, mode);
    // Changes the gain of a single band by 1 dB in every block, with 22 bands in use.
    timeChange (state, rig, bandGainId (0), 2, 3);
}

void preparation (benchmark::State& state)
{
    Rig rig;

    // The same rig is prepared over and over, so nearly all iterations meet one that is already
    // prepared.
    for (auto _ : state)
        rig.prepare (sampleRate, blockSize);

    reportMilliseconds (state, noLimit);
}

void memory (benchmark::State& state)
{
    for (auto _ : state)
    {
        // Read before the rig is made. The rig of the previous iteration is gone by then, so each
        // difference covers one instance, and the last one is what gets reported.
        const auto before = heapMegabytesInUse();
        Rig rig;
        rig.prepare (sampleRate, blockSize);
        reportValue (state, heapMegabytesInUse() - before, "MB", 16.0);
    }
}

BENCHMARK (staticBells)->Name ("Path: 22 static bells");
// The empty case names do no harm, since `Name` replaces the whole name and tells the cases apart.
BENCHMARK_CAPTURE (dynamicBells, , BandCompModel::standard)->Name ("Path: 8 dynamic bells, all compressing");
BENCHMARK_CAPTURE (dynamicBells, , BandCompModel::fet)->Name ("Path: 8 dynamic bells, all compressing, FET");
BENCHMARK_CAPTURE (dynamicBells, , BandCompModel::opto)->Name ("Path: 8 dynamic bells, all compressing, Opto");
BENCHMARK_CAPTURE (dynamicBells, , BandCompModel::variMu)->Name ("Path: 8 dynamic bells, all compressing, Vari-Mu");
BENCHMARK (linearPhase)->Name ("Path: Linear Phase, 22 bands");
BENCHMARK (spectralBand)->Name ("Path: 1 spectral band, full range, cutting");
BENCHMARK (oversampledBells)->Name ("Path: 6 static bells at 8x");
BENCHMARK (factorChange)->Name ("Path: a block that changes between 4x and 8x, 22 bands");
BENCHMARK_CAPTURE (curveChange, , ProcessingMode::linearPhase)->Name ("Path: a block that redesigns Linear Phase");
BENCHMARK_CAPTURE (curveChange, , ProcessingMode::naturalPhase)->Name ("Path: a block that redesigns Natural Phase");
BENCHMARK (preparation)->Name ("Path: a repeated preparation");
BENCHMARK (memory)->Name ("Path: a new, prepared instance");
} // namespace
} // namespace brv::bench
