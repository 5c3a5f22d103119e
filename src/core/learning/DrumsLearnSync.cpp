/*
 * Copies three properties of the state tree into atomics whenever one of them changes or the whole
 * tree is swapped. Both callbacks lead to syncFromTree(), which reads all three again, with limits
 * and fallbacks for bad input.
 */
#include "core/learning/DrumsLearnSync.h"

#include "core/state/StateTree.h"
#include "dsp/input/DrumHit.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
namespace
{
constexpr float unlearnedNoteHz = 100.0f;

/** A loaded project may hold any number here, or none: "nan" counts as missing. */
float readWithin (const juce::ValueTree& tree, const juce::Identifier& key, float fallback, double low, double high)
{
    // NaN is tested first, because std::clamp would let it through.
    const double stored = tree.getProperty (key, fallback);
    return static_cast<float> (std::isnan (stored) ? fallback : std::clamp (stored, low, high));
}

float readDb (const juce::ValueTree& tree, const juce::Identifier& key, float fallback)
{
    return readWithin (tree, key, fallback, noDrumDb, -noDrumDb);
}
} // namespace

DrumsLearnSync::DrumsLearnSync (juce::ValueTree& liveState) : tree (liveState)
{
    syncFromTree();
    tree.addListener (this);
}

DrumsLearnSync::~DrumsLearnSync()
{
    tree.removeListener (this);
}

void DrumsLearnSync::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    if (key == keys::drumsLearnDb || key == keys::drumsNoteHz || key == keys::drumsPeakDb)
        syncFromTree();
}

void DrumsLearnSync::valueTreeRedirected (juce::ValueTree&)
{
    // Assigning another tree to liveState sends no property changes, only this call. That is why
    // the class keeps a reference: a copy would not be redirected along with it.
    syncFromTree();
}

void DrumsLearnSync::syncFromTree()
{
    drumTriggerGain = juce::Decibels::decibelsToGain (readDb (tree, keys::drumsLearnDb, noDrumDb));
    drumNoteHz = readWithin (tree, keys::drumsNoteHz, unlearnedNoteHz, lowestDrumNoteHz, highestDrumNoteHz);
    drumPeakDb = readDb (tree, keys::drumsPeakDb, 0.0f);
}
} // namespace brv
