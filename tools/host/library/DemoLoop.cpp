/*
 * Synthesises a stereo loop of drums, bass and a sung line. makeDemoLoop lets a Band sum the parts
 * into one buffer, then scales the result to a fixed peak. Each sound is a function of time in
 * seconds that Band::add calls sample by sample, fades, pans and mixes in. Many of these functions
 * carry filter or oscillator state, so they must be called in time order. Noise comes from one
 * seeded generator, so changing the order of the parts changes the sound.
 */
#include "DemoLoop.h"

namespace brv::host
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr double beatSeconds = 60.0 / 96.0;
constexpr int beatsPerBar = 4, numBars = 8;
// 32 beats of 0.625 s make 20 s, or 960,000 samples. A beat is exactly 30,000 samples, so the seam
// falls on the beat.
constexpr auto loopSamples = static_cast<int> (numBars * beatsPerBar * beatSeconds * sampleRate);
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr float peakDb = -6.0f;

using Formants = std::array<double, 3>;
// Centre frequencies in Hz of the three bands that shape each vowel in sing.
constexpr Formants ah { 800, 1200, 2850 }, eh { 560, 1900, 2750 }, ee { 370, 2300, 3050 }, oh { 480, 850, 2800 };

struct SungNote
{
    // Both in beats, with the start counted from zero at the top of the loop.
    double beat, beats;
    int pitch;
    Formants vowel;
    bool startsWithS = false;
};

// A minor, F, C and G, twice over.
constexpr int bassRoots[] { 33, 29, 36, 31 };

// clang-format off
constexpr SungNote melody[] {
    { 0.5, 0.5, 57, oh, true }, { 1, 0.5, 60, eh },  { 1.5, 1.5, 64, ah },  { 3, 1, 62, ee },
    { 4, 1.5, 60, oh, true },   { 5.5, 1.5, 57, ah },
    { 8.5, 0.5, 60, eh, true }, { 9, 0.5, 64, ee },  { 9.5, 1.5, 67, ah },  { 11, 1, 64, oh },  { 12, 3, 62, ah },
    { 16.5, 0.5, 64, ee, true }, { 17, 0.5, 67, oh }, { 17.5, 1.5, 69, ah }, { 19, 1, 67, eh },
    { 20, 1.5, 65, oh, true },  { 21.5, 0.5, 64, ee }, { 22, 1.5, 60, ah },
    { 24, 1.5, 64, eh, true },  { 25.5, 0.5, 62, oh }, { 26, 2, 60, ah },   { 28, 1, 62, ee },  { 29, 2, 59, oh },
};
// clang-format on

double decay (double t, double seconds)
{
    // Falls to 1/e, about 37%, after the given seconds.
    return std::exp (-t / seconds);
}

// Takes MIDI note numbers, where 69 is 440 Hz and 12 steps double it: 33 gives 55 Hz. Fractions
// are allowed, which the scoop and vibrato of the voice need.
double pitchToHz (double pitch)
{
    return 440.0 * std::exp2 ((pitch - 69.0) / 12.0);
}

/** A sawtooth whose jump is rounded over two samples, which keeps its aliasing low. */
struct Saw
{
    float next (double hz)
    {
        const auto step = hz / sampleRate;
        phase = std::fmod (phase + step, 1.0);
        // Only the samples within one step of the jump are changed. With a step of 0.1 and a phase
        // of 0.05, `after` is 0.5 and the raw -0.9 becomes -0.65. A frequency of zero would divide
        // by zero.
        const auto after = std::max (1.0 - phase / step, 0.0), before = std::max (1.0 - (1.0 - phase) / step, 0.0);
        return static_cast<float> (2.0 * phase - 1.0 + after * after - before * before);
    }

    double phase = 0.5;
};

struct Filter : juce::SingleThreadedIIRFilter
{
    // Left implicit so that JUCE's coefficients turn into a Filter on assignment or return.
    Filter (const juce::IIRCoefficients& design) { setCoefficients (design); }
    float operator() (float sample) { return processSingleSampleRaw (sample); }
};

Filter bandPass (double hz, double q)
{
    return juce::IIRCoefficients::makeBandPass (sampleRate, hz, q);
}

class Band
{
public:
    // A new AudioBuffer holds undefined samples, and add only sums into it.
    Band() { mix.clear(); }

    void playDrums (int bar)
    {
        const double start = bar * beatsPerBar;

        for (const auto beat : { 0.0, bar % 2 == 0 ? 2.0 : 1.75, 2.5 })
            kick (start + beat);

        for (const auto beat : { 1.0, 3.0 })
            snare (start + beat, 1.0);

        // A soft extra stroke leads out of bars 3 and 7, counted from zero.
        if (bar % 4 == 3)
            snare (start + 3.75, 0.45);

        for (int eighth = 0; eighth < 8; ++eighth)
            hiHat (start + eighth / 2.0, eighth % 2 == 0 ? 1.0 : 0.6, eighth == 7 && bar % 2 == 1 ? 0.12 : 0.025);
    }

    void playBass (int bar)
    {
        // Start and length in beats, then semitones above the root: 7 is a fifth, 12 an octave.
        for (const auto& [beat, beats, interval] :
             { std::tuple { 0.0, 1.4, 0 }, { 1.5, 0.9, 0 }, { 2.5, 0.45, 0 }, { 3.0, 0.45, 7 }, { 3.5, 0.45, 12 } })
        {
            const auto hz = pitchToHz (bassRoots[bar % 4] + interval);
            // The cutoff follows the pitch, so low and high notes keep a similar tone.
            Filter tone = juce::IIRCoefficients::makeLowPass (sampleRate, 7.0 * hz, 1.2);
            Saw saw;
            add (bar * beatsPerBar + beat, beats * beatSeconds, 0.0,
                 [&] (double t) { return tone (saw.next (hz)) * (0.16 + 0.16 * decay (t, 0.25)); });
        }
    }

    void sing (const SungNote& note)
    {
        const auto seconds = note.beats * beatSeconds;
        auto first = bandPass (note.vowel[0], 4.0), second = bandPass (note.vowel[1], 8.0),
             third = bandPass (note.vowel[2], 10.0);
        Saw cords;

        // Holds the oscillator and filters by reference. The echoes below run it again from the
        // state the previous pass left, with fresh noise.
        const auto voice = [&] (double t)
        {
            // Starts 0.7 semitones flat and slides up to the note.
            const auto scoop = -0.7 * decay (t, 0.04);
            const auto vibrato = 0.25 * std::min (t / 0.7, 1.0) * std::sin (twoPi * 5.4 * t);
            const auto source = cords.next (pitchToHz (note.pitch + scoop + vibrato)) + 0.06f * noise();
            // Zero at both ends of the note, since decay (0) is 1.
            const auto swell = (1.0 - decay (t, 0.025)) * (1.0 - decay (seconds - t, 0.03));
            return 0.55 * swell * (first (source) + second (source) + 1.5 * third (source));
        };

        // A dotted-eighth echo on one side and a crotchet on the other give the loop some width.
        add (note.beat, seconds, 0.0, voice);
        add (note.beat + 0.75, seconds, -0.9, [&] (double t) { return 0.14 * voice (t); });
        add (note.beat + 1.0, seconds, 0.9, [&] (double t) { return 0.12 * voice (t); });

        if (note.startsWithS)
        {
            constexpr double hissSeconds = 0.12;
            auto teeth = bandPass (7000.0, 2.0);
            // The hiss starts 0.096 s, or 0.154 beats, ahead of the note and overlaps its first
            // 0.024 s. A note with an S must not start earlier than that, or the index in add
            // would go negative.
            add (note.beat - 0.8 * hissSeconds / beatSeconds, hissSeconds, 0.0,
                 [&] (double t) { return 0.25 * teeth (noise()) * std::sin (twoPi * t / (2.0 * hissSeconds)); });
        }
    }

    juce::AudioBuffer<float> mix { 2, loopSamples };

private:
    void kick (double beat)
    {
        // The sine's phase is written in cycles, so its slope is the pitch: 52 + 2.2 / 0.018,
        // about 174 Hz, falling to 52 Hz.
        add (beat, 0.4, 0.0,
             [] (double t)
             { return 0.6 * decay (t, 0.09) * std::sin (twoPi * (52.0 * t + 2.2 * (1.0 - decay (t, 0.018)))); });
    }

    void snare (double beat, double force)
    {
        auto wires = bandPass (3500.0, 0.4);
        add (beat, 0.35, -0.1,
             [&] (double t) {
                 return force
                        * (0.35 * decay (t, 0.04) * std::sin (twoPi * 190.0 * t)
                           + 0.5 * decay (t, 0.06) * wires (noise()));
             });
    }

    void hiHat (double beat, double force, double ringSeconds)
    {
        auto metal = bandPass (10000.0, 1.0);
        // After five time constants the ring is below 1%, so little is cut off.
        add (beat, 5.0 * ringSeconds, 0.45,
             [&] (double t) { return 0.22 * force * decay (t, ringSeconds) * metal (noise()); });
    }

    /** Mixes in `sampleAt (seconds)` with ends that do not click. What passes the loop's end wraps to its start. */
    template <typename Sound>
    void add (double beat, double seconds, double pan, Sound&& sampleAt)
    {
        constexpr double fadeInSeconds = 0.0005, fadeOutSeconds = 0.015;
        const auto start = juce::roundToInt (beat * beatSeconds * sampleRate);

        for (int i = 0; i < seconds * sampleRate; ++i)
        {
            const auto t = i / sampleRate;
            const auto sample = sampleAt (t) * std::min ({ t / fadeInSeconds, (seconds - t) / fadeOutSeconds, 1.0 });
            // The last hi-hat starts at beat 31.5 and lasts 28,800 samples. The loop has 15,000
            // left, so the other 13,800 land at its start.
            const auto index = (start + i) % mix.getNumSamples();
            // The squares of both gains add up to 2 at any pan from -1 to 1, which keeps the power
            // even. Beyond that range a root would be of a negative number.
            mix.addSample (0, index, static_cast<float> (sample * std::sqrt (1.0 - pan)));
            mix.addSample (1, index, static_cast<float> (sample * std::sqrt (1.0 + pan)));
        }
    }

    float noise() { return 2.0f * random.nextFloat() - 1.0f; }

    // The fixed seed makes each run produce the same loop.
    juce::Random random { 1 };
};
} // namespace

Clip makeDemoLoop()
{
    Band band;

    for (int bar = 0; bar < numBars; ++bar)
    {
        band.playDrums (bar);
        band.playBass (bar);
    }

    for (const auto& note : melody)
        band.sing (note);

    // Scaling waits until all parts are in, as the peak of the sum is not known before. One gain
    // for both channels keeps the stereo balance.
    band.mix.applyGain (juce::Decibels::decibelsToGain (peakDb) / band.mix.getMagnitude (0, band.mix.getNumSamples()));
    return { std::move (band.mix), sampleRate };
}
} // namespace brv::host
