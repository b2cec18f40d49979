// The centre-placed slider panels in the view: a click on the preview
// places the centre for sliders and routine alike (and a click beside the
// picture changes nothing), the radial blurs' radios, the lighting's
// coverage range and brush circle, the spherize brush, and the lighting
// under its second caption committing only the selection.
#include "SliderPanelFixture.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "panels/win/SliderPanels.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace slidertest;

// The lighting panel under its second caption.
const UINT kSpotlightCommand = 33026;

// The routine of a centre-placed panel at its start values but for the
// centre (percent of the width from the left, of the height from the bottom).
using CentreRoutine = std::function<bool(CEffectProcessor&, const CDibImage&, CDibImage&, int, int)>;
// One row for each panel whose centre is picked on the preview. The routine renders the expected
// picture directly, without the panel, for comparison with the preview pixel by pixel.
struct CentrePanel {
    UINT id;
    bool sliders;  // centre sliders (else the centre shows only in the picture)
    CentreRoutine routine;
};

// The fixed numbers in the calls are the panels' start values. If a panel's start value changes,
// its row has to follow, or the direct render no longer matches the preview.
const std::vector<CentrePanel>& CentrePanels()
{
    using Fx = CEffectProcessor;
    using Img = CDibImage;
    static const std::vector<CentrePanel> table = {
        {374, true, [](Fx& fx, const Img& s, Img& w, int x, int y) { return bool(fx.Pinch(&s, &w, 50, x, y)); }},
        {376, true, [](Fx& fx, const Img& s, Img& w, int x, int y) { return bool(fx.Swirl(&s, &w, 10, x, y)); }},
        {399, true,
         [](Fx& fx, const Img& s, Img& w, int x, int y) { return bool(fx.MoireFringe(&s, &w, 10, x, y, 50)); }},
        {368, true,
         [](Fx& fx, const Img& s, Img& w, int x, int y) { return bool(fx.RadialBlurSpin(&s, &w, 5, x, y, 0)); }},
        {367, true,
         [](Fx& fx, const Img& s, Img& w, int x, int y) { return bool(fx.RadialBlurZoom(&s, &w, 16, x, y, 2)); }},
        {375, false,
         [](Fx& fx, const Img& s, Img& w, int x, int y) { return bool(fx.Spherize(&s, &w, x, y, 50, 30)); }},
        {364, false,
         [](Fx& fx, const Img& s, Img& w, int x, int y) {
             // The lighting's start coverage depends on the picture: half the larger side, at most
             // 230. A 1000 x 600 picture gives min(230, 500) = 230, a 50 x 40 one gives 25.
             const int coverage = std::min(230, int(std::max(s.GetWidth(), s.GetHeight()) / 2));
             return bool(fx.Lighting(&s, &w, 160, coverage, x, y));
         }},
    };
    return table;
}

// RGBQUAD lists blue first, so blue carries a checkerboard of 8-pixel squares, green rises
// downwards and red rises to the right. The position shows in the colours, so an effect centred in
// the wrong place gives different pixels. Both sides must be at least 1, as they are divisors.
CDibImage PatternOfSize(int width, int height)
{
    CDibImage picture(DWORD(width), DWORD(height), 24);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGBQUAD{BYTE((x / 8 + y / 8) % 2 ? 200 : 40), BYTE(y * 255 / height),
                                                BYTE(x * 255 / width), 0});
    return picture;
}

enum class Spot { TopLeft, Centre, BottomRight, BottomLeftEdge, Beside };

// The mouse moved over the preview to a spot of its picture, then the
// preview's click; the messages posted as the mouse would send them.
void ClickPreview(CSliderPanelDlg& panel, Spot spot)
{
    CRect image;
    panel.Preview().GetImageRect(&image);
    CPoint at = image.CenterPoint();
    switch (spot) {
    // One pixel in from the corner. A rectangle's right and bottom lie just past its last pixel,
    // so right - 2 and bottom - 2 are also one pixel in, while bottom - 1 is the last row itself.
    case Spot::TopLeft: at = CPoint(image.left + 1, image.top + 1); break;
    case Spot::BottomRight: at = CPoint(image.right - 2, image.bottom - 2); break;
    case Spot::BottomLeftEdge: at = CPoint(image.left, image.bottom - 1); break;
    case Spot::Beside: at = CPoint(image.left - 4, image.top - 4); break;
    case Spot::Centre: break;
    }
    // The click is a WM_COMMAND and carries no position, so the mouse move has to be posted first
    // to tell the preview where the pointer is. Posted messages keep their order, and the pump
    // below has them handled before the function returns.
    HWND preview = panel.Preview().m_hWnd;
    ::PostMessage(preview, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    ::PostMessage(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(panel.GetSpec().previewId, BN_CLICKED), LPARAM(preview));
    testsupport::PumpPending();
}

TEST_F(SliderPanelsTest, AClickOnThePreviewPlacesTheCentreForSlidersAndRoutineAlike)
{
    struct Case {
        int width, height;
        Spot spot;
        const char* name;
    } cases[] = {
        {1000, 600, Spot::Centre, "centre"},
        {1000, 600, Spot::TopLeft, "top left"},
        {1000, 600, Spot::BottomRight, "bottom right"},
        {1000, 600, Spot::BottomLeftEdge, "left and bottom hundredth"},
        {1000, 600, Spot::Beside, "beside"},
        {50, 40, Spot::TopLeft, "small, top left"},
        {50, 40, Spot::Beside, "small, beside"},
    };
    for (const Case& c : cases) {
        CDemoDoc* doc = OpenPicture(PatternOfSize(c.width, c.height));
        ASSERT_NE(nullptr, doc);
        m_doc = doc;
        // The fixture's document and view are pointed at the new picture before Open and Photo are
        // used.
        m_view = ViewOf(doc);
        for (const CentrePanel& expected : CentrePanels()) {
            SCOPED_TRACE(std::string(c.name) + " on panel " + std::to_string(expected.id));
            CSliderPanelDlg* panel = Open(expected.id);
            ASSERT_NE(nullptr, panel);
            EXPECT_EQ(expected.sliders ? 1 : 0, panel->Preview().GetCrosshairMode());
            // A first pick away from the start, so that a pick changing
            // nothing shows.
            ClickPreview(*panel, Spot::TopLeft);
            // Taken after the first pick, so the comparisons below measure the second click alone.
            const int renders = panel->GetRenderCount();
            const PanelValues before = panel->ReadValues();
            const CDibImage shown(*panel->GetPreviewImage());

            ClickPreview(*panel, c.spot);
            int x = 0, y = 0;
            const BOOL onPicture = panel->Preview().GetPickedPoint(&x, &y);
            // The pick must be refused beside the picture and accepted at the other spots, the
            // edge pixels included.
            ASSERT_EQ(c.spot != Spot::Beside, onPicture != FALSE);
            if (!onPicture) {
                EXPECT_EQ(renders, panel->GetRenderCount());
                EXPECT_EQ(before.positions, panel->ReadValues().positions);
                EXPECT_EQ(before.centre.x, panel->ReadValues().centre.x);
                EXPECT_EQ(before.centre.y, panel->ReadValues().centre.y);
                EXPECT_TRUE(SamePixels(shown, *panel->GetPreviewImage()));
                // The next row opens its panel in the same view, so this one is closed before
                // skipping the rest.
                Close();
                continue;
            }
            // The picked y counts from the bottom of the picture, so a spot near the top gives a
            // high percentage. Both divisions round down, which brings the left column and the
            // bottom row to 0.
            const int px = x * 100 / c.width, py = y * 100 / c.height;
            if (c.spot == Spot::TopLeft) {
                // The bounds leave room for the small picture, where a pixel weighs more: in 50 x
                // 40, x = 1 gives 1 * 100 / 50 = 2, and y = 38 gives 38 * 100 / 40 = 95.
                EXPECT_TRUE(px <= 2 && py >= 95) << px << ", " << py;
            }
            if (c.spot == Spot::BottomLeftEdge) {
                EXPECT_TRUE(px == 0 && py == 0) << px << ", " << py;
            }
            // One click costs one render, even where it moves two sliders, and also when it
            // repeats the first pick at the top left.
            EXPECT_EQ(renders + 1, panel->GetRenderCount());
            EXPECT_TRUE(panel->LastRenderSucceeded());
            const PanelValues after = panel->ReadValues();
            if (expected.sliders) {
                // The first two sliders hold the centre. The vertical one counts from the top, so
                // it shows 100 - py: a pick at 98 % from the bottom puts it at 2. The edit beside
                // each slider must show the same number.
                EXPECT_EQ(px, after.positions[0]);
                EXPECT_EQ(100 - py, after.positions[1]);
                EXPECT_EQ(std::to_string(px), Narrow(EditText(*panel, 0)));
                EXPECT_EQ(std::to_string(100 - py), Narrow(EditText(*panel, 1)));
            } else {
                // Without centre sliders the pick is kept as it is, with y still counted from the
                // bottom.
                EXPECT_EQ(px, after.centre.x);
                EXPECT_EQ(py, after.centre.y);
            }
            CEffectProcessor fx;
            CDibImage direct(*Photo());
            // The routines take y from the bottom whether or not the panel has sliders, so py is
            // passed unflipped. Comparing with the preview thus also proves that the panel turns
            // its slider value back.
            ASSERT_TRUE(expected.routine(fx, *Photo(), direct, px, py));
            EXPECT_TRUE(SamePixels(direct, *panel->GetPreviewImage()));
            Close();
        }
    }
}

TEST_F(SliderPanelsTest, RadialBlurRadiosRenderTheirValueAtOnceAndKeepIt)
{
    using Fx = CEffectProcessor;
    struct Case {
        UINT panel;
        // Radios are given by index, and the routine's last argument is the value behind the
        // clicked one. On panel 367, radio 0 means 16 and radio 3 means 1.
        size_t startsOn;  // the radio checked at start
        size_t clicked;
        std::function<bool(Fx&, const CDibImage&, CDibImage&)> routine;
    } cases[] = {
        {368, 0, 1, [](Fx& fx, const CDibImage& s, CDibImage& w) { return bool(fx.RadialBlurSpin(&s, &w, 5, 50, 50, 1)); }},
        {367, 2, 0, [](Fx& fx, const CDibImage& s, CDibImage& w) { return bool(fx.RadialBlurZoom(&s, &w, 16, 50, 50, 16)); }},
        {367, 2, 3, [](Fx& fx, const CDibImage& s, CDibImage& w) { return bool(fx.RadialBlurZoom(&s, &w, 16, 50, 50, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + " radio " + std::to_string(c.clicked));
        CSliderPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        for (size_t i = 0; i < panel->GetSpec().radios.size(); ++i)
            EXPECT_EQ(i == c.startsOn ? 1 : 0, panel->Radio(i).GetCheck());
        Tick(*panel, panel->Radio(c.clicked));
        // One render from opening the panel and one from the radio.
        EXPECT_EQ(2, panel->GetRenderCount());
        CEffectProcessor fx;
        CDibImage direct(*Photo());
        ASSERT_TRUE(c.routine(fx, *Photo(), direct));
        EXPECT_TRUE(SamePixels(direct, *panel->GetPreviewImage()));
        // A slider change keeps the chosen radio's value.
        Type(*panel, 2, L"3");
        // ReadValues gives the value behind the radio, not its index, so it is compared with the
        // value in the panel's spec.
        EXPECT_EQ(panel->GetSpec().radios[c.clicked].value, panel->ReadValues().radio);
        Close();
    }
}

TEST_F(SliderPanelsTest, TheLightingCoverageRunsToHalfTheLargerSideWithTheBrushCircleFollowing)
{
    struct Case {
        int width, height;
        const wchar_t* typed;
        // The range ends at half the larger side and the slider starts at that end or at 230,
        // whichever is less. Typed numbers are held to the range: 400 becomes 150 on a 300 x 200
        // picture, and the fourteen nines, too big for a 32-bit int, must end at 500 rather than
        // wrap.
        int max, start, typedPosition;
    } cases[] = {
        {300, 200, L"400", 150, 150, 150},
        {300, 200, L"20", 150, 150, 20},
        {1000, 600, L"99999999999999", 500, 230, 500},
        // One pixel: a range of 1 to 1, not 1 to 0.
        {1, 1, L"7", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + Narrow(c.typed));
        m_doc = OpenPicture(PatternOfSize(c.width, c.height));
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
        CSliderPanelDlg* panel = Open(kLightingPanel);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(1, panel->Slider(0).GetRangeMin());
        EXPECT_EQ(c.max, panel->Slider(0).GetRangeMax());
        EXPECT_EQ(c.start, panel->Slider(0).GetPos());
        EXPECT_EQ(c.start, panel->Preview().GetBrushRadius());
        EXPECT_TRUE(panel->LastRenderSucceeded());
        Type(*panel, 0, c.typed);
        EXPECT_EQ(c.typedPosition, panel->Slider(0).GetPos());
        EXPECT_EQ(c.typedPosition, panel->Preview().GetBrushRadius());
        // Typing renders once more after the opening render, even where the position stays put, as
        // with 400 typed while the slider already stands at 150.
        EXPECT_EQ(2, panel->GetRenderCount());
        CEffectProcessor fx;
        CDibImage direct(*Photo());
        // No click was made, so the centre is still at its start, 50 % both ways.
        ASSERT_TRUE(fx.Lighting(Photo(), &direct, 160, c.typedPosition, 50, 50));
        EXPECT_TRUE(SamePixels(direct, *panel->GetPreviewImage()));
        Close();
    }
}

TEST_F(SliderPanelsTest, TheSpherizeBrushShowsTheLensAndRadiusZeroLeavesThePicture)
{
    m_doc = OpenPicture(PatternOfSize(1000, 600));
    ASSERT_NE(nullptr, m_doc);
    m_view = ViewOf(m_doc);
    CSliderPanelDlg* panel = Open(kSpherizePanel);
    ASSERT_NE(nullptr, panel);
    // The radius is a percentage of half the larger side: 1000 / 2 * 50 / 100 = 250. By the same
    // sum 100, 1 and 0 give 500, 5 and 0.
    EXPECT_EQ(250, panel->Preview().GetBrushRadius());
    CString ok, cancel;
    panel->GetDlgItem(IDCANCEL)->GetWindowText(cancel);
    EXPECT_EQ("取消", Narrow(cancel));
    struct Case {
        const wchar_t* typed;
        int brush;
    } cases[] = {{L"100", 500}, {L"1", 5}, {L"0", 0}};
    // Radius 0 has to stay the last case, because the checks after the loop compare the preview it
    // leaves behind with the untouched photo.
    for (const Case& c : cases) {
        Type(*panel, 0, c.typed);
        EXPECT_EQ(c.brush, panel->Preview().GetBrushRadius()) << Narrow(c.typed);
    }
    EXPECT_TRUE(panel->LastRenderSucceeded());
    EXPECT_TRUE(SamePixels(*Photo(), *panel->GetPreviewImage()));
}

TEST_F(SliderPanelsTest, LightingUnderItsSecondCaptionNamesTheStepAndOkLightsOnlyTheSelection)
{
    // The light at the box's left and bottom edges (0 %) is rendered too.
    const RECT box = {10, 8, 74, 56};
    // Selected before the panel opens, since its preview is to show the selection box alone: 74 -
    // 10 = 64 pixels wide.
    Select(box);
    const CDibImage before(*Photo());
    m_doc->OpenEffectPanel(int(kSpotlightCommand));
    auto* panel = dynamic_cast<CSliderPanelDlg*>(m_view->GetPanel());
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("摄影灯辅助", Narrow(panel->GetCaption()));
    EXPECT_EQ(64u, panel->GetPreviewImage()->GetWidth());
    ClickPreview(*panel, Spot::BottomLeftEdge);
    // The expected picture below is rendered with the centre at 0, 0, so the test stops here if
    // the click landed elsewhere.
    ASSERT_EQ(0, panel->ReadValues().centre.x);
    ASSERT_EQ(0, panel->ReadValues().centre.y);
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(history + 1, History());
    POSITION pos = m_doc->m_layers.GetCurrentHistoryPosition();
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ("摄影灯辅助", Narrow(m_doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption));

    // The routine places the percentages across the selection box and
    // changes only the selected pixels.
    CEffectProcessor fx;
    CDibImage expected(before);
    // The coverage follows the selection box, not the photo: the box is 64 x 48, and half its
    // larger side is 32.
    ASSERT_TRUE(fx.Lighting(&before, &expected, 160, 32, 0, 0));
    EXPECT_TRUE(SamePixels(expected, *Photo()));
    // Shows that the light did change something; two untouched pictures would also have passed the
    // comparison above.
    EXPECT_FALSE(SamePixels(before, *Photo()));
    // Two opposite corners of the photo, and a point 5 pixels left of the box at mid-height, close
    // to the edge where the light is centred.
    for (const POINT p : {POINT{0, 0}, POINT{kPhotoWidth - 1, kPhotoHeight - 1}, POINT{5, 30}}) {
        const RGBQUAD a = before.GetPixelColor(p.x, p.y), b = Photo()->GetPixelColor(p.x, p.y);
        EXPECT_TRUE(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue) << p.x << "," << p.y;
    }
}

}  // namespace
