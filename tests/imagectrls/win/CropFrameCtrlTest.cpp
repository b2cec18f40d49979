// The crop frame on a push button under Wine: the first paint fits the
// picture, a handle drag by mouse messages resizes the frame and the panel
// hears BN_CLICKED, the cropped picture holds the frame's pixels straight
// and turned, a tilt line turns the picture, and a window too small
// for any zoom or a picture without pixels neither breaks nor zeroes it.
#include "imagectrls/win/CropFrameCtrl.h"

#include "../CoordinatePicture.h"

#include "imagelib/DibImage.h"
#include "win/GdiplusSession.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const UINT kPictureId = 1115;

// The panel: a popup holding the template's push button, counting its clicks.
class CCropPanel : public CWnd {
public:
    int m_clicks = 0;
    CCropFrameCtrl m_crop;

    BOOL Make(int width, int height)
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), L"crop", WS_POPUP | WS_VISIBLE, 30, 30, width + 20, height + 20, nullptr, nullptr)) return FALSE;
        HWND button = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, width, height, m_hWnd,
                                        HMENU(UINT_PTR(kPictureId)), nullptr, nullptr);
        return button && m_crop.SubclassDlgItem(kPictureId, this);
    }
    afx_msg void OnPictureClicked() { ++m_clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCropPanel, CWnd)
    ON_BN_CLICKED(kPictureId, OnPictureClicked)
END_MESSAGE_MAP()

// A 400 x 300 red picture.
CDibImage* RedPicture()
{
    auto* p = new CDibImage(400, 300, 24);
    for (LONG y = 0; y < 300; ++y)
        for (LONG x = 0; x < 400; ++x) p->SetPixelColor(x, y, RGBQUAD{0, 0, 255, 0});
    return p;
}

void Paint(CWnd& w)
{
    w.Invalidate(FALSE);
    w.UpdateWindow();
}

}  // namespace

TEST(CropFrameCtrlTest, AHandleDragResizesTheFrameAndThePanelHearsTheClick)
{
    testsupport::GdiplusSession gdiplus;
    std::unique_ptr<CDibImage> picture(RedPicture());
    CCropPanel panel;
    ASSERT_TRUE(panel.Make(300, 240));
    panel.m_crop.SetMode(kCropOnly);
    panel.m_crop.SetImage(picture.get());
    Paint(panel.m_crop);
    // The first paint fits with a margin of 40: min(260 / 400, 200 / 300).
    EXPECT_FLOAT_EQ(0.65f, panel.m_crop.GetZoom());
    // The picture, 260 x 195 on the screen, is centred at (20, 22); the
    // frame (100, 75) 200 x 150 lies on it, its bottom-right corner at
    // (300, 225) x 0.65 from the picture's corner.
    RECT extent;
    panel.m_crop.GetImageExtent(&extent);
    EXPECT_EQ(260, extent.right);
    const POINT corner = {20 + 195, 22 + 146};
    const POINT to = {corner.x + 26, corner.y + 13};
    testsupport::Mouse(panel.m_crop, WM_LBUTTONDOWN, corner.x, corner.y, MK_LBUTTON);
    testsupport::Mouse(panel.m_crop, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    testsupport::Mouse(panel.m_crop, WM_LBUTTONUP, to.x, to.y, 0);
    testsupport::PumpPending();
    int size[2];
    panel.m_crop.GetFrameSize(size);
    EXPECT_EQ(240, size[0]);  // 26 / 0.65
    EXPECT_EQ(170, size[1]);  // 13 / 0.65
    POINT pos;
    panel.m_crop.GetFramePos(&pos);
    EXPECT_EQ(100, pos.x);
    EXPECT_EQ(75, pos.y);
    EXPECT_EQ(1, panel.m_clicks);
    EXPECT_EQ(nullptr, ::GetCapture());
    // The cropped picture is the frame's part.
    CDibImage* cropped = panel.m_crop.GetCroppedImage();
    ASSERT_NE(nullptr, cropped);
    EXPECT_EQ(240u, cropped->GetWidth());
    EXPECT_EQ(170u, cropped->GetHeight());
    // The frame outline is drawn over the picture: the top edge (now 156
    // wide from x 85, near y 70) between two handles is grey, the inside red;
    // the photo outside the frame is dimmed to half, the workspace beside
    // the photo left as it is.
    Paint(panel.m_crop);
    const testsupport::Capture shot = testsupport::CaptureClient(panel.m_crop.m_hWnd);
    bool grey = false;
    for (int y = 68; y <= 72; ++y) grey = grey || shot.At(111, y) != 0xFF0000u;
    EXPECT_TRUE(grey);
    EXPECT_EQ(0xFF0000u, shot.At(150, 120));
    const uint32_t dimmed = shot.At(40, 120);
    EXPECT_NEAR(0x7F, int(dimmed >> 16), 2) << std::hex << dimmed;
    EXPECT_EQ(0u, dimmed & 0xFFFF) << std::hex << dimmed;
    EXPECT_EQ(0x999999u, shot.At(5, 5));
    panel.DestroyWindow();
}

TEST(CropFrameCtrlTest, TheCroppedPictureIsTheFramesPixelsStraightAndTurned)
{
    testsupport::GdiplusSession gdiplus;
    CDibImage picture(400, 300, 24);
    croptest::FillWithCoordinates(picture);
    CCropPanel panel;
    ASSERT_TRUE(panel.Make(300, 240));
    panel.m_crop.SetMode(kCropAndRotate);
    panel.m_crop.SetImage(&picture);
    Paint(panel.m_crop);
    ASSERT_FLOAT_EQ(0.65f, panel.m_crop.GetZoom());
    // The frame's inside, centred at (150, 119) on the screen, dragged by
    // (26, 13): 40 and 20 picture pixels. In this mode the picture is
    // resampled even unturned, pixel (u, v) from its point (u + 1, v + 1).
    testsupport::Mouse(panel.m_crop, WM_LBUTTONDOWN, 150, 119, MK_LBUTTON);
    testsupport::Mouse(panel.m_crop, WM_MOUSEMOVE, 176, 132, MK_LBUTTON);
    testsupport::Mouse(panel.m_crop, WM_LBUTTONUP, 176, 132, 0);
    POINT pos;
    panel.m_crop.GetFramePos(&pos);
    ASSERT_EQ(140, pos.x);
    ASSERT_EQ(95, pos.y);
    CDibImage* cropped = panel.m_crop.GetCroppedImage();
    ASSERT_NE(nullptr, cropped);
    ASSERT_EQ(200u, cropped->GetWidth());
    ASSERT_EQ(150u, cropped->GetHeight());
    EXPECT_TRUE(croptest::PixelsCameFrom(*cropped, [](LONG i, LONG j) { return POINT{141 + i, 96 + j}; }));

    // A quarter turn counter-clockwise: turned point (u, v) is the source's
    // (399 - v, u).
    panel.m_crop.SetRotation(90.0f);
    panel.m_crop.GetFramePos(&pos);
    cropped = panel.m_crop.GetCroppedImage();
    ASSERT_NE(nullptr, cropped);
    ASSERT_EQ(200u, cropped->GetWidth());
    EXPECT_TRUE(croptest::PixelsCameFrom(*cropped, [pos](LONG i, LONG j) { return POINT{399 - (pos.y + j + 1), pos.x + i + 1}; }));
    panel.DestroyWindow();
}

TEST(CropFrameCtrlTest, ATiltLineTurnsThePicture)
{
    testsupport::GdiplusSession gdiplus;
    std::unique_ptr<CDibImage> picture(RedPicture());
    CCropPanel panel;
    ASSERT_TRUE(panel.Make(300, 240));
    panel.m_crop.SetMode(kTiltCorrect);
    panel.m_crop.SetImage(picture.get());
    Paint(panel.m_crop);
    const POINT from = {60, 100}, to = {160, 100 + int(std::lround(100 * std::tan(10 * 3.14159265 / 180)))};
    testsupport::Mouse(panel.m_crop, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    testsupport::Mouse(panel.m_crop, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    testsupport::Mouse(panel.m_crop, WM_LBUTTONUP, to.x, to.y, 0);
    EXPECT_NEAR(10.0f, panel.m_crop.GetRotation(), 0.5f);
    Paint(panel.m_crop);
    RECT extent;
    panel.m_crop.GetImageExtent(&extent);
    // The turned, enlarged picture covers the upright frame on the screen.
    EXPECT_GT(extent.right, LONG(400 * panel.m_crop.GetZoom()));
    panel.DestroyWindow();
}

TEST(CropFrameCtrlTest, NoRoomKeepsTheZoomAndNoPixelsCountAsNoPicture)
{
    testsupport::GdiplusSession gdiplus;
    std::unique_ptr<CDibImage> picture(RedPicture());
    CCropPanel panel;
    ASSERT_TRUE(panel.Make(12, 12));
    panel.m_crop.SetImage(picture.get());
    Paint(panel.m_crop);
    EXPECT_FLOAT_EQ(1.0f, panel.m_crop.GetZoom());  // 12 - 40 leaves no room
    panel.m_crop.SetZoom(0.0f);
    EXPECT_GT(panel.m_crop.GetZoom(), 0.0f);
    CDibImage empty;
    CCropFrameCtrl none;
    none.SetImage(&empty);
    EXPECT_EQ(nullptr, none.GetCroppedImage());
    none.SetFrameSize(10, 10, 1);
    int size[2];
    none.GetFrameSize(size);
    EXPECT_EQ(1, size[0]);
    panel.DestroyWindow();
}
