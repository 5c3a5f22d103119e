/*
 * Arranges the four columns of the master chain and passes ticks and background clicks on to them.
 * The compressor can take over the harmonics' place, so a change of its mode runs the whole layout
 * again.
 */
#include "ui/panels/fafo/MasterPage.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
namespace
{
constexpr float clipperColumnFraction = 0.152f, harmonicsColumnFraction = 0.36f, compressorColumnFraction = 0.305f;
}

MasterPage::MasterPage (BrimvaleAudioProcessor& processor)
    : clipper (processor.parameters), harmonics (processor.parameters, processor.state.ui), compressor (processor),
      limiter (processor.parameters, processor.masterLimiter)
{
    harmonics.onSwitchedOff = [this] { juce::NullCheckedInvocation::invoke (onHarmonicsLeft); };
    compressor.onModeChanged = [this] { resized(); };

    setInterceptsMouseClicks (false, true);
    addAllVisible (*this, { &clipper, &harmonics, &compressor, &limiter });
}

void MasterPage::tick (bool onScreen)
{
    // These two run even when the page is hidden; the model memory and the meters wait until it
    // shows.
    compressor.updateCalibration();
    harmonics.refreshWowButton();

    if (! onScreen)
        return;

    compressor.followModel();
    compressor.updateMeter();
    limiter.updateMeter();
}

void MasterPage::backgroundClicked (juce::Point<int> position)
{
    // Compares x alone, so a click above or below the harmonics' controls but within their column
    // does not count as leaving.
    if (! harmonics.getBounds().getHorizontalRange().contains (position.x))
        juce::NullCheckedInvocation::invoke (onHarmonicsLeft);

    compressor.backgroundClicked (position - compressor.getPosition());
}

void MasterPage::resized()
{
    // The fractions are of the full page width, not of what is left: 1000 pixels give 152, 360 and
    // 305, and the limiter gets the remaining 183.
    auto area = getLocalBounds();
    clipper.setBounds (area.removeFromLeft (proportionOfWidth (clipperColumnFraction)));
    harmonics.setBounds (area.removeFromLeft (proportionOfWidth (harmonicsColumnFraction)));
    // The harmonics must have their bounds by now, as the compressor is given them along with its
    // own column.
    compressor.setColumns (area.removeFromLeft (proportionOfWidth (compressorColumnFraction)), harmonics.getBounds());
    limiter.setBounds (area);

    harmonics.setVisible (! compressor.showsAllKnobs());
}
} // namespace brv
