#pragma once

#include "core/state/AutoGainMemory.h"
#include "core/state/UiState.h"

namespace juce
{
class AudioProcessorValueTreeState;
}

namespace brv
{
class Parameters;

enum class ABSlot
{
    a = 0,
    b = 1
};

constexpr ABSlot otherSlot (ABSlot slot)
{
    return slot == ABSlot::a ? ABSlot::b : ABSlot::a;
}

/** Everything that a project keeps: the live parameter tree, the two A/B slots and the editor's state, with the
    operations that save and replace them. The live tree is touched nowhere else.

    Hosts save and load on any thread, so each operation holds `lock`. The audio thread never takes it. Nor may a
    parameter listener: a load holds the lock while it waits to notify that parameter's listeners. */
class PluginState
{
public:
    /** Something that changes parameters only for a while, as a calibration does. Called with the lock held. */
    struct TemporaryEdits
    {
        virtual ~TemporaryEdits() = default;

        /** Other settings are about to be loaded, so nothing must be put back later. */
        virtual void forgetEdits() = 0;

        /** The settings are being kept in the chunk or in a slot. Puts the user's own values back into that copy. */
        virtual void revertEditsIn (juce::ValueTree& copy) const = 0;
    };

    /** Gives bands 4 and 5 their starting zones, and keeps the result as the default state. */
    PluginState (juce::AudioProcessorValueTreeState&, Parameters&);

    void save (juce::MemoryBlock& destination) const;

    /** A broken chunk changes nothing and gives false. */
    bool load (const void* data, int sizeInBytes);

    /** An index that names no preset changes nothing and gives false. */
    bool applyFactoryPreset (int presetIndex);

    void storeABSlot (ABSlot);
    void recallABSlot (ABSlot);
    void copyABSlot (ABSlot from, ABSlot to);
    void seedEmptySlots();

    /** The slot's contents, copied both ways. An empty slot is an invalid tree. */
    juce::ValueTree getSlot (ABSlot) const;
    void setSlot (ABSlot, const juce::ValueTree&);

    juce::ValueTree copyDefaultState() const;

    /** The live tree as it stands, temporary edits included. */
    juce::ValueTree copyLiveState() const;

    /** Adopts the tree, with none of the consequences of a load: for putting back a copy of the live state. */
    void replaceLiveState (const juce::ValueTree&);

    /** Properties of the live tree's root, which travel with the parameters. Message thread. */
    juce::var getProperty (const juce::Identifier&) const;
    void setProperty (const juce::Identifier&, const juce::var&);

    juce::CriticalSection lock;
    TemporaryEdits* temporaryEdits = nullptr;

    UiState ui;
    AutoGainMemory autoGain;
    std::atomic<ABSlot> currentABSlot { ABSlot::a };

    /** Counts the state loads, presets and A/B recalls. */
    std::atomic<int> stateChangeCounter { 0 };

    /** Counts every replacement of the live tree, however it came, so that a program change waiting to load can
        tell that newer settings have overtaken it. */
    std::uint32_t replacementCount() const { return replacements; }

private:
    juce::ValueTree copyUserSettings() const;
    void loadSettings (const juce::ValueTree&);
    void takeSlotsFrom (juce::ValueTree& root);
    void restoreAutoGain (float correctionDb);

    juce::AudioProcessorValueTreeState& apvts;
    Parameters& parameters;
    juce::ValueTree defaultState;
    std::array<juce::ValueTree, 2> abSlots;
    std::atomic<std::uint32_t> replacements { 0 };
};
} // namespace brv
