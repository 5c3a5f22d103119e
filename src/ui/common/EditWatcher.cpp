/*
 * Reports edits of one parameter with the old and new values, but not changes made by a rewrite of
 * the parameters. `parameterChanged` only notes the edit on the changing thread;
 * `handleAsyncUpdate` calls back later on the message thread, so quick edits merge into one.
 */
#include "ui/common/EditWatcher.h"

#include "core/BrimvaleAudioProcessor.h"

namespace brv
{
EditWatcher::EditWatcher (BrimvaleAudioProcessor& owner, ParamId parameter, Callback callback)
    : processor (owner), id (parameter), onEdit (std::move (callback)), knownValue (owner.parameters.get (parameter))
{
    processor.apvts.addParameterListener (id.text(), this);
}

EditWatcher::~EditWatcher()
{
    // Unregistered before the cancel, or a late change could trigger another update after it.
    processor.apvts.removeParameterListener (id.text(), this);
    cancelPendingUpdate();
}

void EditWatcher::discardPending()
{
    knownValue = processor.parameters.get (id);
}

void EditWatcher::parameterChanged (const juce::String&, float)
{
    // Only here, on the thread that makes the change, can it be told where the change comes from.
    if (processor.parameters.isBeingRewritten())
    {
        discardPending();
        return;
    }

    rewriteCountAtEdit = processor.parameters.rewriteCount();
    triggerAsyncUpdate();
}

void EditWatcher::handleAsyncUpdate()
{
    const auto current = processor.parameters.get (id);
    const auto previous = knownValue.exchange (current);

    // An edit undone before this runs, such as 3 to 5 to 3, reports nothing, nor does one followed
    // by a rewrite.
    if (current != previous && rewriteCountAtEdit == processor.parameters.rewriteCount())
        onEdit (previous, current);
}
} // namespace brv
