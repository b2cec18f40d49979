// The tone, colour and film-look panels beyond what every slider panel
// does: check boxes that load presets and ranges, the hue strips, the style
// combo, point-wise panels committing exactly their preview inside a
// selection, RGB and infrared committing what their routines make of the
// values, and the panels whose defaults change nothing committing the
// picture as it is.
#include "SliderPanelFixture.h"

#include "app/win/LangText.h"
#include "app/AppFolder.h"
#include "effects/EffectProcessor.h"
#include "panels/PurpleFantasy.h"
#include "panels/win/MagicPurpleDlg.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

using namespace slidertest;

// Drives real slider panels through their window messages and compares the preview, or the photo
// after OK, pixel for pixel with the same effect routine called directly on a copy. The usual path
// is Open, then Release or Tick, a look at GetPreviewImage, and Close or IDOK. What a test needs
// from before the commit, such as the history count or a copy of the photo, has to be taken before
// IDOK is sent, because that changes the photo in place.
class TonePanelsTest : public SliderPanelsTest {
protected:
    // Positions come in row order, the same index that Release, Slider and Edit take.
    std::vector<int> Positions(CSliderPanelDlg& panel) { return panel.ReadValues().positions; }
    // Ends a drag on one row: the thumb is set first, then the panel gets the release message with
    // the slider's control id from its spec. Setting the position alone sends no release, so the
    // panel would not render the new value.
    static void Release(CSliderPanelDlg& panel, size_t row, int pos)
    {
        panel.Slider(row).SetPos(pos);
        panel.SendMessage(WM_SLIDER_RELEASED, panel.GetSpec().rows[row].slider, pos);
    }
};

// Each box is ticked and then ticked again on the same open panel, so the second Tick clears it;
// the order of the steps carries the state.
TEST_F(TonePanelsTest, TogglesReplaceValuesAndRangesAndRenderAtOnce)
{
    CEffectProcessor fx;
    // Colorize: hue 0..360 at 30, saturation 0..100 at 25, lightness 0.
    CSliderPanelDlg* hue = Open(kHubAndSatPanel);
    ASSERT_NE(nullptr, hue);
    // Lightness is moved to -40 so that the tick has something to discard; otherwise the 0
    // expected in the third row would prove nothing.
    Release(*hue, 2, -40);
    Tick(*hue, hue->Extra(0));
    EXPECT_EQ((std::vector<int>{30, 25, 0}), Positions(*hue));
    EXPECT_EQ("30", Narrow(EditText(*hue, 0)));
    EXPECT_EQ(0, hue->Slider(0).GetRangeMin());
    EXPECT_EQ(360, hue->Slider(0).GetRangeMax());
    EXPECT_EQ(0, hue->Slider(1).GetRangeMin());
    // One render on opening, one for the release and one for the tick.
    EXPECT_EQ(3, hue->GetRenderCount());
    CDibImage colorized(*Photo());
    // The positions are scaled to 255 with the fraction dropped: hue 30 * 255 / 360 = 21.25 gives
    // 21, and saturation 25 * 255 / 100 = 63.75 gives 63.
    ASSERT_TRUE(colorized.Colorize(21, 63) && colorized.Light(0, 0));
    EXPECT_TRUE(SamePixels(colorized, *hue->GetPreviewImage()));
    // 400 typed while colorizing: the slider at 360, hue 255.
    Type(*hue, 0, L"400");
    EXPECT_EQ(360, hue->Slider(0).GetPos());
    EXPECT_EQ("400", Narrow(EditText(*hue, 0)));
    // Lightness -100: black.
    Release(*hue, 2, -100);
    CDibImage black(*Photo());
    // The hue comes from the slider's 360, not from the typed 400: 360 * 255 / 360 = 255, where
    // 400 would give 283. Lightness -100 scales to -255 in the same way.
    ASSERT_TRUE(black.Colorize(255, 63) && black.Light(-255, 0));
    EXPECT_TRUE(SamePixels(black, *hue->GetPreviewImage()));
    Tick(*hue, hue->Extra(0));
    EXPECT_EQ((std::vector<int>{0, 0, 0}), Positions(*hue));
    EXPECT_EQ(-180, hue->Slider(0).GetRangeMin());
    EXPECT_EQ(-100, hue->Slider(1).GetRangeMin());
    EXPECT_TRUE(SamePixels(*Photo(), *hue->GetPreviewImage()));
    Close();

    // The slide-film portrait preset, whatever the user had set.
    CSliderPanelDlg* film = Open(kPositivePanel);
    ASSERT_NE(nullptr, film);
    Release(*film, 3, 70);
    Tick(*film, film->Extra(0));
    EXPECT_EQ((std::vector<int>{100, 40, 10, 0}), Positions(*film));
    CDibImage portrait(*Photo());
    // Positive takes the third row before the second: positions 100, 40, 10, 0 go in as 100, 10,
    // 40, 0. The closing 1 stands for the ticked box.
    ASSERT_TRUE(fx.Positive(Photo(), &portrait, 100, 10, 40, 0, 1));
    EXPECT_TRUE(SamePixels(portrait, *film->GetPreviewImage()));
    Release(*film, 0, 5);
    Tick(*film, film->Extra(0));
    // Clearing loads a fixed set of values: neither the 5 just released nor the 70 set before the
    // tick comes back.
    EXPECT_EQ((std::vector<int>{50, 25, 33, 0}), Positions(*film));
    Close();

    // Infrared: ticking resets brightness and contrast, clearing keeps them.
    CSliderPanelDlg* infrared = Open(kInfraredPanel);
    ASSERT_NE(nullptr, infrared);
    Release(*infrared, 0, 60);
    Tick(*infrared, infrared->Extra(0));
    EXPECT_EQ((std::vector<int>{0, 0}), Positions(*infrared));
    CDibImage grey(*Photo());
    ASSERT_TRUE(fx.ChannelMixer(Photo(), Photo(), &grey, 1, 0, 110, 43, -79, 0) && grey.Light(0, 0));
    EXPECT_TRUE(SamePixels(grey, *infrared->GetPreviewImage()));
    // Contrast is moved to 40 so that clearing has a value to keep; a reset would show 0 there.
    Release(*infrared, 1, 40);
    Tick(*infrared, infrared->Extra(0));
    EXPECT_EQ((std::vector<int>{0, 40}), Positions(*infrared));
    Close();

    // The cross-process portrait box renders on its click, so OK right
    // after commits what the preview shows.
    CSliderPanelDlg* cross = Open(kNegativePressPanel);
    ASSERT_NE(nullptr, cross);
    Tick(*cross, cross->Extra(0));
    EXPECT_EQ(2, cross->GetRenderCount());
    CDibImage crossed(*Photo());
    ASSERT_TRUE(fx.NegativePress(Photo(), &crossed, 65, 10, 45, 1));
    EXPECT_TRUE(SamePixels(crossed, *cross->GetPreviewImage()));
    // SendMessage returns only after the panel has handled OK, so the photo can be compared on the
    // next line without pumping messages.
    cross->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(SamePixels(crossed, *Photo()));
}

// Random noise would make two renders of the same values differ, so its slider goes to 0 before
// the pixels are compared. The other rows stay as the panel opens them, and the fixed numbers in
// the routines have to match those opening values.
TEST_F(TonePanelsTest, WithNoiseAtZeroTheNoisyPanelsRenderTheirRoutines)
{
    struct Case {
        UINT panel;
        size_t noiseRow;
        // Gets the photo and a working copy of it. Two of the routines read the photo and write
        // the copy, while night vision changes the copy in place and so needs the photo's pixels
        // already there.
        std::function<bool(CEffectProcessor&, const CDibImage&, CDibImage&)> routine;
    } cases[] = {
        {kLomoPanel, 0,
         [](CEffectProcessor& fx, const CDibImage& s, CDibImage& w) {
             // Hue 20: red to yellow, (255, 170, 0).
             return bool(fx.Lomo(&s, &w, 80, 0, 30, 255, 170, 0));
         }},
        {kNightVisionPanel, 2,
         [](CEffectProcessor&, const CDibImage&, CDibImage& w) {
             // Hue 85 is 120 * 255 / 360, the same scaling as in the hue strip test.
             return w.Colorize(85, 229) && w.Light(0, 0) && w.Noise(0);
         }},
        {kOldStylePanel, 2,
         [](CEffectProcessor& fx, const CDibImage& s, CDibImage& w) { return bool(fx.OldPhoto(&s, &w, 140, 10, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel));
        CSliderPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        Release(*panel, c.noiseRow, 0);
        CEffectProcessor fx;
        CDibImage expected(*Photo());
        ASSERT_TRUE(c.routine(fx, *Photo(), expected));
        EXPECT_TRUE(SamePixels(expected, *panel->GetPreviewImage()));
        Close();
    }
}

// The release must not snap to a rounder value: 102 has to stay 102 and not become its neighbour
// 100.
TEST_F(TonePanelsTest, TheGammaSliderReleasedKeepsItsPositionAndRendersIt)
{
    CSliderPanelDlg* panel = Open(kGammaPanel);
    ASSERT_NE(nullptr, panel);
    for (int pos : {102, 100, 4999}) {
        Release(*panel, 0, pos);
        EXPECT_EQ(pos, panel->Slider(0).GetPos());
        CString shown;
        panel->Edit(0).GetWindowText(shown);
        EXPECT_EQ(Narrow(FormatPosition(ValueFormat::Thousandths, pos)), Narrow(shown));
        CDibImage expected(*Photo());
        // A position counts thousandths of the gamma: 102 gives 0.102 and 4999 gives 4.999.
        ASSERT_TRUE(expected.Gamma(float(pos * 0.001)));
        EXPECT_TRUE(SamePixels(expected, *panel->GetPreviewImage())) << pos;
    }
    // Button 1140 restores the default, so the edit goes from 4.999 to 1.000. Its own caption must
    // come through the click unchanged, which the lines below check against the language text.
    Click(*panel, 1140);
    EXPECT_EQ("1.000", Narrow(EditText(*panel, 0)));
    CString ok;
    panel->GetDlgItem(1140)->GetWindowText(ok);
    EXPECT_EQ(Narrow(g_dialogText.GetText(L"m_defaultIDD_ABSTYLE")), Narrow(ok));
}

TEST_F(TonePanelsTest, HueStripsWriteTheirEditWhileMovingAndRenderOnRelease)
{
    struct Case {
        UINT panel;
        size_t row;
        int pos;
        // The hue is scaled from 360 to 255: position 120 gives 85 and position 360 gives 255.
        std::function<bool(CDibImage&)> expected;  // null: noise, not compared
    } cases[] = {
        {kSingleColorPanel, 0, 120, [](CDibImage& w) { return w.Colorize(85, 64); }},
        {kSingleColorPanel, 0, 360, [](CDibImage& w) { return w.Colorize(255, 64); }},
        {kLomoPanel, 3, 90, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + " at " + std::to_string(c.pos));
        CSliderPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        const UINT strip = panel->GetSpec().rows[c.row].slider;
        // No mouse drags the strip here, so its position is set by hand to agree with the one the
        // messages carry.
        panel->Slider(c.row).SetPos(c.pos);
        panel->SendMessage(WM_HUE_MOVING, strip, c.pos);
        EXPECT_EQ(std::to_string(c.pos), Narrow(EditText(*panel, c.row)));
        // Still the single render from opening: a drag step updates the edit but does not render,
        // and the release below makes it two.
        EXPECT_EQ(1, panel->GetRenderCount());
        panel->SendMessage(WM_HUE_RELEASED, strip, c.pos);
        EXPECT_EQ(2, panel->GetRenderCount());
        EXPECT_EQ(c.pos, panel->ReadValues().positions[c.row]);
        if (c.expected) {
            CDibImage tinted(*Photo());
            ASSERT_TRUE(c.expected(tinted));
            EXPECT_TRUE(SamePixels(tinted, *panel->GetPreviewImage()));
        }
        Close();
    }
    // 200 typed into the LOMO hue edit: the strip at 180, the text kept.
    CSliderPanelDlg* lomo = Open(kLomoPanel);
    ASSERT_NE(nullptr, lomo);
    Type(*lomo, 3, L"200");
    EXPECT_EQ(180, lomo->Slider(3).GetPos());
    EXPECT_EQ("200", Narrow(EditText(*lomo, 3)));
}

TEST_F(TonePanelsTest, TheStudioComboPicksTheStyleAndDefaultPicksTheFirstAgain)
{
    CSliderPanelDlg* panel = Open(kStudioStylePanel);
    ASSERT_NE(nullptr, panel);
    // The cast is not checked at run time, so the second extra control of this panel has to remain
    // the combo box.
    auto& combo = static_cast<CComboBox&>(panel->Extra(1));
    ASSERT_EQ(4, combo.GetCount());
    EXPECT_EQ(0, combo.GetCurSel());
    CString first;
    combo.GetLBText(0, first);
    EXPECT_EQ(Narrow(g_dialogText.GetText(L"m_stype1IDD_STUDIOSTYLE")), Narrow(first));
    EXPECT_FALSE(first.IsEmpty());
    // SetCurSel does not notify the parent window, so CBN_SELCHANGE is sent by hand; without it
    // the panel would keep the previous style.
    const auto choose = [&](int item) {
        combo.SetCurSel(item);
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(1396, CBN_SELCHANGE), LPARAM(combo.m_hWnd));
    };
    // True when the preview equals StudioStyle run on the photo with this strength and colour; a
    // routine that fails counts as not shown.
    const auto shows = [&](int strength, BYTE r, BYTE g, BYTE b) {
        CEffectProcessor fx;
        CDibImage expected(*Photo());
        return fx.StudioStyle(Photo(), &expected, strength, r, g, b) &&
               SamePixels(expected, *panel->GetPreviewImage());
    };
    choose(1);
    EXPECT_EQ(2, panel->GetRenderCount());
    EXPECT_TRUE(shows(80, 0, 153, 102));
    // The strength stays where it is; 55 with the first style gives 27.
    choose(0);
    Release(*panel, 0, 55);
    // The first style halves the position and drops the fraction: 55 / 2 = 27, and 100 gives the
    // 50 checked at the end. The strength passed on depends on the style too, as the 80 of the
    // second style shows.
    EXPECT_TRUE(shows(27, 23, 160, 238));
    choose(2);
    // No item chosen: the last style stays.
    choose(-1);
    // Selecting -1 empties the combo, so the handler finds no item to look up and has to leave the
    // third style's colour in use.
    EXPECT_TRUE(shows(27, 153, 0, 0));
    Click(*panel, 1140);
    EXPECT_EQ(0, combo.GetCurSel());
    EXPECT_EQ(100, panel->Slider(0).GetPos());
    EXPECT_TRUE(shows(50, 23, 160, 238));
}

TEST_F(TonePanelsTest, WithASelectionPointWisePanelsCommitExactlyThePreviewInsideIt)
{
    // Each moved off its defaults first, so that every one changes pixels.
    struct Case {
        UINT panel;
        size_t row;
        int pos;
    } cases[] = {
        {kGammaPanel, 0, 2200},        {kLightAndContrastPanel, 0, 60}, {kColorizeRgbPanel, 1, -90},
        {kHubAndSatPanel, 0, 45},      {kSingleColorPanel, 0, 200},     {kTwoTonePanel, 4, 90},
        {kGrayScalePanel, 1, 30},      {kYellowFilterPanel, 0, 80},     {kGoldPanel, 0, 60},
        {kInfraredPanel, 0, 20},       {kNightVisionPanel, 2, 0},
    };
    const RECT box = {10, 8, 50, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel));
        // A new document for each case, so a commit from the case before cannot change the
        // starting pixels.
        m_doc = OpenPicture(PatternPicture());
        m_view = ViewOf(m_doc);
        Select(box);
        // Copied after Select, because this copy is asked for the selection's box and for which
        // pixels lie inside it, as well as for the old colours.
        const CDibImage before(*Photo());
        RECT part;
        before.SelectionGetBox(part);
        CSliderPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        Release(*panel, c.row, c.pos);
        // A copy, since the panel's own image is not to be relied on once OK has been sent.
        const CDibImage preview(*panel->GetPreviewImage());
        // The preview covers only the selection's box, not the photo; a different width would make
        // the pixel mapping below meaningless.
        ASSERT_EQ(DWORD(part.right - part.left), preview.GetWidth());
        const int history = History();
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(history + 1, History());
        const CDibImage& after = *Photo();
        int wrongInside = 0, wrongOutside = 0;
        // The smaller of the two is the box's first row, whichever way up the box is given.
        const LONG top = std::min(part.top, part.bottom);
        for (LONG y = 0; y < LONG(after.GetHeight()); ++y)
            for (LONG x = 0; x < LONG(after.GetWidth()); ++x) {
                const RGBQUAD got = after.GetPixelColor(x, y);
                const bool inside = before.SelectionIsInside(x, y);
                // Photo coordinates are shifted by the box's corner to reach the preview: the
                // pixel at part.left, top is the preview's 0, 0. Outside the selection the old
                // colour must remain.
                const RGBQUAD want =
                    inside ? preview.GetPixelColor(x - part.left, y - top) : before.GetPixelColor(x, y);
                const bool same =
                    got.rgbRed == want.rgbRed && got.rgbGreen == want.rgbGreen && got.rgbBlue == want.rgbBlue;
                (inside ? wrongInside : wrongOutside) += !same;
            }
        EXPECT_EQ(0, wrongInside);
        EXPECT_EQ(0, wrongOutside);
        // Without this, a panel that changed nothing would pass both counts above.
        EXPECT_FALSE(SamePixels(before, after));
    }
}

TEST_F(TonePanelsTest, BrightnessContrastAndRgbAcceptedAtTheirDefaultsCommitThePictureAsItIs)
{
    for (UINT id : {kLightAndContrastPanel, kColorizeRgbPanel}) {
        SCOPED_TRACE(std::to_string(id));
        const CDibImage before(*Photo());
        // Taken before the panel opens, so the single new step also shows that opening it and
        // moving its slider record nothing.
        const int history = History();
        CSliderPanelDlg* panel = Open(id);
        ASSERT_NE(nullptr, panel);
        // Read while the panel is open, to be compared after OK with the name of the history step.
        const CString caption = panel->GetCaption();
        // Moved away and back.
        Release(*panel, 0, 40);
        Release(*panel, 0, 0);
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ(Narrow(caption), Narrow(CurrentStepName(*m_doc)));
        EXPECT_TRUE(SamePixels(before, *Photo()));
        EXPECT_EQ(0, m_doc->m_nPanelId);
        // The view lets go of the panel only once messages are pumped, and the next case must not
        // open its panel before that.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    }
}

TEST_F(TonePanelsTest, RgbAndInfraredCommitWhatTheirRoutinesMakeOfTheValues)
{
    // Each routine called directly on what it works on: the photo, or the
    // infrared mix that the panel opens with (its brightness 0 adds nothing).
    const struct Case {
        UINT panel;
        size_t row;
        int pos;
        bool onOpeningPreview;
        bool (*apply)(CDibImage& picture);
    } cases[] = {
        {kColorizeRgbPanel, 1, -90, false, [](CDibImage& p) { return p.ShiftRGB(0, -90, 0); }},
        {kInfraredPanel, 0, 20, true, [](CDibImage& p) { return p.Light(20, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel));
        CSliderPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        // For infrared the preview is copied before the release, because the release replaces it
        // with the brightened picture that is being tested.
        CDibImage expected(c.onOpeningPreview ? *panel->GetPreviewImage() : *Photo());
        ASSERT_TRUE(c.apply(expected));
        Release(*panel, c.row, c.pos);
        const int history = History();
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(history + 1, History());
        EXPECT_TRUE(SamePixels(expected, *Photo()));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    }
}

// The cloud texture where the panel reads it: the program's own, a file
// that is no picture, or none.
class PurpleFantasyTest : public TonePanelsTest {
protected:
    // The base SetUp runs first and the folder is made after it. CreateDirectoryW makes only the
    // last level, so the data folder has to exist by then.
    void SetUp() override
    {
        TonePanelsTest::SetUp();
        ::CreateDirectoryW(g_strAppFolder + L"\\data\\Effect", nullptr);
    }
    // The texture is removed before the base cleans up, so the next test starts without one.
    void TearDown() override
    {
        ::DeleteFileW(CloudFile());
        TonePanelsTest::TearDown();
    }
    static CString CloudFile() { return g_strAppFolder + L"\\data\\Effect\\cloud.dct"; }
    // False when the environment variable is not set or the copy fails, and the tests then fail
    // instead of running without clouds. Call it before opening the panel; a texture already in
    // place is overwritten.
    static bool InstallClouds()
    {
        const char* installed = std::getenv("TULVANE_PROGRAM_FOLDER");
        return installed &&
               ::CopyFileW(CString::FromUtf8(installed) + L"\\data\\Effect\\cloud.dct", CloudFile(), FALSE);
    }
    // Null both when no panel opens and when the panel is of another class, so one check in the
    // test covers the two.
    CDlgMagicPurple* OpenPurple() { return dynamic_cast<CDlgMagicPurple*>(Open(kMagicPurplePanel)); }
};

TEST_F(PurpleFantasyTest, CloudsFittedToThePhotoAreOverlaidAtEveryStrength)
{
    ASSERT_TRUE(InstallClouds());
    CDlgMagicPurple* panel = OpenPurple();
    ASSERT_NE(nullptr, panel);
    const CDibImage& clouds = panel->CloudLayer();
    ASSERT_TRUE(clouds.IsValid());
    EXPECT_EQ(DWORD(kPhotoWidth), clouds.GetWidth());
    EXPECT_EQ(DWORD(kPhotoHeight), clouds.GetHeight());
    CEffectProcessor fx;
    // Strength 0 is tried as well because it does not switch the effect off: the clouds must still
    // show, and the preview must still differ from the photo.
    for (int strength : {100, 0}) {
        SCOPED_TRACE(strength);
        Release(*panel, 0, strength);
        CDibImage expected(*Photo()), withoutClouds(*Photo());
        ASSERT_TRUE(RenderPurpleFantasy(fx, *Photo(), &clouds, expected, strength));
        ASSERT_TRUE(RenderPurpleFantasy(fx, *Photo(), nullptr, withoutClouds, strength));
        EXPECT_TRUE(SamePixels(expected, *panel->GetPreviewImage()));
        EXPECT_FALSE(SamePixels(withoutClouds, *panel->GetPreviewImage()));
        EXPECT_FALSE(SamePixels(*Photo(), *panel->GetPreviewImage()));
    }
}

// The selection is as wide as the photo but not as high, so the width alone cannot tell clouds
// fitted to the box from clouds fitted to the photo; comparing the committed pixels can.
TEST_F(PurpleFantasyTest, WithAFullWidthSelectionOkCommitsTheCloudsThePreviewShowed)
{
    ASSERT_TRUE(InstallClouds());
    Select(RECT{0, 8, kPhotoWidth, 40});
    const CDibImage before(*Photo());
    RECT part;
    before.SelectionGetBox(part);
    CDlgMagicPurple* panel = OpenPurple();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(panel->CloudLayer().IsValid());
    EXPECT_EQ(DWORD(part.right - part.left), panel->CloudLayer().GetWidth());
    const CDibImage preview(*panel->GetPreviewImage());
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    // The panel is still used after OK, so no messages may be pumped before this line.
    ASSERT_TRUE(panel->LastRenderSucceeded());
    const LONG top = std::min(part.top, part.bottom);
    int wrong = 0;
    for (LONG y = 0; y < kPhotoHeight; ++y)
        for (LONG x = 0; x < kPhotoWidth; ++x) {
            const RGBQUAD got = Photo()->GetPixelColor(x, y);
            const RGBQUAD want = before.SelectionIsInside(x, y) ? preview.GetPixelColor(x - part.left, y - top)
                                                                : before.GetPixelColor(x, y);
            wrong += got.rgbRed != want.rgbRed || got.rgbGreen != want.rgbGreen || got.rgbBlue != want.rgbBlue;
        }
    EXPECT_EQ(0, wrong);
}

TEST_F(PurpleFantasyTest, AMissingOrUnreadableTextureRendersWithoutClouds)
{
    struct Case {
        const char* what;
        const char* contents;  // null: no file
    } cases[] = {{"no file", nullptr}, {"no picture", "not a picture at all"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::DeleteFileW(CloudFile());
        if (c.contents) {
            // The file is written and closed before the panel opens, so the panel meets complete
            // contents that are not a picture.
            FILE* file = _wfopen(CloudFile(), L"wb");
            ASSERT_NE(nullptr, file);
            std::fputs(c.contents, file);
            std::fclose(file);
        }
        CDlgMagicPurple* panel = OpenPurple();
        ASSERT_NE(nullptr, panel);
        EXPECT_FALSE(panel->CloudLayer().IsValid());
        EXPECT_TRUE(panel->LastRenderSucceeded());
        CEffectProcessor fx;
        CDibImage expected(*Photo());
        // The strength is 100 because the slider is not touched here and the panel opens at that
        // value.
        ASSERT_TRUE(RenderPurpleFantasy(fx, *Photo(), nullptr, expected, 100));
        EXPECT_TRUE(SamePixels(expected, *panel->GetPreviewImage()));
        const int history = History();
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(history + 1, History());
        EXPECT_TRUE(SamePixels(expected, *Photo()));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    }
}

}  // namespace
