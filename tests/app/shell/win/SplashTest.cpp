// The splash window's bitmap file and its end: the screen copy written as a
// .bmp reads back with the same pixels, and the splash ends on its time
// limit whatever the page does, taking its copy of the screen with it.
#include "ShellTestApp.h"

#include "app/shell/win/SplashBitmap.h"
#include "app/shell/win/SplashDlg.h"
#include "imagelib/DibImage.h"

namespace {

TEST(SplashBitmapTest, WrittenFileReadsBackWithTheSamePixels)
{
    const int width = 7, height = 5;  // rows need padding
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ::SetPixel(memory, x, y, RGB(x * 30, y * 50, 255 - x * 20));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);

    testsupport::TempDir dir;
    const CString path = CString::FromUtf8(dir.File("shot.bmp").c_str());
    ASSERT_TRUE(WriteBitmapFile(path, bitmap));
    ::DeleteObject(bitmap);

    CDibImage read;
    ASSERT_TRUE(read.Load(path, 1));
    ASSERT_EQ(DWORD(width), read.GetWidth());
    ASSERT_EQ(DWORD(height), read.GetHeight());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The image's rows run from the bottom.
            const RGBQUAD p = read.GetPixelColor(x, height - 1 - y);
            EXPECT_EQ(RGB(x * 30, y * 50, 255 - x * 20), RGB(p.rgbRed, p.rgbGreen, p.rgbBlue)) << x << "," << y;
        }
}

TEST(SplashBitmapTest, NoBitmapWritesNoFile)
{
    testsupport::TempDir dir;
    const CString path = CString::FromUtf8(dir.File("none.bmp").c_str());
    EXPECT_FALSE(WriteBitmapFile(path, nullptr));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path));
    EXPECT_EQ(nullptr, BitmapToDib(nullptr, BI_RGB, nullptr));
}

TEST(SplashPlaceTest, CentredInTheWorkArea)
{
    const CRect place = CSplashDlg::PlaceIn(RECT{0, 0, 1024, 768});
    EXPECT_EQ(CRect(221, 250, 802, 518), place);
}

class SplashTest : public ShellTest {};

TEST_F(SplashTest, TimeLimitEndsTheSplashAndRemovesTheScreenCopy)
{
    CSplashDlg splash;
    ASSERT_TRUE(splash.Create(IDD_SPLASH));
    const CString copy = splash.BackdropFile();
    ASSERT_FALSE(copy.IsEmpty());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(copy));
    EXPECT_FALSE(splash.IsWindowVisible());

    splash.SendMessage(WM_TIMER, CSplashDlg::kShowTimer, 0);
    EXPECT_TRUE(splash.IsWindowVisible());
    CRect shown;
    splash.GetWindowRect(&shown);
    EXPECT_EQ(CSplashDlg::kWidth, shown.Width());
    EXPECT_EQ(CSplashDlg::kHeight, shown.Height());

    // The page never told it was loaded; the limit ends it all the same.
    splash.SendMessage(WM_TIMER, CSplashDlg::kLimitTimer, 0);
    EXPECT_FALSE(splash.IsWindowVisible());
    EXPECT_EQ(IDOK, splash.GetModalResult());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(copy));
}

}  // namespace
