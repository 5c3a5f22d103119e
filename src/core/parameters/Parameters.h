#pragma once

#include "core/parameters/Choices.h"
#include "core/parameters/ParameterIds.h"

namespace juce
{
class AudioProcessorValueTreeState;
class RangedAudioParameter;
} // namespace juce

namespace brv
{
/** Typed access to the host parameters, in their own units. An ID that is not valid reads as 0 and is not written.
    Reading is wait-free and for any thread. Writing notifies the host, so it is not for the audio thread. */
class Parameters
{
public:
    explicit Parameters (juce::AudioProcessorValueTreeState&);

    float get (ParamId id) const noexcept
    {
        if (! id.isValid())
            return 0.0f;

        // A parameter's range lets a host's NaN through.
        const auto& entry = entryOf (id);
        const auto value = entry.value->load (std::memory_order_relaxed);
        return std::isnan (value) ? entry.defaultValue : value;
    }

    bool isOn (ParamId id) const noexcept { return get (id) > 0.5f; }
    int getInt (ParamId id) const noexcept { return static_cast<int> (get (id)); }

    template <typename Enum>
    Enum getChoice (ParamId id) const noexcept
    {
        return static_cast<Enum> (getInt (id));
    }

    int activeBands() const noexcept { return getInt (ids::active_bands); }
    Zone zoneOf (int band) const noexcept { return getChoice<Zone> (bandRoutingId (band)); }

    /** Snaps a number, a bool or an enum to the parameter's range and sets it. Ignores what is not finite. */
    template <typename Value>
    void set (ParamId id, Value value)
    {
        write (id, static_cast<float> (value));
    }

    float defaultValue (ParamId id) const noexcept { return id.isValid() ? entryOf (id).defaultValue : 0.0f; }

    /** The value that the parameter would have after being set to `value`. */
    float legalValue (ParamId id, float value) const;

    /** A switch keeps whatever value a host last gave it, 0.27 say, which the saved state cannot tell from 0. Puts
        every switch and choice that lies between two steps on the step that it plays, so that a host reads back
        exactly the state that was loaded. Not for the audio thread. */
    void settleBetweenSteps();

    /** For attachments, ranges and texts. The ID must be valid. */
    juce::RangedAudioParameter& operator[] (ParamId id) const { return *entryOf (id).parameter; }

    /** While one of these lives, changes come from loading or rearranging settings, not from the user's hand or from
        automation. A listener that answers an edit with further edits must leave such changes alone. */
    class ScopedRewrite
    {
    public:
        explicit ScopedRewrite (Parameters& owner) : depth (owner.rewriteDepth)
        {
            ++depth;
            ++owner.rewritesBegun;
        }

        ~ScopedRewrite() { --depth; }

    private:
        std::atomic<int>& depth;

        JUCE_DECLARE_NON_COPYABLE (ScopedRewrite)
    };

    bool isBeingRewritten() const noexcept { return rewriteDepth > 0; }
    int rewriteCount() const noexcept { return rewritesBegun; }

private:
    struct Entry
    {
        const std::atomic<float>* value;
        juce::RangedAudioParameter* parameter;
        float defaultValue;
    };

    const Entry& entryOf (ParamId id) const noexcept { return entries[static_cast<std::size_t> (id.index)]; }
    void write (ParamId, float value);

    std::array<Entry, numParameters> entries {};
    std::atomic<int> rewriteDepth { 0 }, rewritesBegun { 0 };
};
} // namespace brv
