/*
 * Measures how much processor time an open editor window costs while audio plays. A second thread
 * plays noise through the processor in real time, while this thread runs the message loop for a
 * fixed time. The audio thread's own processor time is subtracted from that of the process, and
 * the rest is set against the time for which frames were really painted.
 */
#include "Figures.h"
#include "core/BrimvaleAudioProcessor.h"
#include "support/signals/MessageLoop.h"
#include "support/ui/OpenEditor.h"
#include "ui/shell/UiSettings.h"

#include <ctime>
#include <thread>

namespace brv::bench
{
namespace
{
// These clocks count time spent on a processor, so a sleeping thread adds nothing.
double cpuSeconds (clockid_t clock)
{
    timespec time {};
    clock_gettime (clock, &time);
    return static_cast<double> (time.tv_sec) + 1e-9 * static_cast<double> (time.tv_nsec);
}

/** Plays swelling noise in real time, so that the spectrum, the meters and the dynamic bands all keep moving. */
void play (const std::stop_token& stop, juce::AudioProcessor& processor)
{
    const auto start = std::chrono::steady_clock::now();
    juce::MidiBuffer midi;

    for (int index = 0; ! stop.stop_requested(); ++index)
    {
        // The amplitude swings between 0.05 and 0.55, with one swell in about 63 blocks or 0.67 s.
        auto block = test::noise (0.3 + 0.25 * std::sin (0.1 * index), blockSize, 2, index + 1);
        processor.processBlock (block, midi);
        // Waits for a point counted from the start and not for a fixed pause, so that the time
        // spent on processing does not add up to a delay.
        std::this_thread::sleep_until (start + std::chrono::duration<double> (index * blockSeconds));
    }
}

struct FrameCounter final : juce::Component
{
    void paint (juce::Graphics&) override { ++frames; }

    int frames = 0;
};

/** The processor time of every thread but the audio thread, with a real window on the screen. */
void openWindow (benchmark::State& state, View view, float uiScale, double atMostPercent)
{
    const auto processor = std::make_unique<BrimvaleAudioProcessor>();
    auto& parameters = processor->parameters;

    for (int added = 0; added < 3; ++added)
        processor->addBand (Zone::mainEq);

    for (int band = 0; band < parameters.activeBands(); ++band)
    {
        parameters.set (bandGainId (band), band % 2 == 0 ? 4.0f : -5.0f);
        parameters.set (bandDynOnId (band), band < 2);
        parameters.set (bandThreshId (band), -45.0f);
    }

    parameters.set (ids::mgate_on, true);
    // The view and the scale are set before the editor is opened, so that it can start with them.
    processor->state.ui.lastView = view;
    processor->prepareToPlay (sampleRate, blockSize);
    writeUiScale (uiScale);

    const test::OpenEditor editor (*processor);
    FrameCounter counter;
    // One pixel in the centre is enough: it is painted whenever that spot of the window is
    // redrawn, and adds next to no work.
    counter.setBounds (editor.get().getLocalBounds().withSizeKeepingCentre (1, 1));
    editor.get().addAndMakeVisible (counter);
    editor.get().addToDesktop (0);

    // Declared after the processor and the editor, so that it is stopped and joined before they
    // are destroyed. It also has to be running whenever its clock is read.
    std::jthread audio (play, std::ref (*processor));
    clockid_t audioClock {};
    pthread_getcpuclockid (audio.native_handle(), &audioClock);
    const auto windowSeconds = [&] { return cpuSeconds (CLOCK_PROCESS_CPUTIME_ID) - cpuSeconds (audioClock); };

    constexpr int measuredMs = 2000, frameMs = 33;
    // Lets the window settle for a second. The clock is read and the frame count cleared only
    // afterwards.
    test::runMessagesFor (1000);
    const auto before = windowSeconds();
    counter.frames = 0;

    for (auto _ : state)
        test::runMessagesFor (measuredMs);

    // A busy machine drops frames, which must not make the window look cheap.
    const auto paintedSeconds = 0.001 * std::min (measuredMs, counter.frames * frameMs);
    // 60 frames count as 1.98 s and 30 frames as 0.99 s, so 0.2 s of processor time gives about 10
    // % or 20 %. Painting more often than every 33 ms does not count for more than the 2 s
    // measured.
    reportValue (state, 100.0 * (windowSeconds() - before) / paintedSeconds, "% of a core", atMostPercent);
}

BENCHMARK_CAPTURE (openWindow, , View::bands, 1.0f, 25.0)->Name ("Window: band view, audio playing")->Iterations (1);
BENCHMARK_CAPTURE (openWindow, , View::gate, 1.0f, 25.0)->Name ("Window: gate view, audio playing")->Iterations (1);
BENCHMARK_CAPTURE (openWindow, , View::bands, 1.5f, noLimit)->Name ("Window: band view at 150 %")->Iterations (1);
} // namespace
} // namespace brv::bench
