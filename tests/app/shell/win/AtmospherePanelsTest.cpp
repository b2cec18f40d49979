// The snow, vignette, yellow-removal and skin-smoothing panels in the view:
// snow from the program folder's texture (and none without it, committing
// nothing), the preview's snow put on a full-width selection at OK, the
// vignette colour's notification, the yellow-removal radios and Default,
// the soften box, the borrowed button texts and the strip's places.
#include "SliderPanelFixture.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageCache.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "panels/win/DlgSnow.h"
#include "skin/ColorPaletteLayout.h"
#include "skin/win/ColorComboButton.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

using namespace slidertest;

const DWORD kPngType = 4;
const size_t kColourExtra = 1;

CString SnowFile() { return g_strAppFolder + L"\\data\\Effect\\snow.lin"; }

// Bright dots on a dark ground, smaller than the photo (so it is tiled).
CDibImage SnowPicture()
{
    CDibImage picture(DWORD(30), DWORD(20), 24);
    for (LONG y = 0; y < 20; ++y)
        for (LONG x = 0; x < 30; ++x) {
            // Along a row a dot comes at every ninth pixel, and each further row shifts them by
            // three: x = 0, 9, 18, 27 at y = 0, then x = 6, 15, 24 at y = 1. The value 240 stays
            // below full white, so density 0 has to drop the dots.
            const BYTE v = (x * 7 + y * 3) % 9 == 0 ? BYTE(240) : BYTE(10);
            picture.SetPixelColor(x, y, RGBQUAD{v, v, v, 0});
        }
    return picture;
}

// The snow texture in the program folder while it lives; none afterwards,
// and nothing of it left in the image cache.
class SnowTexture {
public:
    SnowTexture()
    {
        ::CreateDirectoryW(g_strAppFolder + L"\\data\\Effect", nullptr);
        m_written = SnowPicture().Save(SnowFile(), kPngType);
    }
    ~SnowTexture()
    {
        ::DeleteFileW(SnowFile());
        // Deleting the file alone would leave a cached picture to be found under the same path by
        // a later test.
        g_imageCache.Trim();
    }
    bool Written() const { return m_written; }

private:
    bool m_written = false;
};

// The snow the routines make, called one by one with the panel's values.
bool DirectSnow(const CDibImage& photo, CDibImage& work, int direction, int size, int density)
{
    // Builds the expected picture without the panel: the texture drawn at the photo's size, a
    // curve that darkens all but the brighter parts, the motion blur, then the screen onto the
    // photo. Each routine's result is checked, so a failed step gives false rather than a picture
    // that merely differs.
    CEffectProcessor fx;
    CDibImage texture = SnowPicture(), drawn;
    if (!fx.RenderImageToDib(&texture, &drawn, int(photo.GetWidth()), int(photo.GetHeight()))) return false;
    CDibImage layer(drawn);
    // Density moves the point where the curve leaves black: 50 gives (205, 0), which turns the
    // ground's 10 black but not the dots' 240, while 255 gives (0, 0) and the curve rises at once.
    // Screening with black adds nothing, so such pixels keep the photo.
    const int x[] = {0, 0, 255 - density, 255}, y[] = {0, 0, 0, 255};
    return fx.ApplySplineCurve(&drawn, &layer, 0, 3, x, y, 0) && fx.MotionBlur(&layer, &layer, direction, size) &&
           fx.ScreenLayer(&photo, &layer, &work, 100, 0);
}

int PaletteCell(COLORREF colour)
{
    // The search starts at kFirstRow, so cells in rows before it do not count. The first match
    // wins and -1 means there is none; PickColour uses the index as it is, so its callers pass a
    // colour the palette shows.
    const int first = palette::kFirstRow * palette::kColumns;
    for (int i = first; i < first + palette::kColumns * palette::kRows; ++i)
        if (palette::CellColor(i) == colour) return i;
    return -1;
}

// A press on the colour button, a move to the colour's cell and a release.
void PickColour(CColorComboButton& button, COLORREF colour)
{
    // The press goes to the button, the move and the release to its palette. Pumping in between
    // lets the palette come up first, and pumping at the end lets a notification reach the panel
    // before the test counts renders.
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    testsupport::PumpPending();
    const CPoint cell = palette::CellRect(PaletteCell(colour)).CenterPoint();
    button.GetPalette().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
    button.GetPalette().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
    testsupport::PumpPending();
}

CRect ClientRectOf(CSliderPanelDlg& panel, CWnd& control)
{
    CRect rect;
    control.GetWindowRect(&rect);
    panel.ScreenToClient(&rect);
    return rect;
}

TEST_F(SliderPanelsTest, SnowFallsFromTheProgramsTextureAndFollowsItsSliders)
{
    SnowTexture texture;
    ASSERT_TRUE(texture.Written());
    auto* panel = dynamic_cast<CDlgSnow*>(Open(kSnowPanel));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(1, g_imageCache.GetHolders(SnowFile()));
    EXPECT_EQ(DWORD(kPhotoWidth), panel->SnowLayer().GetWidth());
    EXPECT_EQ(DWORD(kPhotoHeight), panel->SnowLayer().GetHeight());
    EXPECT_EQ(0, panel->Preview().GetCrosshairMode());
    struct Case {
        // Row 0 is the direction, 1 the size, 2 the density. The typed values pile up in one open
        // panel: density 0 from the third case still holds in the last two, and direction 30 is
        // still there when the size becomes 40. A null text means nothing is typed.
        size_t row;
        const wchar_t* typed;
        int direction, size, density;
    } cases[] = {
        {0, nullptr, 130, 10, 50},  // as opened: points (0, 0), (205, 0), (255, 255)
        {2, L"255", 130, 10, 255},
        {2, L"0", 130, 10, 0},
        {0, L"30", 30, 10, 0},
        {1, L"40", 30, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? Narrow(c.typed) : "opened");
        if (c.typed) Type(*panel, c.row, c.typed);
        EXPECT_TRUE(panel->LastRenderSucceeded());
        CDibImage direct(*Photo());
        ASSERT_TRUE(DirectSnow(*Photo(), direct, c.direction, c.size, c.density));
        EXPECT_TRUE(SamePixels(direct, *panel->GetPreviewImage()));
        // At density 0 only white texture pixels would snow; its flakes are grey.
        EXPECT_EQ(c.density > 0, !SamePixels(*Photo(), *panel->GetPreviewImage()));
    }
    // Closed while the texture object still lives, since its destructor trims the cache and would
    // hide whether the panel itself gave up its hold.
    Close();
    // Given back to the cache with the panel.
    EXPECT_LE(g_imageCache.GetHolders(SnowFile()), 0);
}

TEST_F(SliderPanelsTest, WithoutTheSnowTextureTheSnowPanelShowsThePhotoAndOkRecordsNothing)
{
    ::DeleteFileW(SnowFile());
    // A picture cached by an earlier test could otherwise make up for the missing file.
    g_imageCache.Trim();
    const CDibImage before(*Photo());
    const int history = History();
    auto* panel = dynamic_cast<CDlgSnow*>(Open(kSnowPanel));
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->SnowLayer().IsValid());
    Type(*panel, 2, L"200");
    EXPECT_TRUE(panel->LastRenderSucceeded());
    EXPECT_TRUE(SamePixels(before, *panel->GetPreviewImage()));
    g_shellApp.m_messages.clear();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    // OK's message may return before the panel has left the view, so messages are pumped until it
    // has.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    EXPECT_TRUE(g_shellApp.m_messages.empty());
    EXPECT_EQ(history, History());
    EXPECT_TRUE(SamePixels(before, *Photo()));
}

TEST_F(SliderPanelsTest, OkPutsThePreviewsSnowOnAFullWidthSelection)
{
    SnowTexture texture;
    ASSERT_TRUE(texture.Written());
    // Rows 20 to 43 over the whole width, which makes 24 rows for the preview and the snow layer
    // alike.
    const RECT band = {0, 20, kPhotoWidth, 44};
    Select(band);
    const CDibImage before(*Photo());
    auto* panel = dynamic_cast<CDlgSnow*>(Open(kSnowPanel));
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(DWORD(kPhotoWidth), panel->GetPreviewImage()->GetWidth());
    ASSERT_EQ(24u, panel->GetPreviewImage()->GetHeight());
    // The snow layer is made for the band.
    EXPECT_EQ(24u, panel->SnowLayer().GetHeight());
    const CDibImage shown(*panel->GetPreviewImage());
    const int history = History();
    g_shellApp.m_messages.clear();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(g_shellApp.m_messages.empty());
    ASSERT_EQ(history + 1, History());
    RECT box;
    Photo()->SelectionGetBox(box);
    // Either edge of the box may be the smaller one, and the smaller is the band's first pixel
    // row. Were it 20, picture row 20 would be compared with preview row 0 and row 43 with row 23.
    const LONG bottom = std::min(box.top, box.bottom);
    for (LONG y = 0; y < kPhotoHeight; ++y)
        for (LONG x = 0; x < kPhotoWidth; ++x) {
            const bool inBand = y >= bottom && y < bottom + 24;
            const RGBQUAD expected = inBand ? shown.GetPixelColor(x, y - bottom) : before.GetPixelColor(x, y);
            const RGBQUAD got = Photo()->GetPixelColor(x, y);
            ASSERT_TRUE(expected.rgbRed == got.rgbRed && expected.rgbGreen == got.rgbGreen &&
                        expected.rgbBlue == got.rgbBlue)
                << x << "," << y;
        }
    // Rules out a pass in which the preview showed no snow and OK changed nothing.
    EXPECT_FALSE(SamePixels(before, *Photo()));
}

TEST_F(SliderPanelsTest, TheVignetteRendersOnEachNewColourAndDefaultBringsBlackBack)
{
    CSliderPanelDlg* panel = Open(kShadowPanel);
    ASSERT_NE(nullptr, panel);
    auto& colour = static_cast<CColorComboButton&>(panel->Extra(kColourExtra));
    EXPECT_EQ(RGB(0, 0, 0), colour.GetColor());
    // Once for the first colour, once as the first render.
    EXPECT_EQ(2, panel->GetRenderCount());
    // Runs the routine directly with the values the rows and the button should hold. The photo
    // stays untouched while the panel only previews, so it can serve as the source each time.
    auto expectVignette = [&](int size, int density, int r, int g, int b) {
        CEffectProcessor fx;
        CDibImage direct(*Photo());
        ASSERT_TRUE(fx.Vignette(Photo(), &direct, size, density, r, g, b));
        EXPECT_TRUE(SamePixels(direct, *panel->GetPreviewImage()));
    };

    PickColour(colour, RGB(255, 255, 255));
    EXPECT_EQ(RGB(255, 255, 255), colour.GetColor());
    EXPECT_EQ(3, panel->GetRenderCount());
    expectVignette(50, 50, 255, 255, 255);
    // The colour already shown: no notification, no render.
    PickColour(colour, RGB(255, 255, 255));
    EXPECT_EQ(3, panel->GetRenderCount());
    // Set by the program: red low, blue high in the colour reference.
    colour.SetColor(RGB(200, 40, 0));
    // A colour set by code notifies the panel as a pick does, hence the fourth render. Red 200 and
    // blue 0 differ, so swapped channels would show in the picture compared below.
    EXPECT_EQ(4, panel->GetRenderCount());
    Type(*panel, 0, L"80");
    Type(*panel, 1, L"30");
    expectVignette(80, 30, 200, 40, 0);

    Click(*panel, 1140);
    EXPECT_EQ(RGB(0, 0, 0), colour.GetColor());
    EXPECT_EQ("50", Narrow(EditText(*panel, 0)));
    EXPECT_EQ("50", Narrow(EditText(*panel, 1)));
    expectVignette(50, 50, 0, 0, 0);
    CString label;
    panel->Extra(0).GetWindowText(label);
    EXPECT_EQ("晕影颜色：", Narrow(label));
    Close();
}

TEST_F(SliderPanelsTest, YellowRemovalRadiosSwitchEachOtherOffAndRenderTheirMode)
{
    CSliderPanelDlg* panel = Open(kFadeYellowPanel);
    ASSERT_NE(nullptr, panel);
    // Both are check boxes, so switching the other one off is the panel's work and not the
    // control's.
    CSkinCheckBox& balance = panel->Radio(0);
    CSkinCheckBox& saturation = panel->Radio(1);
    CString text;
    saturation.GetWindowText(text);
    EXPECT_EQ("调整饱和度", Narrow(text));
    struct Step {
        CSkinCheckBox* clicked;
        int mode;
    } steps[] = {{&saturation, 1}, {&balance, 0}, {&saturation, 1}};
    int renders = panel->GetRenderCount();
    for (const Step& step : steps) {
        PressAndRelease(*step.clicked);
        EXPECT_EQ(++renders, panel->GetRenderCount());
        EXPECT_EQ(step.mode, panel->ReadValues().radio);
        EXPECT_EQ(step.mode == 0 ? 1 : 0, balance.GetCheck());
        EXPECT_EQ(step.mode == 1 ? 1 : 0, saturation.GetCheck());
        CEffectProcessor fx;
        CDibImage direct(*Photo());
        ASSERT_TRUE(fx.FadeYellow(Photo(), &direct, 25, step.mode));
        EXPECT_TRUE(SamePixels(direct, *panel->GetPreviewImage()));
    }
    // The last step left mode 1 on, so Default has both a number and a radio to take back: 70 to
    // 25 and mode 1 to 0.
    Type(*panel, 0, L"70");
    Click(*panel, 1140);
    EXPECT_EQ(25, panel->Slider(0).GetPos());
    EXPECT_EQ(1, balance.GetCheck());
    EXPECT_EQ(0, saturation.GetCheck());
    EXPECT_EQ(0, panel->ReadValues().radio);
    Close();
}

TEST_F(SliderPanelsTest, SkinSmoothingSoftensOnItsBoxAndWearsTheDimmingPanelsButtonTexts)
{
    CSliderPanelDlg* panel = Open(kPrettifyPanel);
    ASSERT_NE(nullptr, panel);
    for (const auto& [id, key] : {std::pair<int, const wchar_t*>{IDOK, L"m_okIDD_SUBLIGHT"},
                                  {IDCANCEL, L"m_cancelIDD_SUBLIGHT"}, {1140, L"m_defaultIDD_SUBLIGHT"}}) {
        CString text;
        panel->GetDlgItem(id)->GetWindowText(text);
        // Two missing texts would be equal as well, so an empty one is ruled out first.
        EXPECT_FALSE(text.IsEmpty());
        EXPECT_EQ(Narrow(g_dialogText.GetText(key)), Narrow(text));
    }
    // The actions build on each other in this order: the tick turns soften on, the typed 0 leaves
    // it on, and Default brings back radius 2 with the box off. The other two rows are not typed
    // into, so the direct call below has them at 30 and 25.
    struct Step {
        std::function<void()> act;
        int smoothing, soften;
    } steps[] = {
        {[&] { Tick(*panel, panel->Extra(0)); }, 2, 1},
        // Radius 0: no blur, the whitening and the glow alone.
        {[&] { Type(*panel, 0, L"0"); }, 0, 1},
        {[&] { Click(*panel, 1140); }, 2, 0},
    };
    for (const Step& step : steps) {
        const int renders = panel->GetRenderCount();
        step.act();
        EXPECT_EQ(renders + 1, panel->GetRenderCount());
        EXPECT_EQ(step.soften, static_cast<CSkinCheckBox&>(panel->Extra(0)).GetCheck());
        CEffectProcessor fx;
        CDibImage direct(*Photo());
        ASSERT_TRUE(fx.Prettify(Photo(), &direct, step.smoothing, 30, 25, step.soften));
        EXPECT_TRUE(SamePixels(direct, *panel->GetPreviewImage()));
    }
    Close();
}

TEST_F(SliderPanelsTest, AtmosphereStripsPlaceTheColourButtonSoftenBoxAndRadios)
{
    struct Expected {
        UINT panel;
        std::function<CWnd&(CSliderPanelDlg&)> control;
        int line;       // the row line it stands in
        int x;          // from the rows' left edge; below 0 from their right edge
        CSize size;
    } cases[] = {
        {kShadowPanel, [](CSliderPanelDlg& p) -> CWnd& { return p.Extra(kColourExtra); }, 2, 67, CSize(80, 20)},
        {kShadowPanel, [](CSliderPanelDlg& p) -> CWnd& { return p.Extra(0); }, 2, 0, CSize(60, 14)},
        {kPrettifyPanel, [](CSliderPanelDlg& p) -> CWnd& { return p.Extra(0); }, 0, -42, CSize(42, 14)},
        {kPrettifyPanel, [](CSliderPanelDlg& p) -> CWnd& { return p.Edit(2); }, 2, -82, CSize(30, 20)},
        {kFadeYellowPanel, [](CSliderPanelDlg& p) -> CWnd& { return p.Radio(0); }, 1, 0, CSize(90, 14)},
        {kFadeYellowPanel, [](CSliderPanelDlg& p) -> CWnd& { return p.Radio(1); }, 1, 162, CSize(80, 14)},
    };
    for (const Expected& c : cases) {
        CSliderPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        panel->Place(CRect(0, 0, 1000, 600));
        const CRect area = panel->GetControlArea();
        const StripMetrics& m = panel->GetMetrics();
        const CRect rect = ClientRectOf(*panel, c.control(*panel));
        // Controls stand centred in their row's height. Across, -42 with a width of 42 ends flush
        // with the right edge, while -82 with a width of 30 leaves 52 pixels to its right.
        const int top = RowTop(m, area.top, c.line) + (m.rowHeight - c.size.cy) / 2;
        EXPECT_EQ(CRect(CPoint(c.x < 0 ? area.right + c.x : area.left + c.x, top), c.size), rect)
            << c.panel << " line " << c.line;
        Close();
    }
}

TEST_F(SliderPanelsTest, YellowRemovalOnASelectionChangesOnlyTheSelectedPixels)
{
    Select(RECT{10, 8, 50, 40});
    // Taken after the selection is made, so that the direct call further down works within the
    // same selected pixels.
    const CDibImage before(*Photo());
    CSliderPanelDlg* panel = Open(kFadeYellowPanel);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(40u, panel->GetPreviewImage()->GetWidth());
    Type(*panel, 0, L"100");
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(history + 1, History());
    CEffectProcessor fx;
    CDibImage expected(before);
    ASSERT_TRUE(fx.FadeYellow(&before, &expected, 100, 0));
    EXPECT_TRUE(SamePixels(expected, *Photo()));
    // x = 80 lies beyond the selection, which ends at 50, so this pixel is outside it whichever
    // way the rows are counted.
    const RGBQUAD a = before.GetPixelColor(80, 60), b = Photo()->GetPixelColor(80, 60);
    EXPECT_TRUE(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue);
}

}  // namespace
