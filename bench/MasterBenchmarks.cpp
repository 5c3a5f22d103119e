/*
 * Times the master modules, the input harmonics and the two meters one at a time against the
 * yardstick. Most cases only choose settings and pass them to `timeModule`, which prepares a
 * module and has `timeBlocks` run it on noise. The meters call `timeBlocks` themselves, as they
 * take no settings. `newChain` instead times making and preparing the six master modules, in
 * milliseconds.
 */
#include "Figures.h"

#include "dsp/input/InputHarmonics.h"
#include "dsp/master/MasterClipper.h"
#include "dsp/master/MasterCompressor.h"
#include "dsp/master/MasterHarmonics.h"
#include "dsp/master/MasterLimiter.h"
#include "dsp/master/StereoSpace.h"
#include "dsp/master/TapeMachine.h"
#include "dsp/metering/LoudnessMeter.h"
#include "dsp/metering/TruePeakMeter.h"

namespace brv::bench
{
namespace
{
/** Sets the module before every block, as its owners do. */
template <typename Module>
void timeModule (benchmark::State& state, const typename Module::Settings& settings, double atMost = noLimit)
{
    Module module;

    // The clipper is prepared with the block size, the others with the sample rate. Both are
    // numbers, so a mix-up could compile unnoticed; a new module must be put in the right branch.
    if constexpr (std::is_same_v<Module, MasterClipper>)
        module.prepare (blockSize);
    else
        module.prepare (sampleRate);

    timeBlocks (state, atMost,
                [&] (test::Buffer& block)
                {
                    // Inside the timed call, so the figure includes what it costs to hand over
                    // settings that have not changed.
                    module.setParameters (settings);

                    // `if constexpr` compiles just the branch for this module, so a type needs
                    // only the method that is called on it.
                    if constexpr (std::is_same_v<Module, StereoSpace>)
                        module.processBuffer (block);
                    else
                        module.process (block);
                });
}

// The model is a template argument, so each model becomes a function of its own that can be
// registered below with the same settings.
template <CompressorModel model>
void compressor (benchmark::State& state)
{
    timeModule<MasterCompressor> (
        state, { .enabled = true, .model = model, .thresholdDepthDb = 30.0f, .lowDb = 12.0f, .highDb = -24.0f });
}

void limiter (benchmark::State& state)
{
    // The one module timed here with a limit: five times the yardstick's load for the same audio.
    timeModule<MasterLimiter> (state, { true, -1.0f, -20.0f }, 5.0);
}

void clipper (benchmark::State& state)
{
    timeModule<MasterClipper> (state, { true, -14.0f });
}

void harmonics (benchmark::State& state)
{
    timeModule<MasterHarmonics> (state, { true, { 0.5f }, { 0.5f } });
}

void space (benchmark::State& state)
{
    timeModule<StereoSpace> (state, { true, 150.0f, 150.0f, 50.0f });
}

void tape (benchmark::State& state)
{
    timeModule<TapeMachine> (state, { true, 12.0f });
}

void inputHarmonics (benchmark::State& state)
{
    InputHarmonics::Settings settings { .enabled = true };

    // Gives every stage some drive, so that the figure covers all of them at work.
    for (auto& stage : settings.stages)
        stage.drive = 0.5f;

    timeModule<InputHarmonics> (state, settings);
}

void loudness (benchmark::State& state)
{
    LoudnessMeter meter;
    meter.prepare (sampleRate);
    // The limit of 0.3 allows the meter less than a third of the yardstick's load.
    timeBlocks (state, 0.3,
                [&] (test::Buffer& block) { meter.process (block.getArrayOfReadPointers(), 2, blockSize); });
}

void truePeak (benchmark::State& state)
{
    TruePeakMeter meter;
    timeBlocks (state, noLimit, [&] (test::Buffer& block) { meter.process (block); });
}

/** What the assistant pays before each render. */
void newChain (benchmark::State& state)
{
    for (auto _ : state)
    {
        // Kept out of the tuple because its `prepare` takes the block size, while the fold below
        // passes the sample rate to each module. All six are made and destroyed within the
        // iteration, so the time includes both.
        MasterClipper newClipper;
        std::tuple<StereoSpace, MasterHarmonics, MasterCompressor, TapeMachine, MasterLimiter> others;

        newClipper.prepare (blockSize);
        std::apply ([] (auto&... module) { (module.prepare (sampleRate), ...); }, others);
        // Keeps the compiler from dropping work whose result nobody reads.
        benchmark::DoNotOptimize (others);
    }

    reportMilliseconds (state, noLimit);
}

// The command-line filter is matched against these names: `Master` picks the modules of the master
// chain and `Meter` the two meters.
BENCHMARK (limiter)->Name ("Master: limiter, limiting");
BENCHMARK (compressor<CompressorModel::dual>)->Name ("Master: compressor, Dual");
BENCHMARK (compressor<CompressorModel::fet>)->Name ("Master: compressor, FET");
BENCHMARK (compressor<CompressorModel::opto>)->Name ("Master: compressor, Opto");
BENCHMARK (compressor<CompressorModel::vca>)->Name ("Master: compressor, VCA");
BENCHMARK (compressor<CompressorModel::variMu>)->Name ("Master: compressor, Vari-Mu");
BENCHMARK (clipper)->Name ("Master: clipper, clipping");
BENCHMARK (harmonics)->Name ("Master: harmonics, both voices");
BENCHMARK (space)->Name ("Master: stereo space");
BENCHMARK (tape)->Name ("Master: tape");
BENCHMARK (newChain)->Name ("Master: making and preparing all six modules");
BENCHMARK (loudness)->Name ("Meter: loudness");
BENCHMARK (truePeak)->Name ("Meter: true peak");
BENCHMARK (inputHarmonics)->Name ("Input harmonics, four stages");
} // namespace
} // namespace brv::bench
