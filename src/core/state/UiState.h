#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <mutex>

namespace brv
{
enum class View
{
    bands = 0,
    filters = 1,
    gate = 2,
    fafo = 3,
    inputHarmonics = 4
};

/** Only the two zone pages can be reached, or loaded. */
enum class FafoTab
{
    pre = 0,
    post = 1,
    master = 2,
    space = 3,
    tape = 4
};

/** The master-harmonics settings from before WOW was switched on. */
struct WowSavedSettings
{
    float warmth = 0, edge = 0, wThd = 0, eThd = 0, balance = 0;
    int wFilt = 0, eFilt = 0, wMS = 0, eMS = 0;
    bool on = false, hard = false;

    bool operator== (const WowSavedSettings&) const = default;
};

/** What the editor must find again when it reopens, saved as attributes of the chunk's root. Any thread but the
    audio thread. */
class UiState
{
public:
    std::atomic<View> lastView { View::bands };
    std::atomic<FafoTab> lastFafoTab { FafoTab::pre };
    std::atomic<bool> wowActive { false };

    WowSavedSettings getWowSaved() const;
    void setWowSaved (const WowSavedSettings&);

    /** Whether the key is one of those that writeTo() writes. */
    static bool isOwnKey (const juce::Identifier&);

    void writeTo (juce::ValueTree& root) const;

    /** A missing key gives its default. */
    void readFrom (const juce::ValueTree& root);

    /** Takes only the view and the tab, and only if the root has them. */
    void readViewFrom (const juce::ValueTree& root);

    void leaveHiddenFafoTab();

private:
    mutable std::mutex wowSavedLock;
    WowSavedSettings wowSaved;
};
} // namespace brv
