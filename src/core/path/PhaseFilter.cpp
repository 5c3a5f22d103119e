/*
 * Runs the whole EQ curve as one FIR filter, chosen by the phase mode. Each block turns its active
 * bands into records, hands them to that filter and convolves in place; when the bands run
 * themselves, the signal passes unchanged.
 */
#include "core/path/PhaseFilter.h"

namespace brv
{
void PhaseFilter::prepare (double sampleRate)
{
    linearPhaseFir.prepare (sampleRate);
    naturalPhaseFir.prepare (sampleRate);
}

void PhaseFilter::reset()
{
    linearPhaseFir.reset();
    naturalPhaseFir.reset();
}

void PhaseFilter::process (juce::AudioBuffer<float>& buffer, const BlockSettings& block)
{
    if (block.bandsRun())
        return;

    std::array<EqBandRecord, maxBands> records;

    for (const auto& band : block.activeBands())
        records[band.index] = phaseModeRecord (band);

    auto& fir = firPhaseOf (block.mode) == FirPhase::linear ? linearPhaseFir : naturalPhaseFir;
    fir.setBands ({ records.data(), block.numBands });
    fir.convolve (buffer);
}

int PhaseFilter::latencySamples (const BlockSettings& block) const
{
    // Only linear phase reports a delay; every other mode counts as zero.
    return block.mode == ProcessingMode::linearPhase ? linearPhaseFir.latencySamples() : 0;
}
} // namespace brv
