// Every brush on the shared brush canvas given a stroke as a fast hand
// gives it: a press, one far move (or none) and a release, which may be
// reported further on than the move. The canvas shows the stroke whole from
// the press to the release, and nothing beyond it; erasers take back the
// whole way of a stroke painted first in small moves.
#include "BrushPanelFixture.h"

#include "brushpanels/ColourPenPanel.h"
#include "brushpanels/CutoutPanels.h"
#include "brushpanels/RetouchPanels.h"
#include "brushpanels/win/BrushPanels.h"
#include "brushpanels/win/DlgStaubing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace brushtest;

const int kRadius = 6;
const LONG kRow = 32, kPress = 20, kRelease = 70;
// Past the release by more than a dab's reach.
const CPoint kBeyondRelease(kRelease + 2 * kRadius + 2, kRow);

// A brush panel and its canvas; null when no such panel showed.
struct Brush {
    CSliderPanelDlg* panel = nullptr;
    CBrushCanvas* canvas = nullptr;
};

class FastStrokeTest : public BrushPanelsTest {
public:
    // The panels with a brush of radius 6 (the colour pen hard).
    Brush MaskBrush(UINT panelId) { return Sized(Open<CMaskBrushPanelDlg>(panelId), kBrushSizeRow); }
    Brush RestoreBrush()
    {
        ThresholdFirst();
        return MaskBrush(kRestoreBrushPanel);
    }
    Brush Retouch(UINT command)
    {
        return Sized(dynamic_cast<CRetouchBrushPanelDlg*>(Command(command)), kRetouchRadiusRow);
    }
    Brush Cutout(UINT command) { return Sized(dynamic_cast<CCutoutPanelDlg*>(Command(command)), kCutoutRadiusRow); }
    Brush ColourPen(UINT command)
    {
        Brush brush = Sized(dynamic_cast<CDlgStaubing*>(Command(command)), kPenSizeRow);
        if (brush.panel) brush.panel->Edit(kPenHardnessRow).SetWindowText(L"100");
        return brush;
    }

protected:
    template <class Panel>
    static Brush Sized(Panel* panel, size_t radiusRow)
    {
        if (!panel) return {};
        panel->Edit(radiusRow).SetWindowText(L"6");
        return {panel, &panel->Canvas()};
    }
    // Pressed at picture column kPress of kRow, moved once to column
    // `moveTo` (none when it is kPress), released at column kRelease.
    static void FastStroke(CBrushCanvas& canvas, LONG moveTo)
    {
        const CPoint a = OnCanvas(canvas, CPoint(kPress, kRow)), b = OnCanvas(canvas, CPoint(moveTo, kRow)),
                     c = OnCanvas(canvas, CPoint(kRelease, kRow));
        Mouse(canvas.m_hWnd, WM_MOUSEMOVE, a.x, a.y);
        Mouse(canvas.m_hWnd, WM_LBUTTONDOWN, a.x, a.y, MK_LBUTTON);
        if (moveTo != kPress) Mouse(canvas.m_hWnd, WM_MOUSEMOVE, b.x, b.y, MK_LBUTTON);
        Mouse(canvas.m_hWnd, WM_LBUTTONUP, c.x, c.y);
    }
    // The canvas's pixels once the pointer has left it: no outline over
    // the stroke.
    static testsupport::Capture Unhovered(CBrushCanvas& canvas)
    {
        canvas.SendMessage(WM_MOUSELEAVE);
        return Shot(canvas);
    }
    // The first column from kPress to kRelease whose shown pixel is (or,
    // `same` false, is not) that of `other`; -1 when there is none.
    static LONG FirstColumn(const CBrushCanvas& canvas, const testsupport::Capture& shot,
                            const testsupport::Capture& other, bool same)
    {
        for (LONG x = kPress; x <= kRelease; ++x)
            if (SameColour(ShownAt(canvas, shot, CPoint(x, kRow)), ShownAt(canvas, other, CPoint(x, kRow))) == same)
                return x;
        return -1;
    }
};

TEST_F(FastStrokeTest, APressOneMoveAndAReleasePaintTheWholeWay)
{
    struct Case {
        const char* name;
        std::function<Brush(FastStrokeTest&)> open;
        UINT eraser;  // 0: the brush paints; else first a slow stroke, then this eraser
    };
    const Case brushes[] = {
        {"mask brush", [](FastStrokeTest& t) { return t.MaskBrush(kColorBecloudPanel); }, 0},
        {"restore brush", [](FastStrokeTest& t) { return t.RestoreBrush(); }, 0},
        {"whiten brush", [](FastStrokeTest& t) { return t.Retouch(33021); }, 0},
        {"cut-out brush", [](FastStrokeTest& t) { return t.Cutout(33037); }, 0},
        {"cut-out eraser", [](FastStrokeTest& t) { return t.Cutout(33037); }, kCutoutEraserId},
        {"colour pen", [](FastStrokeTest& t) { return t.ColourPen(33032); }, 0},
        {"colour pen eraser", [](FastStrokeTest& t) { return t.ColourPen(33032); }, kPenEraserId},
    };
    const struct {
        const char* name;
        LONG moveTo;
    } drags[] = {
        {"released where the one move ended", kRelease},
        {"released further on than the one move", (kPress + kRelease) / 2},
        {"released far from the press with no move", kPress},
    };
    for (const Case& c : brushes)
        for (const auto& d : drags) {
            SCOPED_TRACE(std::string(c.name) + ", " + d.name);
            OpenPhoto(PatternPicture());
            const Brush brush = c.open(*this);
            ASSERT_NE(nullptr, brush.panel);
            CSliderPanelDlg& panel = *brush.panel;
            CBrushCanvas& canvas = *brush.canvas;
            ASSERT_EQ(kRadius, canvas.GetRadius());
            const testsupport::Capture unpainted = Unhovered(canvas);
            if (c.eraser) {
                Stroke(canvas, CPoint(kPress, kRow), CPoint(kRelease, kRow));
                ASSERT_EQ(-1, FirstColumn(canvas, Unhovered(canvas), unpainted, true)) << "the slow stroke left a gap";
                Click(panel, c.eraser);
            }
            const testsupport::Capture before = Unhovered(canvas);
            FastStroke(canvas, d.moveTo);
            const testsupport::Capture after = Unhovered(canvas);
            if (c.eraser) EXPECT_EQ(-1, FirstColumn(canvas, after, unpainted, false)) << "first column not erased";
            else EXPECT_EQ(-1, FirstColumn(canvas, after, before, true)) << "first column not painted";
            EXPECT_TRUE(SameColour(ShownAt(canvas, before, kBeyondRelease), ShownAt(canvas, after, kBeyondRelease)))
                << "painted beyond the release";
            panel.SendMessage(WM_COMMAND, IDCANCEL, 0);
            ASSERT_TRUE(WaitClosed());
        }
}

}  // namespace
