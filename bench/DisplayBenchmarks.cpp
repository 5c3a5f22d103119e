/*
 * Times how long the equaliser display takes to paint one full frame in software. It sets up a
 * processor with seven bands, feeds it noise so that there is a spectrum to show, and then paints
 * the display into an image again and again. Scale, gate view and limit come from the
 * registrations at the end.
 */
#include "Figures.h"
#include "core/BrimvaleAudioProcessor.h"
#include "ui/eq/EQDisplay.h"

namespace brv::bench
{
namespace
{
/** Noise gives the spectrum its most jagged line, which is the dearest to draw. */
void paintDisplay (benchmark::State& state, float scale, bool gateView, double atMostMs)
{
    const auto processor = std::make_unique<BrimvaleAudioProcessor>();
    auto& parameters = processor->parameters;
    parameters.set (ids::active_bands, 7);
    parameters.set (ids::mgate_on, gateView);

    for (int band = 0; band < 7; ++band)
    {
        parameters.set (bandRoutingId (band), Zone::mainEq);
        parameters.set (bandGainId (band), band % 2 == 0 ? 5.0f : -4.0f);
        parameters.set (bandDynOnId (band), band == 1 || band == 2);
        parameters.set (bandThreshId (band), -50.0f);
    }

    juce::MidiBuffer midi;
    processor->editorOpen = true;
    processor->prepareToPlay (sampleRate, blockSize);
    // Plays 256 blocks of 512 samples, about 2.7 s of audio, before the display is made and
    // outside the timing.
    test::inBlocks (test::noise (0.25, 256 * blockSize), blockSize,
                    [&] (test::Buffer& block) { processor->processBlock (block, midi); });

    EQDisplay display (*processor);
    display.setSize (944, 480);
    display.setGateView (gateView);

    // The image grows with the scale: 944 x 480 becomes 1416 x 720 at 1.5. The transform in the
    // loop enlarges the drawing to match.
    const auto pixels = display.getLocalBounds() * scale;
    // A software image keeps the drawing on this thread, so that the timed call contains all of
    // it.
    juce::Image frame (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (scale));
        display.paintEntireComponent (g, true);
    }

    reportMilliseconds (state, atMostMs);
}

BENCHMARK_CAPTURE (paintDisplay, eq, 1.0f, false, 6.0)->Name ("Display paint: spectrum, 7 bands, 2 dynamic");
BENCHMARK_CAPTURE (paintDisplay, large, 1.5f, false, noLimit)->Name ("Display paint: the same at 150 %");
BENCHMARK_CAPTURE (paintDisplay, gate, 1.0f, true, noLimit)->Name ("Display paint: gate view");
} // namespace
} // namespace brv::bench
