/*
 * Runs the registered benchmarks, prints a table of their figures and returns 1 if one failed or
 * went over its limit. The yardstick, a bank of plain filters, is timed in the same run as the
 * others. `FigureTable` collects the best runs as they come in and works out the figures only at
 * the end, when the yardstick's time is known. `main` therefore puts the yardstick into every
 * selection.
 */
#include "Figures.h"
#include "support/signals/TemporaryHome.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <cstdio>

namespace brv::bench
{
namespace
{
// Used both to register the yardstick and to find its row again, so the two cannot drift apart.
const std::string yardstickName = "Yardstick: 22 stereo float bells";

void yardstick (benchmark::State& state)
{
    using Filter = juce::dsp::IIR::Filter<float>;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    std::array<juce::dsp::ProcessorDuplicator<Filter, Coefficients>, 22> bells;

    for (std::size_t i = 0; i < bells.size(); ++i)
    {
        // Spreads the bells from 40 Hz to 40 * 1.32^21, about 13.6 kHz, which stays below half the
        // sample rate.
        const auto hz = 40.0f * std::pow (1.32f, static_cast<float> (i));
        // The last argument is a gain factor and not decibels: 1.4 is about +2.9 dB and 0.7 about
        // -3.1 dB.
        bells[i].state = Coefficients::makePeakFilter (sampleRate, hz, 1.0f, i % 2 == 0 ? 1.4f : 0.7f);
        bells[i].prepare ({ sampleRate, blockSize, 2 });
    }

    timeBlocks (state, noLimit,
                [&] (test::Buffer& buffer)
                {
                    juce::dsp::AudioBlock<float> block (buffer);

                    for (auto& bell : bells)
                        bell.process (juce::dsp::ProcessContextReplacing (block));
                });
}

BENCHMARK (yardstick)->Name (yardstickName);

/** Prints one row for each benchmark: its best repetition, since other work on the machine only ever adds time. */
class FigureTable final : public benchmark::BenchmarkReporter
{
public:
    bool allWithinLimits() const { return withinLimits; }

private:
    bool ReportContext (const Context&) override { return true; }

    // A failed benchmark is printed at once and stays out of `best`. Aggregates such as a mean or
    // median are passed over, and of the plain repetitions the one with the least time per
    // iteration is kept.
    void ReportRuns (const std::vector<Run>& runs) override
    {
        if (const auto& run = runs.front(); run.error_occurred)
        {
            std::printf ("%s FAILED: %s\n", name (run).c_str(), run.error_message.c_str());
            withinLimits = false;
        }
        else if (run.run_type == Run::RT_Iteration)
        {
            best.push_back (*std::ranges::min_element (runs, {}, seconds));
        }
    }

    void Finalize() override
    {
        const auto reference = std::ranges::find (best, yardstickName, name);
        // Seconds of work for each second of audio. If a block of 10.67 ms takes the yardstick
        // 0.107 ms, the load is 0.01; a benchmark that takes 0.032 ms for such a block has 0.003
        // and gets the figure 0.3.
        const auto yardstickLoad = seconds (*reference) / counter (*reference, "audioSeconds");
        std::printf ("%-60s %12s %10s\n", "case", "time", "figure");

        // The counters decide the kind of figure: a measured value goes first, then a ratio, and a
        // benchmark with neither shows its time.
        for (const auto& run : best)
        {
            if (run.counters.contains ("value"))
                print (run, counter (run, "value"), run.report_label);
            else if (run.counters.contains ("audioSeconds"))
                print (run, seconds (run) / counter (run, "audioSeconds") / yardstickLoad, "x yardstick");
            else
                print (run, 1000.0 * seconds (run), "ms");
        }
    }

    void print (const Run& run, double figure, const std::string& unit)
    {
        std::printf ("%-60s %9.3f ms %10.2f %-14s", name (run).c_str(), 1000.0 * seconds (run), figure, unit.c_str());

        // `noLimit` is 0, so such rows are printed without a verdict. A figure equal to its limit
        // still passes.
        if (const auto atMost = counter (run, "atMost"); atMost > noLimit)
        {
            std::printf (" at most %-6.3g %s", atMost, figure <= atMost ? "ok" : "OVER");
            withinLimits &= figure <= atMost;
        }

        std::printf ("\n");
    }

    static std::string name (const Run& run) { return run.run_name.function_name; }
    // The accumulated time covers all iterations of the run, hence the division.
    static double seconds (const Run& run) { return run.real_accumulated_time / static_cast<double> (run.iterations); }
    static double counter (const Run& run, const char* key) { return run.counters.at (key).value; }

    std::vector<Run> best;
    bool withinLimits = true;
};
} // namespace
} // namespace brv::bench

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    // Declared before the JUCE initialiser, so that it is in place when JUCE starts and is
    // destroyed after JUCE has shut down.
    const brv::test::TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI messageThread;

    brv::bench::FigureTable table;
    // `Initialize` has taken the library's own flags out of `argv`, so a remaining first argument
    // is the filter. `Path` gives `Yardstick|Path`, and no argument gives `Yardstick|.`, which
    // matches every name.
    benchmark::RunSpecifiedBenchmarks (&table, std::string ("Yardstick|") + (argc > 1 ? argv[1] : "."));
    return table.allWithinLimits() ? 0 : 1;
}
