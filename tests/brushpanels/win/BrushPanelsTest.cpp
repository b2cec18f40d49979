// The brush, click and tilt panels in the program's own view, opened as
// their commands open them and driven by the mouse messages a user's hand
// would send: strokes read back from the canvas's pixels, Undo, OK as one
// step named by the caption, Cancel, and GDI objects across open/close.
#include "BrushPanelFixture.h"

#include "brushpanels/win/BrushPanels.h"
#include "brushpanels/win/DlgStaubing.h"
#include "document/win/DemoDocCommandIds.h"
#include "effects/EffectProcessor.h"
#include "skin/win/SkinSliderCtrl.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using namespace brushtest;

TEST_F(BrushPanelsTest, MaskBrushPanelsOpenWithTheirBrushAndFirstChange)
{
    // A 96 x 64 photo: clamp(96 / 8, 5, 256) = 12; the soft focus's one disc
    // is half the longer side; the restore brush's feather 8 is hardness 2.
    struct Case {
        UINT panel;
        int brush, brushMax, second, hardness, dragPaint;
    };
    const Case cases[] = {
        {kColorBecloudPanel, 12, 256, -1, 3, 1},
        {kFocusMagicWandPanel, 12, 256, 6, 3, 1},
        {kDreamStylePanel, 48, 48, 8, 5, 0},
        {kRestoreBrushPanel, 60, 256, 8, 2, 1},
    };
    CEffectProcessor fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        CMaskBrushPanelDlg* panel = Open<CMaskBrushPanelDlg>(c.panel);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(c.brush, panel->Slider(0).GetPos());
        EXPECT_EQ(c.brushMax, panel->Slider(0).GetRangeMax());
        EXPECT_EQ(std::to_string(c.brush), Narrow(EditText(*panel, 0)));
        if (c.second >= 0) {
            EXPECT_EQ(c.second, panel->Slider(1).GetPos());
        }
        CMaskBrushCanvas& canvas = panel->Canvas();
        EXPECT_EQ(c.brush, canvas.GetRadius());
        EXPECT_EQ(c.hardness, canvas.GetHardness());
        EXPECT_EQ(c.dragPaint, canvas.GetDragPaint());
        EXPECT_EQ(2u * c.brush, canvas.GetBrushMask().GetWidth());
        // The working image is the canvas's base; the view is told of the
        // unchanged photo.
        const CDibImage* work = panel->GetPreviewImage();
        ASSERT_NE(nullptr, work);
        EXPECT_TRUE(SamePixels(*Photo(), *work));
        const testsupport::Capture shot = Shot(canvas);
        const RGBQUAD shown = ShownAt(canvas, shot, kOnStroke), photo = Photo()->GetPixelColor(45, 32);
        if (c.panel == kColorBecloudPanel) {
            EXPECT_TRUE(IsGrey(shown));
        }
        if (c.panel == kRestoreBrushPanel) {
            EXPECT_TRUE(SameColour(shown, photo));
        }
        if (c.second >= 0 && c.panel != kRestoreBrushPanel) {
            CDibImage blurred(*Photo());
            ASSERT_TRUE(fx.GaussianBlur(&blurred, &blurred, double(c.second), 0, 0));
            EXPECT_TRUE(SameColour(shown, blurred.GetPixelColor(45, 32)));
        }
        m_doc->CloseEffectPanel();
    }
}

TEST_F(BrushPanelsTest, AStrokeBringsBackTheColoursAndUndoTakesEveryStrokeBack)
{
    CMaskBrushPanelDlg* panel = Open<CMaskBrushPanelDlg>(kColorBecloudPanel);
    ASSERT_NE(nullptr, panel);
    CMaskBrushCanvas& canvas = panel->Canvas();
    Stroke(canvas, kStrokeFrom, kStrokeTo);
    Stroke(canvas, CPoint(45, 50), CPoint(45, 40));
    testsupport::Capture shot = Shot(canvas);
    for (CPoint p : {kStrokeFrom, kOnStroke, kStrokeTo, CPoint(45, 45)})
        EXPECT_TRUE(SameColour(Photo()->GetPixelColor(p.x, p.y), ShownAt(canvas, shot, p))) << p.x << "," << p.y;
    EXPECT_TRUE(IsGrey(ShownAt(canvas, shot, kAwayFromStroke)));
    // The photo itself is untouched while the panel is open.
    EXPECT_TRUE(SamePixels(PatternPicture(), *Photo()));

    Click(*panel, kBrushUndoId);
    shot = Shot(canvas);
    for (CPoint p : {kStrokeFrom, kOnStroke, CPoint(45, 45)}) EXPECT_TRUE(IsGrey(ShownAt(canvas, shot, p)));
}

TEST_F(BrushPanelsTest, UndoAndRedoUnderAMaskBrushPanelStepThroughItsStrokesAndLeaveTheHistory)
{
    m_doc->OnCmdMsg(ID_IMAGE_FLIP, CN_COMMAND, nullptr, nullptr);
    const CDibImage flipped(*Photo());
    const int history = m_doc->m_layers.GetHistoryIndex();
    CMaskBrushPanelDlg* panel = Open<CMaskBrushPanelDlg>(kColorBecloudPanel);
    ASSERT_NE(nullptr, panel);
    CMaskBrushCanvas& canvas = panel->Canvas();
    const CPoint first = kOnStroke, second(45, 45);
    auto shows = [&](CPoint p) {
        const testsupport::Capture shot = Shot(canvas);
        return SameColour(flipped.GetPixelColor(p.x, p.y), ShownAt(canvas, shot, p)) ? "photo" : "grey";
    };
    // Ctrl+Z with nothing painted does nothing.
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP);
    EXPECT_STREQ("grey", shows(first));
    Stroke(canvas, kStrokeFrom, kStrokeTo);
    Stroke(canvas, CPoint(45, 50), CPoint(45, 40));

    const struct {
        UINT command;
        const char* first;
        const char* second;
    } steps[] = {
        {ID_EDIT_UNDO_STEP, "photo", "grey"}, {ID_EDIT_UNDO_STEP, "grey", "grey"},
        {ID_EDIT_UNDO_STEP, "grey", "grey"},  {ID_EDIT_REDO_STEP, "photo", "grey"},
        {ID_EDIT_REDO_STEP, "photo", "photo"}, {ID_EDIT_REDO_STEP, "photo", "photo"},
    };
    for (const auto& s : steps) {
        m_view->SendMessage(WM_COMMAND, s.command);
        EXPECT_STREQ(s.first, shows(first)) << s.command;
        EXPECT_STREQ(s.second, shows(second)) << s.command;
        EXPECT_EQ(panel, m_view->GetPanel()) << s.command;
        EXPECT_EQ(history, m_doc->m_layers.GetHistoryIndex()) << s.command;
        EXPECT_TRUE(SamePixels(flipped, *Photo())) << s.command;
    }
    // A new stroke after one taken back leaves nothing to bring back.
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP);
    Stroke(canvas, CPoint(20, 10), CPoint(70, 10));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO_STEP);
    EXPECT_STREQ("grey", shows(second));
}

TEST_F(BrushPanelsTest, ABlurChangeKeepsThePaintedSharpnessAndUndoKeepsTheNewBlur)
{
    CMaskBrushPanelDlg* panel = Open<CMaskBrushPanelDlg>(kFocusMagicWandPanel);
    ASSERT_NE(nullptr, panel);
    CMaskBrushCanvas& canvas = panel->Canvas();
    Stroke(canvas, kStrokeFrom, kStrokeTo);
    panel->Slider(1).SetPos(2);
    panel->SendMessage(WM_SLIDER_RELEASED, 1364, 0);
    EXPECT_EQ("2", Narrow(EditText(*panel, 1)));
    CEffectProcessor fx;
    CDibImage blurred(*Photo());
    ASSERT_TRUE(fx.GaussianBlur(&blurred, &blurred, 2.0, 0, 0));
    testsupport::Capture shot = Shot(canvas);
    EXPECT_TRUE(SameColour(Photo()->GetPixelColor(45, 32), ShownAt(canvas, shot, kOnStroke)));
    EXPECT_TRUE(SameColour(blurred.GetPixelColor(45, 4), ShownAt(canvas, shot, kAwayFromStroke)));

    Click(*panel, kBrushUndoId);
    shot = Shot(canvas);
    EXPECT_TRUE(SameColour(blurred.GetPixelColor(45, 32), ShownAt(canvas, shot, kOnStroke)));
    // A typed blur acts the same way.
    panel->Edit(1).SetWindowText(L"9");
    EXPECT_EQ(9, panel->Slider(1).GetPos());
}

TEST_F(BrushPanelsTest, SoftFocusMovesItsOneSharpDiscWithEachClick)
{
    CMaskBrushPanelDlg* panel = Open<CMaskBrushPanelDlg>(kDreamStylePanel);
    ASSERT_NE(nullptr, panel);
    CMaskBrushCanvas& canvas = panel->Canvas();
    // A radius of 10 keeps the two discs apart on the small photo.
    panel->Edit(0).SetWindowText(L"10");
    ASSERT_EQ(10, canvas.GetRadius());
    CEffectProcessor fx;
    CDibImage blurred(*Photo());
    ASSERT_TRUE(fx.GaussianBlur(&blurred, &blurred, 8.0, 0, 0));
    ClickCanvas(canvas, CPoint(20, 32));
    testsupport::Capture shot = Shot(canvas);
    EXPECT_TRUE(SameColour(Photo()->GetPixelColor(20, 32), ShownAt(canvas, shot, CPoint(20, 32))));
    ClickCanvas(canvas, CPoint(70, 32));
    shot = Shot(canvas);
    EXPECT_TRUE(SameColour(blurred.GetPixelColor(20, 32), ShownAt(canvas, shot, CPoint(20, 32))));
    EXPECT_TRUE(SameColour(Photo()->GetPixelColor(70, 32), ShownAt(canvas, shot, CPoint(70, 32))));
}

TEST_F(BrushPanelsTest, OkMergesThePaintingAsOneStepNamedByTheCaption)
{
    for (UINT id : {kColorBecloudPanel, kFocusMagicWandPanel, kDreamStylePanel, kRestoreBrushPanel}) {
        SCOPED_TRACE(id);
        OpenPhoto(PatternPicture());
        if (id == kRestoreBrushPanel) ThresholdFirst();
        const CDibImage unchanged(id == kRestoreBrushPanel ? PatternPicture() : *Photo());
        const CDibImage current(*Photo());
        CMaskBrushPanelDlg* panel = Open<CMaskBrushPanelDlg>(id);
        ASSERT_NE(nullptr, panel);
        panel->Edit(0).SetWindowText(L"10");
        CMaskBrushCanvas& canvas = panel->Canvas();
        if (id == kDreamStylePanel) ClickCanvas(canvas, kOnStroke);
        else Stroke(canvas, kStrokeFrom, kStrokeTo);
        const int history = History();
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        panel->SendMessage(WM_COMMAND, IDOK, 0);  // Enter held
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ(Narrow(panel->GetCaption()), Narrow(LastStepName()));
        // The committed working image is the layer's now: the canvas let go
        // of it before the view deletes the panel, and paints nothing.
        EXPECT_EQ(nullptr, panel->GetPreviewImage());
        Shot(canvas);
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(DWORD(kPhotoWidth), Photo()->GetWidth());
        EXPECT_TRUE(SameColour(unchanged.GetPixelColor(45, 32), Photo()->GetPixelColor(45, 32)));
        const RGBQUAD away = Photo()->GetPixelColor(45, 4);
        if (id == kColorBecloudPanel) {
            EXPECT_TRUE(IsGrey(away));
        }
        if (id == kRestoreBrushPanel) {
            EXPECT_TRUE(SameColour(current.GetPixelColor(45, 4), away));
        }
        if (id == kFocusMagicWandPanel || id == kDreamStylePanel) {
            CEffectProcessor fx;
            CDibImage blurred(unchanged);
            ASSERT_TRUE(fx.GaussianBlur(&blurred, &blurred, id == kDreamStylePanel ? 8.0 : 6.0, 0, 0));
            EXPECT_TRUE(SameColour(blurred.GetPixelColor(45, 4), away));
        }
        // One undo step brings the photo back.
        m_doc->OnCmdMsg(ID_EDIT_UNDO_STEP, CN_COMMAND, nullptr, nullptr);
        EXPECT_TRUE(SamePixels(current, *Photo()));
    }
}

// Same alpha plane, or none in both.
bool SameAlpha(const CDibImage& a, const CDibImage& b)
{
    if (a.AlphaIsValid() != b.AlphaIsValid() || a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (LONG y = 0; y < LONG(a.GetHeight()) && a.AlphaIsValid(); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x)
            if (a.AlphaGet(x, y) != b.AlphaGet(x, y)) return false;
    return true;
}

// Undo leaves nothing of the strokes before it: a stroke, Undo, another
// stroke and OK commit exactly what the other stroke alone commits, as one
// step, also over a photo with transparency of its own.
TEST_F(BrushPanelsTest, AStrokeUndoneLeavesNothingInWhatOkCommits)
{
    struct Case {
        UINT id;
        bool ownAlpha;
    };
    const Case cases[] = {{kColorBecloudPanel, false}, {kFocusMagicWandPanel, false}, {kDreamStylePanel, false},
                          {kRestoreBrushPanel, false}, {kColorBecloudPanel, true},     {kFocusMagicWandPanel, true}};
    const CPoint first[] = {{20, 54}, {70, 54}}, second[] = {{20, 16}, {70, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.ownAlpha ? " with alpha" : ""));
        CDibImage photo = PatternPicture();
        if (c.ownAlpha) {
            photo.AlphaCreate();
            for (LONG y = 0; y < kPhotoHeight; ++y)
                for (LONG x = 0; x < kPhotoWidth; ++x) photo.AlphaSet(x, y, BYTE(40 + (x * 2 + y) % 216));
        }
        const auto paint = [&](CMaskBrushCanvas& canvas, const CPoint* stroke) {
            if (c.id == kDreamStylePanel) ClickCanvas(canvas, stroke[0]);
            else Stroke(canvas, stroke[0], stroke[1]);
        };
        const auto open = [&]() -> CMaskBrushPanelDlg* {
            OpenPhoto(photo);
            if (c.id == kRestoreBrushPanel) ThresholdFirst();
            CMaskBrushPanelDlg* panel = Open<CMaskBrushPanelDlg>(c.id);
            if (panel) panel->Edit(0).SetWindowText(L"10");
            return panel;
        };
        CMaskBrushPanelDlg* panel = open();
        ASSERT_NE(nullptr, panel);
        paint(panel->Canvas(), second);
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitClosed());
        const CDibImage expected(*Photo());

        panel = open();
        ASSERT_NE(nullptr, panel);
        const CDibImage unchanged(c.id == kRestoreBrushPanel ? photo : *Photo());
        CMaskBrushCanvas& canvas = panel->Canvas();
        paint(canvas, first);
        if (!c.ownAlpha) {
            ASSERT_TRUE(SameColour(unchanged.GetPixelColor(first[0].x, first[0].y),
                                   ShownAt(canvas, Shot(canvas), first[0])))
                << "the first stroke painted nothing";
        }
        Click(*panel, kBrushUndoId);
        paint(canvas, second);
        const int history = History();
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(history + 1, History());
        EXPECT_TRUE(SamePixels(expected, *Photo()));
        EXPECT_TRUE(SameAlpha(expected, *Photo()));
    }
}

TEST_F(BrushPanelsTest, OkWithNothingPaintedCommitsTheChangedPhotoEverywhereAsOneStep)
{
    struct Case {
        UINT id;
        double blur;  // 0: the photo greyed (colour wand) or as it is (restore brush)
    };
    const Case cases[] = {{kColorBecloudPanel, 0}, {kFocusMagicWandPanel, 6}, {kDreamStylePanel, 8},
                          {kRestoreBrushPanel, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        OpenPhoto(PatternPicture());
        if (c.id == kRestoreBrushPanel) ThresholdFirst();
        const CDibImage current(*Photo());
        CDibImage expected(current);
        CEffectProcessor fx;
        if (c.id == kColorBecloudPanel) {
            ASSERT_TRUE(expected.GrayScale());
        }
        if (c.blur > 0) {
            ASSERT_TRUE(fx.GaussianBlur(&expected, &expected, c.blur, 0, 0));
        }
        CMaskBrushPanelDlg* panel = Open<CMaskBrushPanelDlg>(c.id);
        ASSERT_NE(nullptr, panel);
        const int history = History();
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(history + 1, History());
        ASSERT_EQ(current.GetWidth(), Photo()->GetWidth());
        ASSERT_EQ(current.GetHeight(), Photo()->GetHeight());
        int differing = 0;
        for (LONG y = 0; y < kPhotoHeight; ++y)
            for (LONG x = 0; x < kPhotoWidth; ++x)
                if (!SameColour(expected.GetPixelColor(x, y), Photo()->GetPixelColor(x, y)) ||
                    (Photo()->AlphaIsValid() && Photo()->AlphaGet(x, y) != 255))
                    ++differing;
        EXPECT_EQ(differing, 0);
        m_doc->OnCmdMsg(ID_EDIT_UNDO_STEP, CN_COMMAND, nullptr, nullptr);
        EXPECT_TRUE(SamePixels(current, *Photo()));
    }
}

TEST_F(BrushPanelsTest, TheRestoreBrushWithoutAnEarlierStateRestoresNothing)
{
    // A photo just opened has no earlier state: the brush opens and its
    // strokes paint back the photo as it is.
    CEffectPanelDlg* opened = Command(33031);
    auto* panel = dynamic_cast<CMaskBrushPanelDlg*>(opened);
    ASSERT_NE(nullptr, panel);
    Stroke(panel->Canvas(), kStrokeFrom, kStrokeTo);
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitClosed());
    // The same colours blended: at most the blend's rounding apart.
    const CDibImage pattern = PatternPicture();
    int furthest = 0;
    for (LONG y = 0; y < kPhotoHeight; ++y)
        for (LONG x = 0; x < kPhotoWidth; ++x) {
            const RGBQUAD a = pattern.GetPixelColor(x, y), b = Photo()->GetPixelColor(x, y);
            furthest = std::max({furthest, std::abs(a.rgbRed - b.rgbRed), std::abs(a.rgbGreen - b.rgbGreen),
                                 std::abs(a.rgbBlue - b.rgbBlue)});
        }
    EXPECT_LE(furthest, 1);
}

TEST_F(BrushPanelsTest, CancelLeavesTheLayerAndLeavesNoGdiObjectsBehind)
{
    const UINT panels[] = {kColorBecloudPanel, kFocusMagicWandPanel, kDreamStylePanel, kRestoreBrushPanel,
                           kRedEyePanel,       kRemoveSpotPanel,     421,
                           kHighCutoutPanel,   kHighMaskCutoutPanel, 33032,
                           33020,              33025,                kTeethWhitenPanel,
                           33022,              33027};
    auto run = [&](UINT id) {
        CEffectPanelDlg* panel = Open<CEffectPanelDlg>(id);
        ASSERT_NE(nullptr, panel);
        if (auto* brush = dynamic_cast<CMaskBrushPanelDlg*>(panel)) Stroke(brush->Canvas(), kStrokeFrom, kStrokeTo);
        if (auto* cutout = dynamic_cast<CCutoutPanelDlg*>(panel)) Stroke(cutout->Canvas(), kStrokeFrom, kStrokeTo);
        if (auto* pen = dynamic_cast<CDlgStaubing*>(panel)) Stroke(pen->Canvas(), kStrokeFrom, kStrokeTo);
        if (auto* retouch = dynamic_cast<CRetouchBrushPanelDlg*>(panel)) {
            Stroke(retouch->Canvas(), kStrokeFrom, kStrokeTo);
            ClickCanvas(retouch->Canvas(), CPoint(45, 16));
        }
        // Resized as the view resizes it.
        CRect client;
        m_view->GetClientRect(&client);
        for (int i = 0; i < 3; ++i) panel->Place(CRect(0, 0, client.Width() - 40 * i, client.Height() - 30 * i));
        Shot(*panel);
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitClosed());
    };
    for (UINT id : panels) run(id);  // first openings load what stays loaded
    testsupport::PumpPending();
    const CDibImage before(*Photo());
    const int history = History();
    const BOOL modified = m_doc->IsModified();
    const DWORD gdiObjects = testsupport::GdiObjectCount();
    for (UINT id : panels) {
        SCOPED_TRACE(id);
        run(id);
        EXPECT_EQ(0, m_doc->m_nPanelId);
        EXPECT_TRUE(SamePixels(before, *Photo()));
        EXPECT_EQ(history, History());
        EXPECT_EQ(modified, m_doc->IsModified());
    }
    testsupport::PumpPending();
    EXPECT_EQ(gdiObjects, testsupport::GdiObjectCount());
}

// A photo with a red eye at (30, 32), a dark spot at (70, 32) and a faint
// one (12 below the ground's luma) at (60, 32), picture points from the
// bottom row.
CDibImage FacePicture()
{
    CDibImage picture(kPhotoWidth, kPhotoHeight, 24);
    for (LONG y = 0; y < kPhotoHeight; ++y)
        for (LONG x = 0; x < kPhotoWidth; ++x) {
            RGBQUAD c{150, 160, 170, 0};
            if ((x - 30) * (x - 30) + (y - 32) * (y - 32) <= 16) c = RGBQUAD{30, 30, 230, 0};
            if ((x - 70) * (x - 70) + (y - 32) * (y - 32) <= 2) c = RGBQUAD{40, 40, 40, 0};
            if ((x - 60) * (x - 60) + (y - 32) * (y - 32) <= 2) c = RGBQUAD{138, 148, 158, 0};
            picture.SetPixelColor(x, y, c);
        }
    return picture;
}

// A click of the mouse at a client point of a window.
void ClickAt(CWnd& wnd, int x, int y)
{
    Mouse(wnd.m_hWnd, WM_MOUSEMOVE, x, y);
    Mouse(wnd.m_hWnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Mouse(wnd.m_hWnd, WM_LBUTTONUP, x, y);
}

// The preview's client point over a picture point (from the bottom row).
CPoint OverPixel(CEffectPreviewWnd& preview, CPoint pixel)
{
    CRect image;
    preview.GetImageRect(&image);
    const float zoom = preview.GetZoom();
    return CPoint(image.left + int((float(pixel.x) + 0.5f) * zoom),
                  image.top + int((float(kPhotoHeight - 1 - pixel.y) + 0.5f) * zoom));
}

TEST_F(BrushPanelsTest, ClicksAccumulateOnlyOnThePictureAndUndoTakesThemAllBack)
{
    struct Case {
        UINT panel;
        CPoint at;
    };
    for (const Case& c : {Case{kRedEyePanel, {30, 32}}, Case{kRemoveSpotPanel, {70, 32}}}) {
        SCOPED_TRACE(c.panel);
        OpenPhoto(FacePicture());
        const CDibImage before(*Photo());
        auto* panel = Open<CClickRetouchPanelDlg>(c.panel);
        ASSERT_NE(nullptr, panel);
        CEffectPreviewWnd& preview = panel->Preview();
        EXPECT_EQ(panel->Slider(0).GetPos(), preview.GetBrushRadius());
        // The circle follows the range once the slider is released.
        panel->Slider(0).SetPos(7);
        panel->SendMessage(WM_SLIDER_MOVING, 1228, 0);
        EXPECT_NE(7, preview.GetBrushRadius());
        panel->SendMessage(WM_SLIDER_RELEASED, 1228, 0);
        EXPECT_EQ(7, preview.GetBrushRadius());
        CRect image;
        preview.GetImageRect(&image);
        const CPoint over = OverPixel(preview, c.at);
        ClickAt(preview, over.x, over.y);
        ClickAt(preview, over.x, over.y);
        EXPECT_EQ(2, panel->GetClickCount());
        const RGBQUAD was = before.GetPixelColor(c.at.x, c.at.y);
        EXPECT_FALSE(SameColour(was, panel->GetPreviewImage()->GetPixelColor(c.at.x, c.at.y)));
        EXPECT_TRUE(SamePixels(before, *Photo()));
        // Beside the picture: nothing is picked, nothing counted.
        const CDibImage twice(*panel->GetPreviewImage());
        ClickAt(preview, image.left - 2, image.top - 2);
        EXPECT_EQ(2, panel->GetClickCount());
        EXPECT_TRUE(SamePixels(twice, *panel->GetPreviewImage()));

        Click(*panel, 1141);
        EXPECT_EQ(0, panel->GetClickCount());
        EXPECT_TRUE(SamePixels(before, *panel->GetPreviewImage()));
        ClickAt(preview, over.x, over.y);
        const int history = History();
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ(Narrow(panel->GetCaption()), Narrow(LastStepName()));
        EXPECT_FALSE(SameColour(was, Photo()->GetPixelColor(c.at.x, c.at.y)));
        ASSERT_TRUE(WaitClosed());
    }
}

TEST_F(BrushPanelsTest, AClickRetouchesWithTheRangeAndStrengthOfTheirOwnRows)
{
    // Values off the defaults, whose swap or defaults retouch otherwise. The
    // red eye lies 12 to 20 pixels off the click: only the range reaches it
    // (its strength changes nothing). The spot click is on the faint spot,
    // which only a strength above 13 removes, with the dark spot 10 pixels
    // off, which only a range above 10 reaches.
    const struct Case {
        UINT panel;
        CPoint at;
        int range, strength;
    } cases[] = {{kRedEyePanel, {46, 32}, 25, 10}, {kRemoveSpotPanel, {60, 32}, 20, 5}};
    CEffectProcessor fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        OpenPhoto(FacePicture());
        const CDibImage before(*Photo());
        auto* panel = Open<CClickRetouchPanelDlg>(c.panel);
        ASSERT_NE(nullptr, panel);
        const int values[2] = {c.range, c.strength};
        for (size_t row = 0; row < 2; ++row) {
            panel->Slider(row).SetPos(values[row]);
            panel->SendMessage(WM_SLIDER_RELEASED, panel->GetSpec().rows[row].slider, 0);
        }
        auto retouched = [&](int range, int strength) {
            CDibImage picture(before);
            const EffectResult made = c.panel == kRedEyePanel
                                          ? fx.RemoveRedEye(&picture, c.at.x, c.at.y, range, strength)
                                          : fx.RemoveSpot(&picture, c.at.x, c.at.y, range, strength);
            EXPECT_TRUE(bool(made));
            return picture;
        };
        const CDibImage expected = retouched(c.range, c.strength);
        ASSERT_FALSE(SamePixels(before, expected));
        ASSERT_FALSE(SamePixels(expected, retouched(c.strength, c.range)));
        const CDibImage defaults = retouched(panel->GetSpec().rows[0].def, panel->GetSpec().rows[1].def);
        ASSERT_FALSE(SamePixels(expected, defaults));
        const CPoint over = OverPixel(panel->Preview(), c.at);
        ClickAt(panel->Preview(), over.x, over.y);
        ASSERT_EQ(1, panel->GetClickCount());
        EXPECT_TRUE(SamePixels(expected, *panel->GetPreviewImage()));
        m_doc->CloseEffectPanel();
    }
}

TEST_F(BrushPanelsTest, TiltAnglesTypedOrDrawnKeepSliderEditAndPictureInStep)
{
    auto* panel = Open<CDlgSlantingAmend>(421);
    ASSERT_NE(nullptr, panel);
    auto shown = [&] {
        CString text;
        panel->Edit().GetWindowText(text);
        return Narrow(text);
    };
    EXPECT_EQ("0", shown());
    EXPECT_EQ(-360, panel->Slider().GetRangeMin());
    struct Typed {
        const wchar_t* text;
        const char* shows;
        int angle;
    };
    // A text that is no number leaves the angle as it was.
    for (const Typed& t : {Typed{L"400", "360", 360}, Typed{L"-45", "-45", -45}, Typed{L"-9999", "-360", -360},
                           Typed{L"12x", "12x", -360}}) {
        panel->Edit().SetWindowText(t.text);
        EXPECT_EQ(t.shows, shown()) << t.shows;
        EXPECT_EQ(t.angle, panel->Slider().GetPos()) << t.shows;
        EXPECT_FLOAT_EQ(float(t.angle), panel->Frame().GetRotation()) << t.shows;
    }
    // A line rising to the right: on release the picture turns clockwise
    // (a negative angle) until it is level, and the slider and edit follow.
    CCropFrameCtrl& frame = panel->Frame();
    CRect client;
    frame.GetClientRect(&client);
    const CPoint centre = client.CenterPoint();
    auto drawLine = [&](int dx, int dy) {
        // As a user sees it: the control has painted the picture as it stands.
        frame.UpdateWindow();
        Mouse(frame.m_hWnd, WM_LBUTTONDOWN, centre.x - dx, centre.y + dy, MK_LBUTTON);
        Mouse(frame.m_hWnd, WM_MOUSEMOVE, centre.x + dx, centre.y - dy, MK_LBUTTON);
        Mouse(frame.m_hWnd, WM_LBUTTONUP, centre.x + dx, centre.y - dy);
        testsupport::PumpPending();
    };
    // Inside the 96 x 64 picture, which the frame covers.
    drawLine(40, 8);
    const float levelled = -float(std::atan2(16.0, 80.0) * 180.0 / 3.14159265358979);
    EXPECT_NEAR(levelled, frame.GetRotation(), 0.5f);
    EXPECT_EQ(int(frame.GetRotation()), panel->Slider().GetPos());
    EXPECT_EQ(std::to_string(int(frame.GetRotation())), shown());
    // Lines past a whole turn show (and stay) within it.
    frame.SetRotation(-355.0f);
    drawLine(40, 8);
    EXPECT_NEAR(-355.0f + levelled + 360.0f, frame.GetRotation(), 0.5f);
    EXPECT_EQ(int(frame.GetRotation()), panel->Slider().GetPos());
    EXPECT_EQ(std::to_string(int(frame.GetRotation())), shown());

    // What the frame shows turned and cropped is what OK commits.
    const CDibImage* turned = frame.GetCroppedImage();
    ASSERT_NE(nullptr, turned);
    const CDibImage expected(*turned);
    ASSERT_FALSE(SamePixels(PatternPicture(), expected));
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(history + 1, History());
    EXPECT_EQ("倾斜修正", Narrow(LastStepName()));
    EXPECT_EQ(DWORD(kPhotoWidth), Photo()->GetWidth());
    EXPECT_TRUE(SamePixels(expected, *Photo()));
    ASSERT_TRUE(WaitClosed());
}

// Real keys, as a user types a new angle over the one shown: the minus
// alone waits, the picture turned as it was; each number typed after it
// turns it; an emptied edit waits too, and left, shows the angle again.
TEST_F(BrushPanelsTest, ANegativeAngleIsTypedKeyByKey)
{
    auto* panel = Open<CDlgSlantingAmend>(421);
    ASSERT_NE(nullptr, panel);
    Frame()->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(Frame()->m_hWnd);
    panel->Edit().SetWindowText(L"30");
    ASSERT_EQ(30, panel->Slider().GetPos());
    const HWND edit = panel->Edit().m_hWnd;
    auto shown = [&] {
        CString text;
        panel->Edit().GetWindowText(text);
        return Narrow(text);
    };
    ASSERT_TRUE(testsupport::SelectTextByKeys(edit)) << "the edit's text selected";
    const struct {
        WORD key;
        const char* shows;
        int angle;  // the slider's and the picture's afterwards
    } steps[] = {{VK_OEM_MINUS, "-", 30}, {'1', "-1", -1}, {'2', "-12", -12}, {VK_BACK, "-1", -1},
                 {VK_BACK, "-", -1},      {VK_BACK, "", -1}, {'7', "7", 7}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("shows \"") + step.shows + "\"");
        ASSERT_TRUE(testsupport::PressKeys({step.key}));
        ASSERT_TRUE(HandleUntil([&] { return shown() == step.shows && !(::GetQueueStatus(QS_INPUT) >> 16); }))
            << "the edit shows " << shown();
        EXPECT_EQ(step.angle, panel->Slider().GetPos());
        EXPECT_FLOAT_EQ(float(step.angle), panel->Frame().GetRotation());
    }
    // Emptied and left: the edit shows the angle the picture is turned by.
    ASSERT_TRUE(testsupport::PressKeys({VK_BACK}));
    ASSERT_TRUE(HandleUntil([&] { return shown().empty(); })) << "the edit shows " << shown();
    panel->Slider().SetFocus();
    EXPECT_EQ("7", shown());
    EXPECT_EQ(7, panel->Slider().GetPos());
}

TEST_F(BrushPanelsTest, FreeRotationAtAngleZeroCommitsThePictureAsItIs)
{
    CEffectPanelDlg* panel = Command(33062);
    ASSERT_NE(nullptr, dynamic_cast<CDlgSlantingAmend*>(panel));
    EXPECT_EQ("自由旋转", Narrow(panel->GetCaption()));
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(history + 1, History());
    EXPECT_EQ("自由旋转", Narrow(LastStepName()));
    EXPECT_TRUE(SamePixels(PatternPicture(), *Photo()));
}

}  // namespace

namespace {

TEST_F(BrushPanelsTest, TiltCommandsWithoutAPictureShowThePanelAndCommitNothing)
{
    // Both commands open the panel without looking for an image first; a
    // background without pixels gives it nothing to turn.
    Photo()->Destroy();
    for (UINT command : {33051u, 33062u}) {
        SCOPED_TRACE(command);
        const int history = History();
        auto* panel = dynamic_cast<CDlgSlantingAmend*>(Command(command));
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(nullptr, panel->GetPreviewImage());
        panel->Edit().SetWindowText(L"30");
        Shot(*panel);
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(history, History());
    }
}

}  // namespace

TEST_F(BrushPanelsTest, ClosingEveryDocumentWhileABrushPanelShowsTakesThePanelWithIt)
{
    for (UINT id : {UINT(33020), UINT(kTeethWhitenPanel), UINT(33022), UINT(kHighCutoutPanel), UINT(33032)}) {
        SCOPED_TRACE(id);
        CEffectPanelDlg* panel = Open<CEffectPanelDlg>(id);
        ASSERT_NE(nullptr, panel);
        if (auto* retouch = dynamic_cast<CRetouchBrushPanelDlg*>(panel)) Stroke(retouch->Canvas(), kStrokeFrom, kStrokeTo);
        HWND shown = panel->m_hWnd;
        g_shellApp.CloseAllDocuments(FALSE);
        testsupport::PumpPending();
        EXPECT_FALSE(::IsWindow(shown));
        OpenPhoto(SolidPicture(64, 32, RGB(10, 20, 30)));
    }
}
