// Metafiles recorded through GDI and read back as pictures: placeable WMF,
// EMF, their size limits, and files that lie about sizes and records.
#include "DibImage.h"
#include "DibImageWMF.h"
#include "DibMemFile.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"
#include "PixelQuad.h"
#include "tests/imagelib/FormatTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using codectest::DecodeBytes;
using testsupport::GdiObjectCount;

// axis is LOGPIXELSX or LOGPIXELSY. The expected sizes are computed from the screen at hand, so
// they hold at each scaling setting.
int ScreenDpi(int axis)
{
    HDC screen = GetDC(NULL);
    const int dpi = GetDeviceCaps(screen, axis);
    ReleaseDC(NULL, screen);
    return dpi;
}

// The colour expected behind a metafile's drawing. It is a system setting, so it is read at run
// time.
RGBQUAD Window() { return CDibImage::RGBtoRGBQUAD(GetSysColor(COLOR_WINDOW)); }

using testsupport::SameRgb;

// Takes y from the top, the way metafile coordinates run, and turns it into the stored row.
RGBQUAD TopDown(const CDibImage& img, LONG x, LONG y) { return img.GetPixelColor(x, LONG(img.GetHeight()) - 1 - y); }

// A plain Windows metafile of a 1440 x 720 unit picture whose left half is
// filled red.
std::vector<BYTE> RecordWmf()
{
    HDC dc = CreateMetaFileW(NULL);
    SetWindowOrgEx(dc, 0, 0, NULL);
    // The drawing uses its own 1440 x 720 units, which the player stretches to whatever size it
    // chooses.
    SetWindowExtEx(dc, 1440, 720, NULL);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    SelectObject(dc, GetStockObject(NULL_PEN));
    // With the null pen GDI leaves out the right and bottom edge, one unit each, so 721 is needed
    // to fill 720.
    Rectangle(dc, 0, 0, 721, 721);
    SelectObject(dc, old);
    HMETAFILE mf = CloseMetaFile(dc);
    DeleteObject(red);
    // The first call, without a buffer, gives the size; the second copies the bytes.
    std::vector<BYTE> bytes(GetMetaFileBitsEx(mf, 0, NULL));
    GetMetaFileBitsEx(mf, UINT(bytes.size()), bytes.data());
    DeleteMetaFile(mf);
    return bytes;
}

// Puts the 22-byte placeable header in front of a plain metafile: key at 0, right and bottom of
// the box at 10 and 12, units per inch at 14, checksum at 20. Left and top stay 0. The checksum is
// computed from the values passed in, so an odd box still gets past it.
std::vector<BYTE> WithPlaceableHeader(const std::vector<BYTE>& wmf, SHORT right, SHORT bottom, WORD upi)
{
    std::vector<BYTE> h(22, 0);
    const DWORD key = 0x9AC6CDD7;
    memcpy(&h[0], &key, 4);
    memcpy(&h[10], &right, 2);
    memcpy(&h[12], &bottom, 2);
    memcpy(&h[14], &upi, 2);
    WORD sum = 0;
    // The checksum is the XOR of the ten little-endian words before it, bytes 0 to 19.
    for (int i = 0; i < 20; i += 2) sum ^= WORD(h[i] | (h[i + 1] << 8));
    memcpy(&h[20], &sum, 2);
    h.insert(h.end(), wmf.begin(), wmf.end());
    return h;
}

// An enhanced metafile of a blue rectangle at (10, 10)-(50, 30) device
// pixels, recorded on the screen.
std::vector<BYTE> RecordEmf()
{
    HDC dc = CreateEnhMetaFileW(NULL, NULL, NULL, NULL);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT r = {10, 10, 50, 30};
    FillRect(dc, &r, blue);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    DeleteObject(blue);
    std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, NULL));
    GetEnhMetaFileBits(emf, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(emf);
    return bytes;
}

TEST(Metafile, PlaceableWmfAtTheScreenDensity)
{
    // 1440 units at 1440 to the inch make 1 inch, and 720 make half an inch: 96 x 48 pixels on a
    // 96 DPI screen.
    const std::vector<BYTE> file = WithPlaceableHeader(RecordWmf(), 1440, 720, 1440);
    // Type 10 names the format and 0 leaves it to be recognised from the bytes; GetType has to say
    // 10 both times.
    for (DWORD type : {10u, 0u}) {
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, file, type)) << img.GetLastError();
        EXPECT_EQ(img.GetType(), 10u);
        EXPECT_EQ(LONG(img.GetWidth()), ScreenDpi(LOGPIXELSX));    // 1 inch
        EXPECT_EQ(LONG(img.GetHeight()), ScreenDpi(LOGPIXELSY) / 2);
        const LONG w = LONG(img.GetWidth()), h = LONG(img.GetHeight());
        // A quarter of the way across lies in the red half, three quarters in the half nothing was
        // drawn on. RGBQUAD lists blue first, so the third value is red.
        EXPECT_TRUE(SameRgb(TopDown(img, w / 4, h / 2), RGBQUAD{0, 0, 255, 0})) << type;
        EXPECT_TRUE(SameRgb(TopDown(img, 3 * w / 4, h / 2), Window())) << type;
    }
}

TEST(Metafile, EnhancedMetafileOfItsBoundsOnTheWindowColour)
{
    const std::vector<BYTE> bytes = RecordEmf();
    ENHMETAHEADER header;
    memcpy(&header, bytes.data(), sizeof header);
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 10)) << img.GetLastError();
    // The size is right minus left and bottom minus top of the recorded bounds, with no pixel
    // added.
    EXPECT_EQ(LONG(img.GetWidth()), header.rclBounds.right - header.rclBounds.left);
    EXPECT_EQ(LONG(img.GetHeight()), header.rclBounds.bottom - header.rclBounds.top);
    EXPECT_TRUE(SameRgb(TopDown(img, 5, 5), RGBQUAD{255, 0, 0, 0}));
}

TEST(Metafile, ForcedAndClampedSizes)
{
    std::vector<BYTE> bytes = RecordEmf();
    CDibMemFile f(bytes.data(), DWORD(bytes.size()));
    CDibImageWMF codec;
    // A width and height passed to Decode take the place of the size from the bounds.
    ASSERT_TRUE(codec.Decode(&f, 70, 20));
    EXPECT_EQ(codec.GetWidth(), 70u);
    EXPECT_EQ(codec.GetHeight(), 20u);

    // Bounds declaring 8000 x 2000 pixels give 4000 x 1000.
    ENHMETAHEADER* header = reinterpret_cast<ENHMETAHEADER*>(bytes.data());
    // Changes just the declared bounds inside the recorded bytes; the records behind the header
    // stay as they were.
    header->rclBounds = RECTL{0, 0, 8000, 2000};
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, bytes, 10)) << img.GetLastError();
    // The longer side is brought down to 4000 and the other shrinks with it: 8000 x 2000 is halved
    // to 4000 x 1000, still 4 to 1.
    EXPECT_EQ(img.GetWidth(), 4000u);
    EXPECT_EQ(img.GetHeight(), 1000u);
}

TEST(Metafile, BadFilesGiveTheirTexts)
{
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        const char* text;
    };
    std::vector<BYTE> badSum = WithPlaceableHeader(RecordWmf(), 1440, 720, 1440);
    // Flipping one byte of the stored sum leaves the header's other fields correct, so the
    // checksum alone is to blame.
    badSum[20] ^= 0xFF;
    std::vector<BYTE> lyingWmf = WithPlaceableHeader(RecordWmf(), 1440, 720, 1440);
    // The plain metafile starts at byte 22, and its size field takes bytes 6 to 9 from there.
    // Filling the lowest and the highest byte makes it at least 0x7F000000. The placeable checksum
    // does not cover these bytes and still matches.
    lyingWmf[22 + 6] = 0xFF;   // metafile size far beyond the file
    lyingWmf[22 + 9] = 0x7F;
    // Right equals left, and the helper computes a matching checksum, so the file gets as far as
    // the size check and is called empty, not corrupted.
    std::vector<BYTE> emptyBox = WithPlaceableHeader(RecordWmf(), 0, 720, 1440);
    std::vector<BYTE> inverted = RecordEmf();
    reinterpret_cast<ENHMETAHEADER*>(inverted.data())->rclBounds = RECTL{50, 50, 10, 10};
    std::vector<BYTE> lyingEmf = RecordEmf();
    reinterpret_cast<ENHMETAHEADER*>(lyingEmf.data())->nBytes = 0x7FFFFFF0;
    std::vector<BYTE> lyingRecord = RecordEmf();
    // The first record comes straight after the header. A record starts with its type, 4 bytes,
    // followed by its size, which is what gets overwritten at headerSize + 4.
    const DWORD headerSize = reinterpret_cast<ENHMETAHEADER*>(lyingRecord.data())->nSize;
    const DWORD huge = 0x7FFFFFFC;
    memcpy(&lyingRecord[headerSize + 4], &huge, 4);
    const Case cases[] = {
        {"checksum wrong", badSum, "corrupted WMF"},
        {"plain WMF", RecordWmf(), "corrupted WMF"},
        {"metafile size past the file", lyingWmf, "corrupted WMF"},
        {"EMF size past the file", lyingEmf, "corrupted WMF"},
        {"EMF record past the file", lyingRecord, "corrupted WMF"},
        {"random bytes", std::vector<BYTE>(300, 0x5A), "corrupted WMF"},
        {"zero-wide box", emptyBox, "empty WMF"},
        {"inverted bounds", inverted, "empty WMF"},
    };
    const DWORD before = GdiObjectCount();
    for (const Case& c : cases) {
        CDibImage img;
        EXPECT_FALSE(DecodeBytes(img, c.bytes, 10)) << c.name;
        EXPECT_STREQ(img.GetLastError(), c.text) << c.name;
        EXPECT_FALSE(img.IsValid()) << c.name;
    }
    // A decode that gives up halfway has to release its handles as well.
    EXPECT_EQ(GdiObjectCount(), before);

    CDibImageWMF codec;
    EXPECT_FALSE(codec.Decode(NULL));
    std::vector<BYTE> good = RecordEmf();
    CDibMemFile f(good.data(), DWORD(good.size()));
    // The file is a good one, so the failure and its text can come just from the escape flag set
    // before the call.
    codec.SetEscape(1);
    EXPECT_FALSE(codec.Decode(&f));
    EXPECT_STREQ(codec.GetLastError(), "Cancelled");
}

TEST(Metafile, DecodingLeaksNoGdiObjects)
{
    const std::vector<BYTE> wmf = WithPlaceableHeader(RecordWmf(), 1440, 720, 1440);
    const std::vector<BYTE> emf = RecordEmf();
    // Both files are recorded before the count, so the objects used for recording stay out of it.
    const DWORD before = GdiObjectCount();
    for (int i = 0; i < 10; i++) {
        // The pictures die at the end of each round, so a count that still grows points to the
        // decoder.
        CDibImage a, b;
        EXPECT_TRUE(DecodeBytes(a, wmf, 10));
        EXPECT_TRUE(DecodeBytes(b, emf, 0));
    }
    EXPECT_EQ(GdiObjectCount(), before);
}

TEST(Metafile, PictureInAWindow)
{
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, WithPlaceableHeader(RecordWmf(), 1440, 720, 1440), 10));
    // The painter draws img by reference on a grey ground, stretched to 180 x 90 at (10, 10).
    testsupport::TestWindow window(200, 120, [&](HDC dc, const RECT& rc) {
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        img.Draw(dc, 10, 10, 180, 90);
    }, L"Metafile");
    const testsupport::Capture cap = testsupport::CaptureClient(window.Handle());
    cap.SaveBmp("metafile_window.bmp");
    // The red half covers columns 10 to 99 of the window, so (40, 50) lies well inside it.
    // Captured colours have red in the highest of the three bytes.
    EXPECT_EQ(cap.At(40, 50), 0xFF0000u);
}

}  // namespace
