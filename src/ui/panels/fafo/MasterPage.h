#pragma once

#include "ui/panels/fafo/ClipperColumn.h"
#include "ui/panels/fafo/CompressorColumn.h"
#include "ui/panels/fafo/HarmonicsColumn.h"
#include "ui/panels/fafo/LimiterColumn.h"

namespace brv
{
/** The master chain in four columns. Clicks on its background go through to the screen. */
class MasterPage final : public juce::Component
{
public:
    explicit MasterPage (BrimvaleAudioProcessor&);

    /** The model memory and the meters work only while the page is on screen. */
    void tick (bool onScreen);

    void backgroundClicked (juce::Point<int>);
    void resized() override;

    /** Called when the user switches the harmonics off, or clicks the background outside their column. */
    std::function<void()> onHarmonicsLeft;

private:
    ClipperColumn clipper;
    HarmonicsColumn harmonics;
    CompressorColumn compressor;
    LimiterColumn limiter;
};
} // namespace brv
