/*
 * Moves the editor's view, tab and WOW settings between memory and properties of a state tree's
 * root. One list pairs each saved WOW setting with its key, and writing, reading and the key test
 * all walk it, so they can't drift apart. The saved settings are copied as a whole under a lock,
 * while the other values are separate atomics.
 */
#include "core/state/UiState.h"

namespace brv
{
namespace
{
const juce::Identifier lastViewKey { "lastView" }, lastFafoTabKey { "lastFafoTab" }, wowActiveKey { "wowActive" };

void forEachKey (WowSavedSettings& wow, auto&& visit)
{
    visit ("wowSaved_warmth", wow.warmth);
    visit ("wowSaved_edge", wow.edge);
    visit ("wowSaved_wThd", wow.wThd);
    visit ("wowSaved_eThd", wow.eThd);
    visit ("wowSaved_balance", wow.balance);
    visit ("wowSaved_wFilt", wow.wFilt);
    visit ("wowSaved_eFilt", wow.eFilt);
    visit ("wowSaved_wMS", wow.wMS);
    visit ("wowSaved_eMS", wow.eMS);
    visit ("wowSaved_on", wow.on);
    visit ("wowSaved_hard", wow.hard);
}

FafoTab reachable (FafoTab tab)
{
    // A stored 2 (master) or a number outside the enum becomes pre; 1 stays post.
    return tab == FafoTab::post ? tab : FafoTab::pre;
}
} // namespace

bool UiState::isOwnKey (const juce::Identifier& key)
{
    auto isWowKey = false;
    // A throwaway for the visitor, which looks only at the names.
    WowSavedSettings wow;
    forEachKey (wow, [&] (const char* name, auto&) { isWowKey = isWowKey || key.toString() == name; });
    return isWowKey || key == lastViewKey || key == lastFafoTabKey || key == wowActiveKey;
}

WowSavedSettings UiState::getWowSaved() const
{
    const std::scoped_lock lock (wowSavedLock);
    return wowSaved;
}

void UiState::setWowSaved (const WowSavedSettings& settings)
{
    const std::scoped_lock lock (wowSavedLock);
    wowSaved = settings;
}

void UiState::writeTo (juce::ValueTree& root) const
{
    root.setProperty (lastViewKey, static_cast<int> (lastView.load()), nullptr);
    root.setProperty (lastFafoTabKey, static_cast<int> (lastFafoTab.load()), nullptr);
    root.setProperty (wowActiveKey, wowActive.load(), nullptr);

    // Works on a copy, so the lock isn't held while the tree changes.
    auto wow = getWowSaved();
    forEachKey (wow, [&] (const char* key, auto field) { root.setProperty (key, field, nullptr); });
}

void UiState::readFrom (const juce::ValueTree& root)
{
    // The defaults come first because readViewFrom() leaves a value alone when its key is missing.
    lastView = View::bands;
    lastFafoTab = FafoTab::pre;
    readViewFrom (root);

    WowSavedSettings wow;
    // A missing key reads as a void var, which converts to 0 or false.
    forEachKey (wow, [&] (const char* key, auto& field) { field = root[key]; });
    setWowSaved (wow);
    wowActive = static_cast<bool> (root[wowActiveKey]);
}

void UiState::readViewFrom (const juce::ValueTree& root)
{
    if (root.hasProperty (lastViewKey))
        lastView = View { static_cast<int> (root[lastViewKey]) };

    if (root.hasProperty (lastFafoTabKey))
        lastFafoTab = reachable (FafoTab { static_cast<int> (root[lastFafoTabKey]) });
}

void UiState::leaveHiddenFafoTab()
{
    lastFafoTab = reachable (lastFafoTab);
}
} // namespace brv
