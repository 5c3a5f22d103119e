#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

namespace brv
{
/** Mirrors the learned drum, which lives in three properties of the state tree, in values that any thread may read.
    It follows both learning and every replacement of the tree, on whichever thread makes the change. */
class DrumsLearnSync final : private juce::ValueTree::Listener
{
public:
    explicit DrumsLearnSync (juce::ValueTree& liveState);
    ~DrumsLearnSync() override;

    /** The linear level of the drum's note, 0 while no drum has been learned. */
    std::atomic<float> drumTriggerGain;
    std::atomic<float> drumNoteHz;
    std::atomic<float> drumPeakDb;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeRedirected (juce::ValueTree&) override;
    void syncFromTree();

    juce::ValueTree& tree;
};
} // namespace brv
