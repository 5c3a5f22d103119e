#pragma once

#include "ui/common/Browser.h"
#include "ui/common/ChoiceBox.h"
#include "ui/shell/Logo.h"

namespace brv
{
class Parameters;

/** The settings card: the logo, a link to the maker's site, and the choices that the top bar has no room for.
    The rows for the master chain and the assistant work, but stay hidden as those features do. */
class AboutOverlay final : public juce::Component
{
public:
    explicit AboutOverlay (Parameters&);

    /** The chosen half-range of the EQ display, at first the stored one. */
    float dbRange() const;

    std::function<void (float)> onDbRangeChanged;

private:
    struct Row
    {
        const char* label;
        juce::ComboBox& box;
    };

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;

    void setUpEqRangeBox();
    void setUpAssistFadeBox();
    juce::Rectangle<int> cardBounds() const { return getLocalBounds().withSizeKeepingCentre (500, 516); }

    juce::ComboBox eqRangeBox, assistFadeBox;
    ChoiceBox analyzerRangeBox, analyzerSpeedBox, preChainOrderBox, masterChainOrderBox, assistStyleBox;

    const std::array<Row, 7> rows { { { "EQ Range", eqRangeBox },
                                      { "Analyzer Range", analyzerRangeBox },
                                      { "Analyzer Speed", analyzerSpeedBox },
                                      { "Pre-EQ Order", preChainOrderBox },
                                      { "Master Order", masterChainOrderBox },
                                      { "Assistant Style", assistStyleBox },
                                      { "Assistant Fade", assistFadeBox } } };

    juce::TextButton closeButton { "X" };
    SafeHyperlink siteLink;
    Logo logo;
};
} // namespace brv
