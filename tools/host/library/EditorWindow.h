/*
 * Puts a plug-in's editor into a native window that owns and deletes it, while the close button
 * only asks the message loop to stop.
 */
#pragma once

#include "Failure.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv::host
{
/** Shows a plug-in's editor and follows its size. Closing it ends the message loop. */
class EditorWindow final : public juce::DocumentWindow
{
public:
    explicit EditorWindow (juce::AudioProcessor& plugin)
        : DocumentWindow (plugin.getName(), juce::Colours::black, minimiseButton | closeButton)
    {
        auto* editor = plugin.createEditorIfNeeded();

        if (editor == nullptr)
            throw Failure ("the plug-in did not open its editor");

        setUsingNativeTitleBar (true);
        // The window owns the editor from here on, and true fits the window to it, so the later
        // centring uses the editor's size.
        setContentOwned (editor, true);
        setResizable (editor->isResizable(), false);
        centreWithSize (getWidth(), getHeight());
        setVisible (true);
    }

    void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }
};
} // namespace brv::host
