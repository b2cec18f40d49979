// The retouch brush panels in the program's own view, opened by their five
// commands and driven by the mouse: strokes read back from the working
// image, drag dabs spaced by picture pixels whatever the zoom, the warps
// once a press and never near the border, Undo back to the opening picture
// (into the same picture, and keeping the strokes when there is no memory
// for the copy), OK as one step named by the caption, and the information
// page's navigator following the strokes and Undo. Cancel and GDI objects
// across open and close are in BrushPanelsTest's table.
#include "BrushPanelFixture.h"

#include "brushpanels/RetouchBrush.h"
#include "brushpanels/RetouchPanels.h"
#include "imagelib/BlockCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

using namespace brushtest;

struct RetouchCommand {
    UINT id;
    UINT panel;
    int variant;
    const char* caption;
    const char* tipsKey;
};
const RetouchCommand kCommands[] = {
    {33020, kFuzzyBrushPanel, 0, "模糊笔刷", "m_static3IDD_FUZZYBRUSH"},
    {33025, kFuzzyBrushPanel, 1, "局部磨皮", "m_static5IDD_FUZZYBRUSH"},
    {33021, kTeethWhitenPanel, 0, "牙齿美白", "m_static3IDD_TEETHWHITEN"},
    {33022, kPupilDilationPanel, 1, "局部放大与收缩", "m_static3IDD_PUPILDILATION1"},
    {33027, kPupilDilationPanel, 0, "扩瞳工具", "m_static3IDD_PUPILDILATION0"},
};

bool DiffersAt(const CDibImage& a, const CDibImage& b, CPoint p)
{
    return !SameColour(a.GetPixelColor(p.x, p.y), b.GetPixelColor(p.x, p.y));
}

// Some pixel within `reach` of p differs (a warp leaves its centre pixel).
bool ChangedNear(const CDibImage& a, const CDibImage& b, CPoint p, int reach)
{
    for (LONG y = p.y - reach; y <= p.y + reach; ++y)
        for (LONG x = p.x - reach; x <= p.x + reach; ++x)
            if (DiffersAt(a, b, CPoint(x, y))) return true;
    return false;
}

class RetouchBrushPanelsTest : public BrushPanelsTest {
protected:
    // The panel of the command with a brush of radius 6 (a stroke keeps
    // away from the picture's far rows).
    CRetouchBrushPanelDlg* OpenRetouch(UINT command, const wchar_t* radius = L"6")
    {
        auto* panel = dynamic_cast<CRetouchBrushPanelDlg*>(Command(command));
        if (panel) panel->Edit(kRetouchRadiusRow).SetWindowText(radius);
        return panel;
    }
    // A drag along picture row y from column x0 to x1, one client pixel a move.
    static void DragAlong(CBrushCanvas& canvas, int y, int x0, int x1)
    {
        const CPoint a = OnCanvas(canvas, CPoint(x0, y)), b = OnCanvas(canvas, CPoint(x1, y));
        Mouse(canvas.m_hWnd, WM_MOUSEMOVE, a.x, a.y);
        Mouse(canvas.m_hWnd, WM_LBUTTONDOWN, a.x, a.y, MK_LBUTTON);
        for (int x = a.x + 1; x <= b.x; ++x) Mouse(canvas.m_hWnd, WM_MOUSEMOVE, x, a.y, MK_LBUTTON);
        Mouse(canvas.m_hWnd, WM_LBUTTONUP, b.x, b.y);
    }
    void Undo()
    {
        m_doc->OnCmdMsg(ID_EDIT_UNDO_STEP, CN_COMMAND, nullptr, nullptr);
        testsupport::PumpPending();
    }
};

TEST_F(RetouchBrushPanelsTest, EachCommandOpensItsPanelWithItsBrush)
{
    struct Brush {
        UINT panel;
        int mode, radius, radiusMax, strength, strengthMin, strengthMax;
    };
    const Brush brushes[] = {
        {kFuzzyBrushPanel, kRetouchBlur, 30, 300, 1, 1, 10},
        {kTeethWhitenPanel, kRetouchWhiten, 30, 100, 10, 0, 100},
        {kPupilDilationPanel, kRetouchEnlarge, 40, 300, 10, 0, 100},
    };
    for (const RetouchCommand& c : kCommands) {
        SCOPED_TRACE(c.caption);
        auto* panel = dynamic_cast<CRetouchBrushPanelDlg*>(Command(c.id));
        ASSERT_NE(nullptr, panel);
        const Brush& b = *std::find_if(std::begin(brushes), std::end(brushes),
                                       [&](const Brush& brush) { return brush.panel == c.panel; });
        EXPECT_EQ(c.panel, panel->GetDialogId());
        EXPECT_EQ(c.caption, Narrow(panel->GetCaption()));
        EXPECT_EQ(c.variant, panel->GetVariant());
        EXPECT_EQ(c.tipsKey, Narrow(RetouchTipsKey(panel->GetRetouchSpec(), panel->GetVariant())));
        CRetouchBrushCanvas& canvas = panel->Canvas();
        EXPECT_EQ(b.mode, canvas.GetMode());
        EXPECT_EQ(b.radius, canvas.GetRadius());
        EXPECT_EQ(b.strength, canvas.GetStrength());
        EXPECT_EQ(std::to_string(b.radius), Narrow(EditText(*panel, kRetouchRadiusRow)));
        // The canvas paints on the working image over the layer's picture.
        ASSERT_NE(nullptr, canvas.GetImage());
        EXPECT_NE(Photo(), canvas.GetImage());
        EXPECT_EQ(canvas.GetImage(), panel->GetPreviewImage());
        EXPECT_TRUE(SamePixels(*Photo(), *canvas.GetImage()));
        if (c.panel == kPupilDilationPanel) {
            EXPECT_EQ(1, panel->Radio(0).GetCheck());
            EXPECT_EQ(0, panel->Radio(1).GetCheck());
            // Over the rows: Enlarge at the area's corner, Shrink a label
            // gap and 60 pixels right of it.
            const CRect& area = panel->GetControlArea();
            for (size_t i = 0; i < 2; ++i) {
                CRect radio;
                panel->Radio(i).GetWindowRect(&radio);
                panel->ScreenToClient(&radio);
                EXPECT_EQ(CRect(area.left + int(i) * 72, area.top, area.left + int(i) * 72 + 42, area.top + 16), radio);
            }
        }
        // Typed values reach the canvas, clamped to the sliders' ranges.
        const struct {
            size_t row;
            const wchar_t* text;
            int want;
        } typed[] = {
            {kRetouchRadiusRow, L"12", 12},
            {kRetouchRadiusRow, L"99999999999", b.radiusMax},
            {kRetouchStrengthRow, L"-5", b.strengthMin},
            {kRetouchStrengthRow, L"1000", b.strengthMax},
        };
        for (const auto& t : typed) {
            panel->Edit(t.row).SetWindowText(t.text);
            EXPECT_EQ(t.want, t.row == kRetouchRadiusRow ? canvas.GetRadius() : canvas.GetStrength());
        }
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitClosed());
    }
}

TEST_F(RetouchBrushPanelsTest, StrokesChangeTheWorkingImageAlongTheStrokeOnly)
{
    struct Case {
        const char* name;
        UINT command;
        UINT radio;  // 0: none clicked
        bool drag;   // a stroke, or one click at kOnStroke
    };
    const Case cases[] = {
        {"blur stroke", 33020, 0, true},
        {"whiten stroke", 33021, 0, true},
        {"enlarge click", 33022, 0, false},
        {"shrink click", 33022, kShrinkRadioId, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDibImage before(*Photo());
        CRetouchBrushPanelDlg* panel = OpenRetouch(c.command);
        ASSERT_NE(nullptr, panel);
        if (c.radio) Click(*panel, c.radio);
        CRetouchBrushCanvas& canvas = panel->Canvas();
        CDibImage* work = canvas.GetImage();
        if (c.drag) Stroke(canvas, kStrokeFrom, kStrokeTo);
        else ClickCanvas(canvas, kOnStroke);
        EXPECT_TRUE(ChangedNear(before, *work, kOnStroke, c.drag ? 1 : 6));
        if (c.drag) {
            EXPECT_TRUE(ChangedNear(before, *work, kStrokeFrom, 1));
        }
        EXPECT_FALSE(DiffersAt(before, *work, kAwayFromStroke));
        if (c.command == 33021) {
            const RGBQUAD was = before.GetPixelColor(kOnStroke.x, kOnStroke.y),
                          is = work->GetPixelColor(kOnStroke.x, kOnStroke.y);
            EXPECT_GT(is.rgbRed + is.rgbGreen + is.rgbBlue, was.rgbRed + was.rgbGreen + was.rgbBlue);
        }
        // The layer's own picture is not touched while the panel is open.
        EXPECT_TRUE(SamePixels(before, *Photo()));
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitClosed());
    }
}

TEST_F(RetouchBrushPanelsTest, TheWarpsActOnceAPressTheOthersEveryQuarterRadiusAtAnyZoom)
{
    // A drag of 40 picture columns at radius 8: a dab at the press and one
    // every 2 picture pixels after it, however many client pixels that is;
    // an enlarge or shrink press dabs once and its drag adds nothing.
    struct Case {
        UINT command, radio;
        float zoom;
        int dabs;
    };
    const Case cases[] = {
        {33020, 0, 0.5f, 21}, {33020, 0, 1.0f, 21}, {33020, 0, 2.0f, 21}, {33021, 0, 0.5f, 21},
        {33022, 0, 1.0f, 1},  {33022, kShrinkRadioId, 2.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " at zoom " << c.zoom);
        CRetouchBrushPanelDlg* panel = OpenRetouch(c.command, L"8");
        ASSERT_NE(nullptr, panel);
        if (c.radio) Click(*panel, c.radio);
        panel->SetZoom(c.zoom);
        CRetouchBrushCanvas& canvas = panel->Canvas();
        ASSERT_FLOAT_EQ(c.zoom, canvas.GetZoom());
        DragAlong(canvas, 32, 20, 60);
        EXPECT_EQ(c.dabs, canvas.GetDabCount());
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitClosed());
    }
}

TEST_F(RetouchBrushPanelsTest, AShrinkNearTheBorderChangesNothingAnEnlargeThereWorks)
{
    // Radius 6: a shrink needs 11 pixels of room around its centre on the
    // 96 x 64 photo.
    struct Case {
        const char* name;
        UINT radio;
        CPoint at;
        bool changes;
    };
    const Case cases[] = {
        {"shrink in the middle", kShrinkRadioId, {45, 32}, true},
        {"shrink by the left edge", kShrinkRadioId, {5, 32}, false},
        {"shrink by the top edge", kShrinkRadioId, {45, 58}, false},
        {"shrink in the bottom-right corner", kShrinkRadioId, {94, 1}, false},
        {"enlarge by the left edge", kEnlargeRadioId, {3, 32}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRetouchBrushPanelDlg* panel = OpenRetouch(33022);
        ASSERT_NE(nullptr, panel);
        Click(*panel, c.radio);
        EXPECT_EQ(c.radio == kShrinkRadioId ? kRetouchShrink : kRetouchEnlarge, panel->Canvas().GetMode());
        const CDibImage before(*panel->Canvas().GetImage());
        ClickCanvas(panel->Canvas(), c.at);
        EXPECT_EQ(c.changes, !SamePixels(before, *panel->Canvas().GetImage()));
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitClosed());
    }
}

TEST_F(RetouchBrushPanelsTest, UndoGoesBackToTheOpeningPictureInTheSamePicture)
{
    for (UINT command : {33020u, 33021u, 33022u}) {
        SCOPED_TRACE(command);
        const CDibImage before(*Photo());
        CRetouchBrushPanelDlg* panel = OpenRetouch(command);
        ASSERT_NE(nullptr, panel);
        CRetouchBrushCanvas& canvas = panel->Canvas();
        CDibImage* work = canvas.GetImage();
        Stroke(canvas, kStrokeFrom, kStrokeTo);
        ClickCanvas(canvas, CPoint(45, 16));
        ASSERT_FALSE(SamePixels(before, *work));
        const CDibImage painted(*work);

        // Without memory for the copy the strokes stay as they were.
        blockcache::Release();
        blockcache::SetAllocator([](size_t, bool) -> void* { return nullptr; });
        Click(*panel, kRetouchUndoId);
        blockcache::SetAllocator(nullptr);
        EXPECT_TRUE(SamePixels(painted, *work));

        Click(*panel, kRetouchUndoId);
        EXPECT_EQ(work, canvas.GetImage()) << "the canvas keeps painting on the working image";
        EXPECT_TRUE(SamePixels(before, *work));
        // Strokes after Undo land in the same picture.
        Stroke(canvas, kStrokeFrom, kStrokeTo);
        EXPECT_TRUE(ChangedNear(before, *work, kStrokeFrom, 6));
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitClosed());
    }
}

TEST_F(RetouchBrushPanelsTest, OkCommitsTheWorkingImageAsOneStepNamedByTheCaption)
{
    for (const RetouchCommand& c : kCommands) {
        SCOPED_TRACE(c.caption);
        OpenPhoto(PatternPicture());
        const CDibImage before(*Photo());
        const int history = History();
        CRetouchBrushPanelDlg* panel = OpenRetouch(c.id);
        ASSERT_NE(nullptr, panel);
        CRetouchBrushCanvas& canvas = panel->Canvas();
        if (c.panel == kPupilDilationPanel) ClickCanvas(canvas, kOnStroke);
        else Stroke(canvas, kStrokeFrom, kStrokeTo);
        const CDibImage shown(*canvas.GetImage());
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        panel->SendMessage(WM_COMMAND, IDOK, 0);  // Enter held
        // The committed picture is the layer's now: the canvas let go of it
        // before the view deletes the panel, and paints nothing.
        EXPECT_EQ(nullptr, canvas.GetImage());
        Shot(canvas);
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ(c.caption, Narrow(LastStepName()));
        EXPECT_TRUE(SamePixels(shown, *Photo()));
        EXPECT_TRUE(ChangedNear(before, *Photo(), kOnStroke, 6));
        EXPECT_FALSE(DiffersAt(before, *Photo(), kAwayFromStroke));
        Undo();
        EXPECT_TRUE(SamePixels(before, *Photo()));
    }
}

TEST_F(RetouchBrushPanelsTest, TheNavigatorFollowsStrokesAndUndo)
{
    Frame()->m_bTellBars = true;
    const COLORREF photo = RGB(70, 60, 50);
    OpenPhoto(SolidPicture(kPhotoWidth, kPhotoHeight, photo));
    CRetouchBrushPanelDlg* panel = OpenRetouch(33021);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(photo, NavigatorShows(*Photo(), kOnStroke)) << "at opening";
    Stroke(panel->Canvas(), kStrokeFrom, kStrokeTo);
    const RGBQUAD whitened = panel->Canvas().GetImage()->GetPixelColor(kOnStroke.x, kOnStroke.y);
    const COLORREF stroked = RGB(whitened.rgbRed, whitened.rgbGreen, whitened.rgbBlue);
    ASSERT_GT(GetRValue(stroked), GetRValue(photo) + 20) << "the stroke did not whiten";
    EXPECT_TRUE(Alike(stroked, NavigatorShows(*Photo(), kOnStroke))) << "after the stroke";
    EXPECT_EQ(photo, NavigatorShows(*Photo(), kAwayFromStroke)) << "away from the stroke";
    Click(*panel, kRetouchUndoId);
    EXPECT_EQ(photo, NavigatorShows(*Photo(), kOnStroke)) << "after Undo";
    // A stroke released beside the canvas ended all the same.
    CBrushCanvas& canvas = panel->Canvas();
    const CPoint a = OnCanvas(canvas, kStrokeFrom), b = OnCanvas(canvas, kStrokeTo);
    CRect client;
    canvas.GetClientRect(&client);
    Mouse(canvas.m_hWnd, WM_MOUSEMOVE, a.x, a.y);
    Mouse(canvas.m_hWnd, WM_LBUTTONDOWN, a.x, a.y, MK_LBUTTON);
    Mouse(canvas.m_hWnd, WM_MOUSEMOVE, b.x, b.y, MK_LBUTTON);
    Mouse(canvas.m_hWnd, WM_LBUTTONUP, b.x, client.bottom + 20);
    EXPECT_TRUE(Alike(stroked, NavigatorShows(*Photo(), kOnStroke))) << "after a stroke released beside the canvas";
    panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitClosed());
}

TEST_F(RetouchBrushPanelsTest, OkRightAfterUndoCommitsTheUnchangedPicture)
{
    const CDibImage before(*Photo());
    const int history = History();
    CRetouchBrushPanelDlg* panel = OpenRetouch(33021);
    ASSERT_NE(nullptr, panel);
    Stroke(panel->Canvas(), kStrokeFrom, kStrokeTo);
    Click(*panel, kRetouchUndoId);
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(history + 1, History());
    EXPECT_TRUE(SamePixels(before, *Photo()));
}

}  // namespace
