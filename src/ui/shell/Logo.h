#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brv
{
/** The maker's logo. */
class Logo
{
public:
    Logo();

    /** Centred, in its own proportions. */
    void drawWithin (juce::Graphics&, juce::Rectangle<int> area, float opacity) const;

private:
    std::unique_ptr<juce::Drawable> drawing;
};

/** The logo in the left column, which lights up under the mouse and answers a plain left click. */
class LogoArea final : public juce::Component
{
public:
    LogoArea();

    std::function<void()> onClick;

private:
    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override { logoHovered = true; }
    void mouseExit (const juce::MouseEvent&) override { logoHovered = false; }
    void mouseDown (const juce::MouseEvent&) override;

    Logo logo;
    bool logoHovered = false;
};
} // namespace brv
