/*
 * Drives a complete plug-in window with simulated mouse clicks and checks both what it shows and
 * what it leaves in the processor, the settings files and the shared update result. The fixture
 * opens a new processor and window for each test. Tests that change the processor or the update
 * result directly then call catchUp() or a component's timer callback before they look at the
 * window, and reopen() shows what outlives it. The tests at several scales compare successive
 * pictures of the same window.
 */
#include "WindowFixture.h"
#include "core/AssistFade.h"
#include "support/signals/Fifos.h"
#include "ui/common/Drawing.h"
#include "update/MakerFolder.h"
#include "update/MakerSite.h"
#include "update/UpdateCheck.h"

namespace brv::test
{
namespace
{
// The query is one that juce::URL would re-encode into another.
const auto downloadPage = [] { return juce::String (makerSiteBaseUrl) + "download?v=9&&os=win&=x&y="; };

struct Editor : WindowFixture
{
    // The update result belongs to the whole process, so an offer left in it would put a badge
    // into the windows of later tests.
    ~Editor() override { UpdateCheck::shared().applyVersionsJson ({}); }

    static void offerUpdate()
    {
        UpdateCheck::shared().applyVersionsJson (R"({"mixwright": {"version": "9", "url": )" + downloadPage().quoted()
                                                 + "}}");
    }

    static bool showsBadge (juce::Component& anyWindow)
    {
        // getComponentAt() asks the layer's own hit test, so this is true only where the layer
        // would take a click. The point is in the layer's coordinates and is not scaled as at()
        // does it.
        return find<CornerLayer> (anyWindow).getComponentAt (1044, 514) != nullptr;
    }
};

struct EditorAtScale : Editor, testing::WithParamInterface<int>
{
};
} // namespace

TEST_F (Editor, OpeningAndClosingSetTheProcessorsFlags)
{
    // Each value is set away from what the test expects later, so that closing and reopening have
    // something to change.
    processor.setDrumLearnActive (true);
    processor.monitors.spaceListenMode = SpaceListenMode::side;
    processor.monitors.tapeListen = true;
    parameters.set (ids::analyzer_on, false);
    editor.reset();

    EXPECT_FALSE (processor.editorOpen || processor.drumLearning.drumLearnActive() || processor.monitors.tapeListen);
    EXPECT_EQ (processor.monitors.spaceListenMode, SpaceListenMode::normal);

    reopen();
    EXPECT_TRUE (processor.editorOpen && parameters.isOn (ids::analyzer_on));
}

TEST_F (Editor, CanBeClosedAtAnyMoment)
{
    // Each moment leaves something unfinished that refers to the window: an open menu, a held
    // mouse button, a tip, or the messages that follow a load.
    const std::function<void()> moments[] {
        [&] { findBoxWithItem (window(), "Tom Gate").showPopup(); },
        [&] { part<BandListPanel>().styleCombo.showPopup(); },
        [&] { click ("A", juce::ModifierKeys::rightButtonModifier); },
        [&] { Mouse (window()).click (findBoxWithItem (window(), "75%")); },
        [&] { Mouse (window()).press (at (1060, 26)); },
        [&] {
            part<juce::TooltipWindow>().displayTip ({ 100, 100 }, "A tip");
        },
        [&] { load (save()); },
    };

    for (const auto& moment : moments)
    {
        moment();
        editor.reset();
        // Messages posted while the window was open arrive here, after it is gone. A callback that
        // still relied on the window would fail at this point.
        deliverPendingMessages();

        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
        reopen();
    }
}

TEST_F (Editor, TheMetersShowTheInputAndTheOutput)
{
    const auto isLit = [] (MeterBar* meter)
    { return screenshot (*meter, "meter").getPixelAt (6, 150).getBrightness() > 0.5f; };
    const auto meters = findAll<MeterBar> (window());

    // 24 dB down leaves about 6% of the level, so one pixel at the same height can tell the two
    // meters apart.
    parameters.set (ids::output_gain, -24.0f);
    play (sine (1000.0, 0.7, sampleRate, 9600));

    catchUp();
    EXPECT_TRUE (isLit (meters.front()));
    EXPECT_FALSE (isLit (meters.back()));
}

TEST_F (Editor, TheLogoOpensTheSettingsAndAClickBesideThemClosesThem)
{
    // This is the point that clickLogo() uses, so only the shift key keeps the settings closed.
    Mouse (window()).click (at (80, 100), juce::ModifierKeys::shiftModifier);
    EXPECT_FALSE (shows<AboutOverlay>());

    clickLogo();
    // A click inside the settings must not count as one beside them.
    click (340, 600);
    EXPECT_TRUE (shows<AboutOverlay>());

    std::vector<int> rowTops;

    for (const auto* box : findAll<juce::ComboBox> (part<AboutOverlay>()))
        if (box->isVisible())
            rowTops.push_back (box->getY());

    // The four visible rows are 34 pixels apart: 340, 374, 408, 442.
    EXPECT_THAT (rowTops, testing::ElementsAre (340, 374, 408, 442));
    EXPECT_EQ (part<juce::HyperlinkButton>().getURL().toString (true) + "/", makerSiteBaseUrl);

    // The click lands on the button's place while the settings cover the window. It closes them
    // and must not reach the button as well.
    click ("GATE");
    EXPECT_FALSE (shows<AboutOverlay>() || shows<GatePanel>());

    clickLogo();
    click (810, 122);
    EXPECT_FALSE (shows<AboutOverlay>());
}

TEST_F (Editor, TheSettingsTakeEffectAndAreKept)
{
    const auto& analyser = processor.spectrumAnalyser;

    // A box is found by an item it contains, whatever it shows at the time. The plus-minus sign is
    // why the texts go through utf8().
    for (const auto* item : { "±6 dB", "120 dB", "Fast", "Filters > Harmonics", "0.5 s" })
        choose (findBoxWithItem (part<AboutOverlay>(), utf8 (item)), utf8 (item));

    EXPECT_EQ (part<EQDisplay>().getDbRange(), 6.0f);
    EXPECT_EQ (parameters.getChoice<PreChainOrder> (ids::pre_chain_order), PreChainOrder::filtersHarmonics);
    EXPECT_EQ (readAssistFadeSeconds(), 0.5f);
    catchUp();
    EXPECT_EQ (analyser.displayRangeDb.load(), 120.0f);
    EXPECT_EQ (analyser.displayDecay.load(), 0.7f);

    // 2.5 s matches none of the box's six items, and the box then shows the default.
    writeAssistFadeSeconds (2.5f);
    reopen();

    EXPECT_EQ (part<EQDisplay>().getDbRange(), 6.0f);
    const auto& fadeBox = findBoxWithItem (window(), "0.5 s");
    juce::StringArray fadeItems;

    for (int index = 0; index < fadeBox.getNumItems(); ++index)
        fadeItems.add (fadeBox.getItemText (index));

    EXPECT_EQ (fadeItems.joinIntoString (", "), "0.5 s, 1 s, 2 s (default), 3 s, 4 s, 5 s");
    EXPECT_EQ (fadeBox.getText(), "2 s (default)");
}

TEST_F (Editor, TheBadgeOpensTheDownloadPageOnceForEachInstance)
{
    std::vector<juce::String> opened;
    // Recording the address keeps a real browser from starting. The hook is set on this window's
    // layer, so it has to be in place before the badge is clicked.
    part<CornerLayer>().openInBrowser = [&] (const juce::String& address) { opened.push_back (address); };
    EXPECT_FALSE (showsBadge (window()));

    offerUpdate();
    part<CornerLayer>().timerCallback();
    ASSERT_TRUE (showsBadge (window()));

    // At scale 1, x = 991 lies just left of the badge and 992 is the first column that takes the
    // click.
    click (991, 514);
    EXPECT_TRUE (opened.empty());

    click (992, 504);
    EXPECT_THAT (opened, testing::ElementsAre (downloadPage()));
    EXPECT_FALSE (showsBadge (window()));

    reopen();
    EXPECT_FALSE (showsBadge (window()));

    // The dismissal outlasts the window but belongs to one processor, so another instance still
    // offers the update. The temporary OpenEditor lives until the end of the whole expression,
    // long enough for the look at its window.
    const auto other = std::make_unique<BrimvaleAudioProcessor>();
    EXPECT_TRUE (showsBadge (OpenEditor (*other).get()));
}

TEST_F (Editor, OpensWhateverStandsInPlaceOfTheMakersFiles)
{
    // The window is closed first, so that the reopening below is what meets the FIFOs. A plain
    // open of a FIFO for reading waits for a writer, which would hang the host.
    editor.reset();
    std::vector<juce::File> fifos;

    for (const auto* name : { "rv.dat", "rs.dat", "Brimvale Mixwright_scale.txt", "BrimvaleCurve_dbrange.txt",
                              "BrimvaleCurve_assistfade.txt" })
        putFifoAt (fifos.emplace_back (getMakerDataFolder().getChildFile (name)));

    EXPECT_TRUE (returnsWithoutWaitingAt (fifos, [&] { reopen(); }));
    EXPECT_EQ (window().getWidth(), 1160);
    EXPECT_EQ (part<EQDisplay>().getDbRange(), 18.0f);
}

TEST_P (EditorAtScale, EveryViewAndOverlayPaintsAPictureOfItsOwn)
{
    const auto percent = juce::String (GetParam());
    juce::Image previous;

    const auto look = [&] (const juce::String& name)
    {
        const auto picture = screenshot (window(), "window-" + percent + "-" + name);
        int changed = 0;

        // Every fourth pixel in both directions is compared, so 100 changed samples stand for
        // roughly 1600 pixels. The first picture has no predecessor, and all its samples count as
        // changed.
        for (int y = 0; y < picture.getHeight(); y += 4)
            for (int x = 0; x < picture.getWidth(); x += 4)
                changed += ! previous.isValid() || picture.getPixelAt (x, y) != previous.getPixelAt (x, y);

        EXPECT_GT (changed, 100) << name;
        previous = picture;
    };

    offerUpdate();
    // The fixture has already opened a window at scale 1, so the new scale shows only after
    // reopen().
    writeUiScale (static_cast<float> (GetParam()) / 100.0f);
    reopen();
    play (noise (0.2, 9600));

    pick ("VOCAL CHAIN");
    deliverPendingMessages();
    look ("prompt");
    click ("START");
    look ("calibrating");
    click (10, 10);
    deliverPendingMessages();
    look ("bands");

    for (const juce::String view : { "FILTERS", "GATE", "HARMONICS", "PRE / POST" })
    {
        click (view);
        // The name becomes part of the picture's name, so "PRE / POST" is reduced to "prepost".
        look (view.toLowerCase().removeCharacters (" /"));
    }

    clickLogo();
    look ("settings");
}

INSTANTIATE_TEST_SUITE_P (Percent, EditorAtScale, testing::Values (50, 100, 150), testing::PrintToStringParamName());
} // namespace brv::test
