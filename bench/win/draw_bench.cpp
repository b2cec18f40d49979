// Timing of the drawing paths on a large picture, for the windows build
// under Wine: Draw of 6000 x 4000 scaled to 1600 x 1200 with and without an
// alpha plane and at its own size with one, and the affine resampling of
// the same picture rotated 30 degrees with each interpolation. Prints
// milliseconds per call.
#include "AffineResample.h"
#include "DibImage.h"

#include "WinTiming.h"

#include <windows.h>

#include <cmath>
#include <cstdio>


int main()
{
    const DWORD W = 6000, H = 4000;
    CDibImage photo(W, H, 24);
    for (DWORD y = 0; y < H; y++) {
        BYTE* row = photo.GetBits(y);
        for (DWORD x = 0; x < W; x++) {
            row[3 * x] = BYTE(x * 7 + y);
            row[3 * x + 1] = BYTE(y * 3);
            row[3 * x + 2] = BYTE(x ^ y);
        }
    }
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1600, -1200, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP target = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(dc, target);

    Report("Draw 6000x4000 -> 1600x1200, opaque", 10, [&] { photo.Draw(dc, 0, 0, 1600, 1200); });
    CDibImage glass(photo);
    glass.AlphaCreate();
    BYTE* a = glass.AlphaGetBits();
    for (size_t i = 0; i < size_t(W) * H; i++) a[i] = BYTE(i % 251);
    Report("Draw 6000x4000 -> 1600x1200, alpha", 10, [&] { glass.Draw(dc, 0, 0, 1600, 1200); });
    {
        // Every pixel blended: the picture at its own size on a target as large.
        BITMAPINFO whole = bmi;
        whole.bmiHeader.biWidth = LONG(W);
        whole.bmiHeader.biHeight = -LONG(H);
        HBITMAP large = CreateDIBSection(dc, &whole, DIB_RGB_COLORS, &bits, NULL, 0);
        SelectObject(dc, large);
        Report("Draw 6000x4000 at its size, alpha", 5, [&] { glass.Draw(dc, 0, 0, LONG(W), LONG(H)); });
        SelectObject(dc, target);
        DeleteObject(large);
    }

    const float c = std::cos(30.0f * 3.14159265f / 180.0f), s = std::sin(30.0f * 3.14159265f / 180.0f);
    const float rot30[6] = {c, s, -s, c, 0, 0};
    const char* names[3] = {"TransformImage 30 deg, nearest", "TransformImage 30 deg, bilinear",
                            "TransformImage 30 deg, bicubic"};
    for (int q = 0; q < 3; q++) {
        CDibImage out;
        Report(names[q], 2, [&] { TransformImage(&photo, &out, rot30, q); });
        if (q == 0) std::printf("  (destination %lux%lu)\n", (unsigned long)out.GetWidth(), (unsigned long)out.GetHeight());
    }

    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    return 0;
}
