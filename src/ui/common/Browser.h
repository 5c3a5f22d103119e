#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** Opens a web address in the user's browser without passing it through a command interpreter, so that no
    character in it can do more than be part of the address. The browser gets the address as it stands, which
    juce::URL would re-encode and, in some queries, change. Message thread. */
void openInBrowser (const juce::String& address);

/** A link that opens its address through openInBrowser. */
class SafeHyperlink final : public juce::HyperlinkButton
{
public:
    using juce::HyperlinkButton::HyperlinkButton;

private:
    void clicked() override { openInBrowser (getURL().toString (true)); }
};
} // namespace brv
