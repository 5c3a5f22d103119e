#pragma once

#include "core/state/AutoGainMemory.h"
#include "core/state/UiState.h"

#include <functional>
#include <vector>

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

    Hosts save and load on any thread, so each operation holds `lock` while it reads or swaps the trees. The host
    hears of a parameter change at once when it is made on the message thread, and a host may hold a lock of its own
    while it calls in and take it again in that callback; so no parameter changes while `lock` is held. A replacement
    first sets the parameters, with the lock free, and then swaps in a tree that holds the values already in force.
    The audio thread never takes the lock. */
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

    /** The order in which replacements of the live tree were asked for. When two overlap, the one asked for later
        wins, whichever thread finishes first. Wraps round; compare with isLater(). */
    using Ticket = std::uint32_t;

    static constexpr bool isLater (Ticket a, Ticket b) { return static_cast<std::int32_t> (a - b) > 0; }

    /** Any thread, the audio thread included. */
    Ticket takeTicket() noexcept { return tickets.fetch_add (1) + 1; }

    /** Counts the parameters that replacements have set on the message thread, so that a caller waiting for one can
        tell a slow replacement from one that the host holds up. */
    std::uint32_t messageThreadProgress() const noexcept { return setOnMessageThread; }

    /** Gives bands 4 and 5 their starting zones, and keeps the result as the default state. */
    PluginState (juce::AudioProcessorValueTreeState&, Parameters&);

    void save (juce::MemoryBlock& destination) const;

    /** A broken chunk changes nothing and gives false, as does a chunk that a later replacement overtook. */
    bool load (const void* data, int sizeInBytes);

    /** An index that names no preset changes nothing and gives false, as does a preset that a replacement asked for
        after `ticket` overtook. */
    bool applyFactoryPreset (int presetIndex, Ticket ticket);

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

    /** Adopts the tree, with none of the consequences of a load: for putting back a copy of the live state.
        `alongside` runs under the lock just after the swap. Gives false, changing nothing of its own, when a
        replacement asked for later has already taken place. Must not be called with `lock` held. */
    bool replaceLiveState (const juce::ValueTree&, Ticket, const std::function<void()>& alongside = {});
    bool replaceLiveState (const juce::ValueTree& tree, const std::function<void()>& alongside = {})
    {
        return replaceLiveState (tree, takeTicket(), alongside);
    }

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

private:
    juce::ValueTree copyUserSettings() const;

    /** A replacement with the consequences of a load: temporary edits are forgotten and the editor is told. */
    bool loadSettings (const juce::ValueTree&, Ticket, const std::function<void()>& alongside);

    /** Sets every parameter to its value in the tree, stopping as soon as another replacement has swapped its tree
        in after `swapsSeen`. */
    void setParametersFrom (const juce::ValueTree&, std::uint32_t swapsSeen);

    /** Swaps in a copy of the tree that holds every parameter's value in force, so that the swap changes none. */
    void swapIn (const juce::ValueTree&);

    /** Removes the slot children from the root and gives those that a slot can hold. */
    std::vector<std::pair<ABSlot, juce::ValueTree>> takeSlotsFrom (juce::ValueTree& root) const;

    void restoreAutoGain (float correctionDb);

    juce::AudioProcessorValueTreeState& apvts;
    Parameters& parameters;
    juce::ValueTree defaultState;
    std::array<juce::ValueTree, 2> abSlots;

    std::atomic<Ticket> tickets { 0 };
    /** Counts the swaps; each one takes place before the values it keeps are read. */
    std::atomic<std::uint32_t> swaps { 0 };
    /** The latest replacement to be swapped in, and its tree as it was asked for. Guarded by `lock`. */
    Ticket newestTicket = 0;
    juce::ValueTree newestTree;
    /** The parameter that the message thread is telling the host of, -1 for none. The host may hold it there for as
        long as it holds a lock of its own, so no other thread may set that parameter meanwhile: it would wait. */
    std::atomic<int> toldOnMessageThread { -1 };
    std::atomic<std::uint32_t> setOnMessageThread { 0 };
};
} // namespace brv
