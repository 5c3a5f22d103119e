#include "core/state/PluginState.h"

#include "core/parameters/Parameters.h"
#include "core/state/FactoryPresets.h"
#include "core/state/KeptSettings.h"
#include "core/state/Migrations.h"
#include "core/state/StateChunk.h"
#include "core/state/StateTree.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
namespace
{
constexpr std::array bothSlots { ABSlot::a, ABSlot::b };

struct StartingZone
{
    int band;
    Zone zone;
};

/** A fresh processor has one band before the main EQ and one after it; all others start in the main EQ. */
constexpr std::array startingZones { StartingZone { 4, Zone::preEq }, StartingZone { 5, Zone::postEq } };

constexpr bool exists (ABSlot slot)
{
    return slot == ABSlot::a || slot == ABSlot::b;
}

ABSlot readSlot (const juce::ValueTree& tree, const juce::Identifier& key)
{
    return ABSlot { static_cast<int> (tree[key]) };
}

/** A tree keeps the number that it holds in place of one less than double's epsilon away, 1e-45 in place of 0 say.
    Passing through a value of another type writes the number exactly, and keeps the attribute in its place. */
void setValueExactly (juce::ValueTree& entry, float value)
{
    entry.setProperty (keys::value, {}, nullptr);
    entry.setProperty (keys::value, value, nullptr);
}

/** What each parameter takes when the tree is loaded. The framework reads a parameter from every child of the root
    that carries its ID, whatever its element type, one after another, so the last one counts; a child without a
    value, or no child at all, gives the default. */
std::vector<float> parameterValuesIn (const juce::ValueTree& tree, const Parameters& parameters)
{
    std::vector<float> values (numParameters, std::numeric_limits<float>::quiet_NaN());

    for (const auto& child : tree)
        if (const auto id = ParamId::fromText (child[keys::id]); id.isValid())
            values[static_cast<std::size_t> (id.index)] = child.hasProperty (keys::value)
                                                              ? static_cast<float> (child[keys::value])
                                                              : parameters.defaultValue (id);

    for (int index = 0; index < numParameters; ++index)
        if (auto& value = values[static_cast<std::size_t> (index)]; ! std::isfinite (value))
            value = parameters.defaultValue (ParamId { index });

    return values;
}

/** The framework leaves a loaded entry's text alone when the parameter already had the value that the text comes to
    once clamped, so a copy could keep an out-of-range number, a damaged text or the last load's text in place of the
    value that plays. Every entry of a parameter takes the value in force, and a parameter without one gets one. */
void writeValuesInForce (juce::ValueTree& tree, const Parameters& parameters)
{
    std::vector<bool> written (numParameters, false);

    for (auto entry : tree)
        if (const auto id = ParamId::fromText (entry[keys::id]); id.isValid())
        {
            setValueExactly (entry, parameters.get (id));
            written[static_cast<std::size_t> (id.index)] = true;
        }

    for (int index = 0; index < numParameters; ++index)
        if (! written[static_cast<std::size_t> (index)])
            tree.appendChild (
                { keys::param,
                  { { keys::id, ParamId { index }.text() }, { keys::value, parameters.get (ParamId { index }) } } },
                nullptr);
}

/** A slot taken from a chunk holds the texts that it came with. Each entry of a parameter takes the value that a
    recall would give it, as the parameter clamps and snaps it. */
void writeValuesOfARecall (juce::ValueTree& slot, const Parameters& parameters)
{
    const auto recalled = parameterValuesIn (slot, parameters);

    for (auto entry : slot)
        if (const auto id = ParamId::fromText (entry[keys::id]); id.isValid())
            setValueExactly (entry, parameters.legalValue (id, recalled[static_cast<std::size_t> (id.index)]));
}
} // namespace

PluginState::PluginState (juce::AudioProcessorValueTreeState& treeState, Parameters& parametersToUse)
    : apvts (treeState), parameters (parametersToUse)
{
    for (const auto& [band, zone] : startingZones)
        parameters.set (bandRoutingId (band), zone);

    defaultState = apvts.copyState();
}

void PluginState::save (juce::MemoryBlock& destination) const
{
    const juce::ScopedLock guard (lock);
    auto root = copyUserSettings();

    for (const auto slot : bothSlots)
        if (auto tree = getSlot (slot); tree.isValid())
            root.appendChild (tree.setProperty (keys::abSlotIndex, static_cast<int> (slot), nullptr), nullptr);

    root.setProperty (keys::currentABSlot, static_cast<int> (currentABSlot.load()), nullptr);

    // A correction counts only while the auto gain is on: the audio thread drops it once it is off, and a load takes
    // it only if it is on, so that a project saved before any audio has run loads as it was saved.
    if (autoGain.autoGainValid && parameters.isOn (ids::auto_gain))
        root.setProperty (keys::autoGainDb, autoGain.autoGainSavedDb.load(), nullptr);
    else
        root.removeProperty (keys::autoGainDb, nullptr);

    ui.writeTo (root);
    writeChunk (root, destination);
}

bool PluginState::load (const void* data, int sizeInBytes)
{
    auto root = readChunk (data, sizeInBytes, parameters);

    if (! root.isValid())
        return false;

    const juce::var autoGainDb = root[keys::autoGainDb];
    const auto slot = readSlot (root, keys::currentABSlot);
    const auto slots = takeSlotsFrom (root);
    migrate (root);

    return loadSettings (root, takeTicket(),
                         [&]
                         {
                             currentABSlot = exists (slot) ? slot : ABSlot::a;
                             ui.readFrom (root);

                             for (const auto& [slotTaken, tree] : slots)
                                 setSlot (slotTaken, tree);

                             // Only after the swap, or a block in between would take the correction for the old
                             // settings and drop it. A chunk without one leaves none to save: the one measured
                             // belongs to the settings that it replaced.
                             if (! autoGainDb.isVoid())
                                 restoreAutoGain (autoGainDb);
                             else
                                 autoGain.autoGainValid = false;
                         });
}

bool PluginState::applyFactoryPreset (int presetIndex, Ticket ticket)
{
    const auto preset = factoryPresetTree (presetIndex);

    if (! preset.isValid())
        return false;

    auto tree = copyDefaultState();

    for (const auto id : keptByPresets)
        setStateTreeParamValue (tree, id, parameters.get (id));

    for (const auto& entry : preset)
        setStateTreeParamValue (tree, entry[keys::id], entry[keys::value]);

    tree.copyPropertiesFrom (preset, nullptr);

    return loadSettings (tree, ticket,
                         [&]
                         {
                             ui.readViewFrom (preset);
                             ui.wowActive = false;
                         });
}

void PluginState::storeABSlot (ABSlot slot)
{
    const juce::ScopedLock guard (lock);
    setSlot (slot, copyUserSettings());
}

void PluginState::recallABSlot (ABSlot slot)
{
    if (const auto tree = getSlot (slot); tree.isValid())
        loadSettings (tree, takeTicket(), [&] { currentABSlot = slot; });
}

void PluginState::copyABSlot (ABSlot from, ABSlot to)
{
    const juce::ScopedLock guard (lock);

    if (const auto tree = getSlot (from); tree.isValid())
        setSlot (to, tree);
}

void PluginState::seedEmptySlots()
{
    const juce::ScopedLock guard (lock);

    for (const auto slot : bothSlots)
        if (! abSlots[static_cast<std::size_t> (slot)].isValid())
            storeABSlot (slot);
}

juce::ValueTree PluginState::getSlot (ABSlot slot) const
{
    const juce::ScopedLock guard (lock);
    return exists (slot) ? abSlots[static_cast<std::size_t> (slot)].createCopy() : juce::ValueTree {};
}

void PluginState::setSlot (ABSlot slot, const juce::ValueTree& tree)
{
    const juce::ScopedLock guard (lock);

    if (exists (slot))
        abSlots[static_cast<std::size_t> (slot)] = tree.createCopy();
}

juce::ValueTree PluginState::copyDefaultState() const
{
    return defaultState.createCopy();
}

juce::ValueTree PluginState::copyLiveState() const
{
    const juce::ScopedLock guard (lock);
    auto tree = apvts.copyState();
    writeValuesInForce (tree, parameters);
    return tree;
}

bool PluginState::replaceLiveState (const juce::ValueTree& wanted, Ticket ticket,
                                    const std::function<void()>& alongside)
{
    auto tree = wanted;
    auto ownTree = true;

    for (auto parametersSet = false;; parametersSet = true)
    {
        std::uint32_t swapsSeen = 0;

        {
            const juce::ScopedLock guard (lock);

            if (ownTree && isLater (newestTicket, ticket))
            {
                if (! parametersSet)
                    return false;

                // This one set parameters over the newer settings: put those back.
                tree = newestTree;
                ownTree = false;
            }

            swapsSeen = swaps;
        }

        setParametersFrom (tree, swapsSeen);

        const juce::ScopedLock guard (lock);

        // Another replacement swapped its tree in while these parameters were set, so some may hold its values.
        if (swaps != swapsSeen)
            continue;

        if (ownTree)
        {
            newestTicket = ticket;
            newestTree = tree;
        }

        swapIn (tree);

        if (ownTree && alongside)
            alongside();

        return ownTree;
    }
}

void PluginState::setParametersFrom (const juce::ValueTree& tree, std::uint32_t swapsSeen)
{
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    const auto hostHearsAtOnce = messages != nullptr && messages->isThisTheMessageThread();
    const auto wanted = parameterValuesIn (tree, parameters);
    const Parameters::ScopedRewrite rewrite (parameters);

    for (int index = 0; index < numParameters; ++index)
    {
        const ParamId id { index };

        // Exactly, unlike the framework, which keeps a value within a float's rounding of the one it would load, so
        // that a save loaded into a fresh instance gives the same values again.
        if (juce::exactlyEqual (parameters.legalValue (id, wanted[static_cast<std::size_t> (index)]),
                                parameters.get (id)))
            continue;

        if (hostHearsAtOnce)
            toldOnMessageThread = index;
        else if (toldOnMessageThread == index)
            continue;

        // Checked after the mark above, and a swap counts itself before it reads the values it keeps, so either
        // this stops or the swap finds the mark.
        if (swaps != swapsSeen)
            break;

        parameters.set (id, wanted[static_cast<std::size_t> (index)]);

        if (hostHearsAtOnce)
        {
            toldOnMessageThread = -1;
            ++setOnMessageThread;
        }
    }

    if (hostHearsAtOnce)
        toldOnMessageThread = -1;

    parameters.settleBetweenSteps();
}

void PluginState::swapIn (const juce::ValueTree& tree)
{
    ++swaps;
    auto settled = tree.createCopy();
    writeValuesInForce (settled, parameters);

    const Parameters::ScopedRewrite rewrite (parameters);
    apvts.replaceState (settled);
}

juce::var PluginState::getProperty (const juce::Identifier& key) const
{
    const juce::ScopedLock guard (lock);
    return apvts.state[key];
}

void PluginState::setProperty (const juce::Identifier& key, const juce::var& value)
{
    const juce::ScopedLock guard (lock);
    apvts.state.setProperty (key, value, nullptr);
}

juce::ValueTree PluginState::copyUserSettings() const
{
    auto tree = copyLiveState();

    if (temporaryEdits != nullptr)
        temporaryEdits->revertEditsIn (tree);

    return tree;
}

bool PluginState::loadSettings (const juce::ValueTree& tree, Ticket ticket, const std::function<void()>& alongside)
{
    return replaceLiveState (tree, ticket,
                             [&]
                             {
                                 if (temporaryEdits != nullptr)
                                     temporaryEdits->forgetEdits();

                                 alongside();
                                 ui.leaveHiddenFafoTab();
                                 ++stateChangeCounter;
                             });
}

std::vector<std::pair<ABSlot, juce::ValueTree>> PluginState::takeSlotsFrom (juce::ValueTree& root) const
{
    std::vector<std::pair<ABSlot, juce::ValueTree>> slots;

    for (int i = 0; i < root.getNumChildren();)
    {
        auto child = root.getChild (i);

        if (! child.hasProperty (keys::abSlotIndex))
        {
            ++i;
            continue;
        }

        const auto slot = readSlot (child, keys::abSlotIndex);
        root.removeChild (i, nullptr);
        child.removeProperty (keys::abSlotIndex, nullptr);
        migrate (child);
        writeValuesOfARecall (child, parameters);

        // Once recalled, a tree of another type would be saved as a chunk that no longer loads.
        if (child.hasType (keys::root) && exists (slot))
            slots.emplace_back (slot, child);
    }

    return slots;
}

void PluginState::restoreAutoGain (float correctionDb)
{
    correctionDb = AutoGainMemory::limited (correctionDb);

    // A project that is saved again before any audio has run must keep its correction too.
    autoGain.autoGainSavedDb = correctionDb;
    autoGain.autoGainValid = parameters.isOn (ids::auto_gain);

    autoGain.autoGainRestoreDb = correctionDb;
    autoGain.autoGainRestorePending = true;
}
} // namespace brv
