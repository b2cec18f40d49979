// The curves editor in a real window: points added and dragged with mouse
// messages, the live picture compared with the curve routine's output for
// the same points, and the ".cur" files it saves, loads and refuses.
#include "ControlHost.h"

#include "imagectrls/win/CurveCtrl.h"
#include "imagectrls/TonePresets.h"

#include "TestFiles.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ctrltest;

// 264 x 264: the graph square is (4, 4, 260, 260), 256 pixels for 255 levels.
class CurveCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picture.reset(NewGradient(40, 30));
        m_original.reset(new CDibImage(*m_picture));
        ASSERT_TRUE(m_host.Place(m_curve, L"BUTTON", BS_OWNERDRAW, CRect(10, 10, 274, 274), 1216));
        m_curve.SetImage(m_picture.get());
    }
    void TearDown() override { m_curve.DestroyWindow(); }

    // Client pixel of curve point (u, v).
    static CPoint At(int u, int v) { return CPoint(4 + u * 256 / 255, 4 + (255 - v) * 256 / 255); }
    // The pixel of the current curve at level u, where a press takes hold.
    CPoint OnCurve(int u) const
    {
        const int level = (At(u, 0).x - 4) * 255 / 256;
        return At(u, m_curve.GetCurves().channel[m_curve.GetChannel()].table[level]);
    }
    void Drag(CPoint from, CPoint to, bool release = true)
    {
        Mouse(m_curve, WM_MOUSEMOVE, from.x, from.y);
        Mouse(m_curve, WM_LBUTTONDOWN, from.x, from.y);
        Mouse(m_curve, WM_MOUSEMOVE, (from.x + to.x) / 2, (from.y + to.y) / 2, MK_LBUTTON);
        Mouse(m_curve, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
        if (release) Mouse(m_curve, WM_LBUTTONUP, to.x, to.y);
    }
    // The original picture through the curves' present tables.
    std::unique_ptr<CDibImage> Expected()
    {
        auto out = std::make_unique<CDibImage>(*m_original);
        const CurveChannel* c = m_curve.GetCurves().channel;
        CEffectProcessor().ApplyCurves(m_original.get(), out.get(), c[0].table, c[1].table, c[2].table, c[3].table, 0);
        return out;
    }

    CControlHost m_host;
    CCurveCtrl m_curve;
    std::unique_ptr<CDibImage> m_picture, m_original;
};

TEST_F(CurveCtrlTest, StartsWithTwoRedSquaresOnTheDiagonal)
{
    m_curve.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const testsupport::Capture shot = testsupport::CaptureClient(m_curve.m_hWnd);
    EXPECT_EQ(0xFF0000u, shot.At(4, 259));    // point (0, 0)
    EXPECT_EQ(0xFF0000u, shot.At(259, 4));    // point (255, 255)
    EXPECT_EQ(0xFFFFFFu, shot.At(130, 30));   // off the curve and the grid
    EXPECT_EQ(0x808080u, shot.At(132, 132));  // the curve on the diagonal
}

TEST_F(CurveCtrlTest, DraggingAPointChangesThePictureAtTheRelease)
{
    Drag(OnCurve(128), At(128, 200), false);
    EXPECT_EQ(3, m_curve.GetCurves().channel[0].count);
    EXPECT_TRUE(SamePixels(*m_original, *m_picture)) << "unchanged while dragging";
    Mouse(m_curve, WM_LBUTTONUP, At(128, 200).x, At(128, 200).y);
    EXPECT_FALSE(SamePixels(*m_original, *m_picture));
    EXPECT_TRUE(SamePixels(*Expected(), *m_picture));
    EXPECT_GT(m_curve.GetCurves().channel[0].table[128], 160);
}

TEST_F(CurveCtrlTest, LeavingTheGraphWhileDraggingAppliesAsAReleaseDoes)
{
    m_curve.SetChannel(kCurveGreen);
    Drag(OnCurve(100), At(100, 40), false);
    Mouse(m_curve, WM_MOUSEMOVE, 262, 120, MK_LBUTTON);
    EXPECT_FALSE(m_curve.IsDragging());
    EXPECT_TRUE(SamePixels(*Expected(), *m_picture));
    // Only green changed.
    const RGBQUAD before = m_original->GetPixelColor(20, 15), after = m_picture->GetPixelColor(20, 15);
    EXPECT_EQ(before.rgbRed, after.rgbRed);
    EXPECT_EQ(before.rgbBlue, after.rgbBlue);
}

TEST_F(CurveCtrlTest, APointCannotJumpOverItsNeighbour)
{
    Drag(OnCurve(60), At(60, 40));
    Drag(OnCurve(200), At(200, 230));
    ASSERT_EQ(4, m_curve.GetCurves().channel[0].count);
    // Drag the point at 60 past the one at 200 in one move.
    const CPoint press = OnCurve(60);
    Mouse(m_curve, WM_MOUSEMOVE, press.x, press.y);
    Mouse(m_curve, WM_LBUTTONDOWN, press.x, press.y);
    Mouse(m_curve, WM_MOUSEMOVE, At(230, 40).x, At(230, 40).y, MK_LBUTTON);
    Mouse(m_curve, WM_LBUTTONUP, At(230, 40).x, At(230, 40).y);
    const CurveChannel& c = m_curve.GetCurves().channel[0];
    ASSERT_EQ(4, c.count);
    for (int k = 2; k <= c.count; k++) EXPECT_LT(c.x[k - 1], c.x[k]);
}

TEST_F(CurveCtrlTest, APressBesideTheSquareOfAWideControlStaysOnTheScale)
{
    m_curve.MoveWindow(10, 10, 500, 264);
    // The graph rectangle reaches x 496, the square only 260.
    Mouse(m_curve, WM_MOUSEMOVE, 400, 5);
    Mouse(m_curve, WM_LBUTTONDOWN, 400, 5);
    Mouse(m_curve, WM_LBUTTONUP, 400, 5);
    const CurveChannel& c = m_curve.GetCurves().channel[0];
    for (int k = 1; k <= c.count; k++) {
        EXPECT_LE(c.x[k], 255);
        EXPECT_LE(c.y[k], 255);
    }
    m_curve.MoveWindow(10, 10, 264, 264);
}

TEST_F(CurveCtrlTest, SavesLoadsAndRefusesPresetFiles)
{
    testsupport::TempDir dir;
    const CString start = CString::FromUtf8(dir.File("start.cur"));
    ASSERT_TRUE(m_curve.SaveCurves(start));
    EXPECT_EQ(28u, testsupport::ReadFileBytes(dir.File("start.cur")).size());

    m_curve.SetChannel(kCurveRed);
    Drag(OnCurve(128), At(128, 220));
    const CString edited = CString::FromUtf8(dir.File("edited.cur"));
    ASSERT_TRUE(m_curve.SaveCurves(edited));
    const std::vector<uint8_t> raw = testsupport::ReadFileBytes(dir.File("edited.cur"));
    const std::vector<BYTE> editedBytes(raw.begin(), raw.end());

    m_curve.ResetCurves();
    EXPECT_TRUE(SamePixels(*m_original, *m_picture));
    ASSERT_TRUE(m_curve.LoadCurves(edited));
    EXPECT_EQ(3, m_curve.GetCurves().channel[kCurveRed].count);
    EXPECT_TRUE(SamePixels(*Expected(), *m_picture));
    EXPECT_EQ(editedBytes, EncodeCurves(m_curve.GetCurves()));

    // A damaged file: the curves and the picture stay as they are.
    std::vector<uint8_t> damaged(editedBytes.begin(), editedBytes.end());
    damaged.pop_back();
    ASSERT_TRUE(testsupport::WriteFileBytes(dir.File("damaged.cur"), damaged));
    const std::unique_ptr<CDibImage> shown(new CDibImage(*m_picture));
    EXPECT_FALSE(m_curve.LoadCurves(CString::FromUtf8(dir.File("damaged.cur"))));
    EXPECT_FALSE(m_curve.LoadCurves(CString::FromUtf8(dir.File("missing.cur"))));
    EXPECT_EQ(editedBytes, EncodeCurves(m_curve.GetCurves()));
    EXPECT_TRUE(SamePixels(*shown, *m_picture));

    EXPECT_FALSE(m_curve.SaveCurves(CString::FromUtf8(dir.File("no\\such\\folder.cur"))));
}

}  // namespace
