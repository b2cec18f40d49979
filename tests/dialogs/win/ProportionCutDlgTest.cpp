// The proportional crop: turns exchange the ratio and move the placement
// buttons to the free axis, Cancel after turns gives back pixels, selection
// and alpha, OK crops to the frame, the navigator's frame follows the zoom
// and is dragged inside its thumbnail, and the layout dialog's crop buttons
// hand over the ratio of the chosen style.
#include "DialogTestApp.h"
#include "ModalAnswer.h"

#include "dialogs/win/DocumentLayoutDlg.h"
#include "dialogs/win/ProportionCutDlg.h"
#include "res/resource.h"

#include "win/TestWindow.h"

namespace dialogtest {
namespace {

// Shown and painted: the skinned buttons take clicks only then, as a user's.
void Show(CWnd& dlg)
{
    dlg.ShowWindow(SW_SHOW);
    dlg.UpdateWindow();
    testsupport::PumpPending();
}

bool Enabled(CWnd& dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id)) != FALSE; }

// Whether the vertical placement buttons are on and the horizontal off
// (true), or the reverse (false); fails when they disagree.
::testing::AssertionResult PlacementIsVertical(CWnd& dlg, bool vertical)
{
    for (int id : {IDC_PROPCUT_TOP, IDC_PROPCUT_CENTRE_V, IDC_PROPCUT_BOTTOM})
        if (Enabled(dlg, id) != vertical) return ::testing::AssertionFailure() << "vertical button " << id;
    for (int id : {IDC_PROPCUT_LEFT, IDC_PROPCUT_CENTRE_H, IDC_PROPCUT_RIGHT})
        if (Enabled(dlg, id) == vertical) return ::testing::AssertionFailure() << "horizontal button " << id;
    return ::testing::AssertionSuccess();
}

bool SameSelection(const CDibImage& a, const CDibImage& b)
{
    if (a.SelectionIsValid() != b.SelectionIsValid()) return false;
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x)
            if (a.SelectionIsInside(x, y) != b.SelectionIsInside(x, y)) return false;
    return true;
}

class ProportionCutDlgTest : public DialogTest {};

TEST_F(ProportionCutDlgTest, TurnsExchangeTheRatioAndCancelGivesEverythingBack)
{
    CDibImage picture = MakePicture(40, 30);
    picture.SelectionCreate();
    picture.SelectionAddRect(RECT{3, 4, 17, 12});
    picture.AlphaCreate();
    for (LONG y = 0; y < 30; ++y)
        for (LONG x = 0; x < 40; ++x) picture.AlphaSet(x, y, BYTE(x * 6 + y));
    const CDibImage handed = picture;

    CProportionCutDlg dlg;
    ASSERT_TRUE(dlg.SetImage(&picture));
    dlg.SetRatio(5, 7);
    ASSERT_TRUE(dlg.Create(IDD_PROPORTIONCUT));
    Show(dlg);
    EXPECT_TRUE(PlacementIsVertical(dlg, false));  // 5:7 is narrower than 40 x 30

    const struct {
        int button;
        DWORD width, height;
        int rw, rh;
        bool vertical;
    } steps[] = {
        {IDC_PROPCUT_ROTATE_RIGHT, 30, 40, 7, 5, true},
        {IDC_PROPCUT_ROTATE_HALF, 30, 40, 5, 7, false},  // a half turn exchanges the ratio too
        {IDC_PROPCUT_ROTATE_LEFT, 40, 30, 7, 5, true},
        {IDC_PROPCUT_EXCHANGE, 40, 30, 5, 7, false},
    };
    for (const auto& s : steps) {
        Click(dlg, s.button);
        EXPECT_EQ(s.width, picture.GetWidth()) << s.button;
        EXPECT_EQ(s.height, picture.GetHeight()) << s.button;
        EXPECT_EQ(s.rw, dlg.GetRatioWidth()) << s.button;
        EXPECT_EQ(s.rh, dlg.GetRatioHeight()) << s.button;
        EXPECT_TRUE(PlacementIsVertical(dlg, s.vertical)) << s.button;
    }
    // The picture really turned: after right, half and left it is upside down.
    EXPECT_EQ(handed.GetPixelColor(0, 0).rgbRed, picture.GetPixelColor(39, 29).rgbRed);
    EXPECT_FALSE(SamePixels(handed, picture));

    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(SamePixels(handed, picture));
    EXPECT_TRUE(SameSelection(handed, picture));
    dlg.DestroyWindow();
}

TEST_F(ProportionCutDlgTest, OkCropsThePictureToTheFrame)
{
    CDibImage picture = MakePicture(200, 100);
    const CDibImage handed = picture;
    CProportionCutDlg dlg;
    ASSERT_TRUE(dlg.SetImage(&picture));
    dlg.SetRatio(5, 7);
    ASSERT_TRUE(dlg.Create(IDD_PROPORTIONCUT));
    Show(dlg);
    Click(dlg, IDC_PROPCUT_RIGHT);  // the frame against the right edge
    dlg.GetView().UpdateWindow();
    RECT crop{};
    dlg.GetView().GetCropRect(&crop);
    // The full height (less the pixel the frame keeps inside) at 5:7, at the right.
    EXPECT_NEAR(99, crop.bottom - crop.top, 1);
    EXPECT_NEAR((crop.bottom - crop.top) * 5.0 / 7.0, crop.right - crop.left, 1.5);
    EXPECT_NEAR(200, crop.right, 1);

    dlg.SendMessage(WM_COMMAND, IDOK);
    CDibImage expected;
    ASSERT_TRUE(const_cast<CDibImage&>(handed).Crop(crop, &expected));
    EXPECT_TRUE(SamePixels(expected, picture));
    dlg.DestroyWindow();
}

TEST_F(ProportionCutDlgTest, NavigatorFrameFollowsTheZoomAndIsDraggedInsideItsThumbnail)
{
    CDibImage picture = MakePicture(1600, 800);
    CProportionCutDlg dlg;
    ASSERT_TRUE(dlg.SetImage(&picture));
    dlg.SetRatio(5, 7);
    ASSERT_TRUE(dlg.Create(IDD_PROPORTIONCUT));
    Show(dlg);
    CCropNavigator& nav = dlg.GetNavigator();
    nav.UpdateWindow();
    // 162 x 165 client: the picture at 0.101, 162 x 81, centred vertically.
    const RECT thumb = nav.GetThumbnail();
    EXPECT_EQ(0, thumb.left);
    EXPECT_EQ(42, thumb.top);
    EXPECT_EQ(162, thumb.right);
    EXPECT_EQ(123, thumb.bottom);
    RECT frame = nav.GetViewFrame();
    EXPECT_TRUE(::EqualRect(&frame, &thumb));  // fitted preview: the whole thumbnail

    Click(dlg, IDC_PROPCUT_ACTUAL);  // zoom 1.0 enlarges the fitted picture
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        nav.UpdateWindow();
        const RECT f = nav.GetViewFrame();
        return f.right - f.left < thumb.right - thumb.left;
    }));
    frame = nav.GetViewFrame();
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    EXPECT_NEAR(thumb.left + thumb.right, frame.left + frame.right, 1);  // centred

    // A press at the top-left corner pulls the frame flush against it.
    testsupport::Mouse(nav.m_hWnd, WM_LBUTTONDOWN, 1, 43, MK_LBUTTON);
    testsupport::Mouse(nav.m_hWnd, WM_MOUSEMOVE, -300, -300, MK_LBUTTON);
    testsupport::Mouse(nav.m_hWnd, WM_LBUTTONUP, -300, -300);
    frame = nav.GetViewFrame();
    EXPECT_EQ(thumb.left, frame.left);
    EXPECT_EQ(thumb.top, frame.top);
    EXPECT_EQ(width, frame.right - frame.left);
    EXPECT_EQ(height, frame.bottom - frame.top);
    EXPECT_EQ(0.0f, nav.GetPanFractions().fx);
    EXPECT_EQ(0.0f, nav.GetPanFractions().fy);

    // A press outside the thumbnail moves nothing; the release tells the
    // same place again.
    testsupport::Mouse(nav.m_hWnd, WM_LBUTTONDOWN, 80, 2, MK_LBUTTON);
    testsupport::Mouse(nav.m_hWnd, WM_LBUTTONUP, 80, 2);
    const RECT after = nav.GetViewFrame();
    EXPECT_TRUE(::EqualRect(&frame, &after));
    EXPECT_EQ(0.0f, nav.GetPanFractions().fx);
    testsupport::PumpPending();
    dlg.DestroyWindow();
}

TEST_F(ProportionCutDlgTest, NavigatorWithoutAPictureTellsNothing)
{
    CProportionCutDlg dlg;  // no picture set
    ASSERT_TRUE(dlg.Create(IDD_PROPORTIONCUT));
    Show(dlg);
    CCropNavigator& nav = dlg.GetNavigator();
    nav.UpdateWindow();
    testsupport::Mouse(nav.m_hWnd, WM_LBUTTONDOWN, 80, 80, MK_LBUTTON);
    testsupport::Mouse(nav.m_hWnd, WM_LBUTTONUP, 80, 80);
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, dlg.m_hWnd, WM_CROP_NAVIGATOR_PAN, WM_CROP_NAVIGATOR_PAN, PM_NOREMOVE));
    Click(dlg, IDC_PROPCUT_ROTATE_LEFT);  // nothing to turn
    EXPECT_EQ(0, dlg.GetRatioWidth());
    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    dlg.DestroyWindow();
}

TEST_F(ProportionCutDlgTest, RepeatedPaintsLeaveNoGdiObjectsBehind)
{
    CDibImage picture = MakePicture(300, 200);
    EXPECT_TRUE(LeavesNoGdiObjects([&] {
        CProportionCutDlg dlg;
        dlg.SetImage(&picture);
        dlg.SetRatio(5, 7);
        dlg.Create(IDD_PROPORTIONCUT);
        Show(dlg);
        for (int button : {IDC_PROPCUT_ZOOM_IN, IDC_PROPCUT_ROTATE_LEFT, IDC_PROPCUT_ROTATE_RIGHT}) {
            Click(dlg, button);
            dlg.UpdateWindow();
            testsupport::PumpPending();
        }
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
        dlg.DestroyWindow();
    }));
}

// The layout dialog's crop buttons crop its working copy to the style's
// ratio: OK with the frame untouched leaves that ratio; Cancel nothing.
TEST_F(DialogTest, LayoutCropButtonsHandTheStylesRatio)
{
    CDemoDoc* doc = NewDoc(MakePicture(420, 420));
    m_link.m_open = {doc};
    const struct {
        int style, photo;
        double ratio;  // width / height
    } rows[] = {{0, 1, 5.0 / 7}, {2, 1, 33.0 / 48}, {6, 2, 33.0 / 48}, {7, 1, 2.0 / 3}, {7, 2, 3.0 / 4}};
    for (const auto& r : rows) {
        CDocumentLayoutDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_DOCUMENTLAYOUT));
        Select(dlg, r.photo == 1 ? IDC_LAYOUT_PHOTO1 : IDC_LAYOUT_PHOTO2, 1);
        Select(dlg, IDC_LAYOUT_STYLE, r.style);
        const int button = r.photo == 1 ? IDC_LAYOUT_CROP1 : IDC_LAYOUT_CROP2;
        {
            ModalAnswer cancel(IDCANCEL);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), LPARAM(::GetDlgItem(dlg.m_hWnd, button)));
            EXPECT_TRUE(ModalAnswer::Pressed());
        }
        EXPECT_EQ(420u, dlg.GetWorkingCopy(r.photo)->GetWidth());
        {
            ModalAnswer ok(IDOK);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), LPARAM(::GetDlgItem(dlg.m_hWnd, button)));
            EXPECT_TRUE(ModalAnswer::Pressed());
        }
        const CDibImage* work = dlg.GetWorkingCopy(r.photo);
        EXPECT_NEAR(r.ratio, double(work->GetWidth()) / work->GetHeight(), 0.01) << "style " << r.style;
        EXPECT_GE(work->GetHeight(), 410u) << "style " << r.style;
        dlg.DestroyWindow();
    }
}

}  // namespace
}  // namespace dialogtest
