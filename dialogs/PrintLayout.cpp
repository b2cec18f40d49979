/*
 * Turns pixels into lengths on paper, and those into preview pixels and back. ActualPrintSize is
 * the base that OutputPrintSize and FitToPaper build on. LayOutPaper produces the scale and paper
 * rectangle that PictureOnPaper, MovedOffset and ResizedPlacement need, so it has to run first and
 * again whenever the client area, paper or resolution changes. The functions keep no state of
 * their own, and conversions to whole numbers truncate.
 */
#include "PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Width x height of the fixed output sizes, in tenths of a millimetre.
constexpr SIZE kOutputSizes[] = {{350, 250},   {530, 350},   {1270, 889}, {1524, 1016},
                                 {1778, 1270}, {2032, 1524}, {2540, 2032}};

// Holds a 64-bit result within what an int can carry, so the narrowing cannot wrap.
int Tenths(long long value) { return int(std::clamp<long long>(value, -2000000000LL, 2000000000LL)); }

}  // namespace

int UsablePrintDpi(int quality, int deviceDpi)
{
    if (quality > 0) return quality;
    return deviceDpi > 0 ? deviceDpi : kDefaultPrintDpi;
}

SIZE ActualPrintSize(int pixelWidth, int pixelHeight, int dpi)
{
    if (dpi < 1) return SIZE{0, 0};
    // The product is taken in 64 bits before dividing: 3000 pixels at 300 dpi give 3000 * 254 /
    // 300 = 2540 tenths, or 254 mm.
    return SIZE{Tenths((long long)pixelWidth * 254 / dpi), Tenths((long long)pixelHeight * 254 / dpi)};
}

SIZE OutputPrintSize(int index, int pixelWidth, int pixelHeight, int dpi)
{
    if (index == 0) return ActualPrintSize(pixelWidth, pixelHeight, dpi);
    if (index < 1 || index > 7) return SIZE{0, 0};
    const SIZE s = kOutputSizes[index - 1];
    // The table is stored lying down. Item 4 is 1524 x 1016 and becomes 1016 x 1524 for an upright
    // picture; a square one keeps the wide form.
    return pixelWidth < pixelHeight ? SIZE{s.cy, s.cx} : s;
}

SIZE PaperExtents(int paperWidth, int paperHeight, int orientation)
{
    return orientation == 1 ? SIZE{paperWidth, paperHeight} : SIZE{paperHeight, paperWidth};
}

POINT CentredOffset(SIZE extents, int width, int height)
{
    // The offset is negative when the picture is larger than the paper, so it overhangs both edges
    // alike.
    return POINT{(extents.cx - width) / 2, (extents.cy - height) / 2};
}

PrintPlacement FitToPaper(const PrintPlacement& now, int pixelWidth, int pixelHeight, int dpi, SIZE extents)
{
    const SIZE actual = ActualPrintSize(pixelWidth, pixelHeight, dpi);
    if (actual.cx <= 0 || actual.cy <= 0 || extents.cx <= 0 || extents.cy <= 0) return now;
    // The smaller ratio wins so that neither side overruns: an actual size of 1000 x 500 on 2000 x
    // 2970 gives min(2, 5.94) = 2, hence 2000 x 1000 placed at 0, 985.
    const double s = std::min(double(extents.cx) / actual.cx, double(extents.cy) / actual.cy);
    PrintPlacement fitted;
    fitted.width = int(actual.cx * s);
    fitted.height = int(actual.cy * s);
    const POINT at = CentredOffset(extents, fitted.width, fitted.height);
    fitted.left = at.x;
    fitted.top = at.y;
    return fitted;
}

// The inner min keeps the lower bound from passing the upper one when the extent is negative,
// which std::clamp requires.
int HoldOffset(int value, int size, int extent) { return std::clamp(value, std::min(-size, extent), extent); }

int HoldSize(int value, int extent) { return std::clamp(value, 1, std::max(1, extent)); }

PaperOnScreen LayOutPaper(int paperWidth, int paperHeight, int orientation, int dpiX, int dpiY, int clientWidth,
                          int clientHeight)
{
    PaperOnScreen s;
    if (dpiX < 1 || dpiY < 1 || clientWidth < 1 || clientHeight < 1) return s;
    s.perTenthX = dpiX / 254.0;
    s.perTenthY = dpiY / 254.0;
    int w, h;
    if (orientation == 1) {
        w = int(paperWidth * s.perTenthX);
        h = int(paperHeight * s.perTenthY);
    } else {
        w = int(paperHeight * s.perTenthY);
        h = int(paperWidth * s.perTenthX);
    }
    if (w < 1 || h < 1) return PaperOnScreen{};
    // A4 portrait at 96 dpi is 793 x 1122 pixels; in a 400 x 561 client area the height decides
    // with 0.5, giving 396 x 561 and a left margin of 2.
    s.scale = std::min(double(clientWidth) / w, double(clientHeight) / h);
    w = int(w * s.scale);
    h = int(h * s.scale);
    const int left = (clientWidth - w) / 2, top = (clientHeight - h) / 2;
    s.paper = RECT{left, top, left + w, top + h};
    return s;
}

RECT PictureOnPaper(const PaperOnScreen& s, const PrintPlacement& p)
{
    const int left = int(p.left * s.perTenthX * s.scale);
    const int top = int(s.scale * p.top * s.perTenthY);
    return RECT{left, top, left + int(s.scale * s.perTenthX * p.width), top + int(s.scale * s.perTenthY * p.height)};
}

POINT MovedOffset(const PaperOnScreen& s, const RECT& moved)
{
    const double fx = s.perTenthX * s.scale, fy = s.perTenthY * s.scale;
    if (fx <= 0 || fy <= 0) return POINT{0, 0};
    // The moved rectangle is in client pixels, so the paper's corner is taken off before scaling
    // back to tenths.
    return POINT{Tenths((long long)((moved.left - s.paper.left) / fx)), Tenths((long long)((moved.top - s.paper.top) / fy))};
}

PrintPlacement ResizedPlacement(const PaperOnScreen& s, const RECT& beforeIn, const RECT& afterIn, SIZE extents,
                                const PrintPlacement& now)
{
    const auto normal = [](const RECT& r) {
        return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                    std::max(r.top, r.bottom)};
    };
    const RECT before = normal(beforeIn);
    RECT after = normal(afterIn);
    const int oldW = before.right - before.left, oldH = before.bottom - before.top;
    const int newW = after.right - after.left, newH = after.bottom - after.top;
    const double fx = s.perTenthX * s.scale, fy = s.perTenthY * s.scale;
    if (oldW <= 0 || oldH <= 0 || fx <= 0 || fy <= 0) return now;
    // From 200 x 100 to 300 x 120 the width changed more (100 against 20), so the height becomes
    // 100 * 1.5 = 150. Only the right or bottom edge is adjusted; the left and top stay where the
    // drag put them.
    if (std::abs(newW - oldW) > std::abs(newH - oldH))
        after.bottom = after.top + int(oldH * (double(newW) / oldW));
    else
        after.right = after.left + int(oldW * (double(newH) / oldH));
    PrintPlacement p;
    // The sizes are held before the offsets because the lowest offset allowed is minus the held
    // size.
    p.width = HoldSize(Tenths((long long)((after.right - after.left) / fx)), extents.cx);
    p.height = HoldSize(Tenths((long long)((after.bottom - after.top) / fy)), extents.cy);
    p.left = HoldOffset(Tenths((long long)((after.left - s.paper.left) / fx)), p.width, extents.cx);
    p.top = HoldOffset(Tenths((long long)((after.top - s.paper.top) / fy)), p.height, extents.cy);
    return p;
}

int PaperListCount(int names, int codes, int sizes) { return std::max(0, std::min({names, codes, sizes})); }

void PaperName(const wchar_t* block, size_t blockChars, int index, wchar_t (&name)[kPaperNameChars + 1])
{
    name[0] = 0;
    // The whole field must lie inside the block: index 1 starts at character 64 and needs 128.
    if (!block || index < 0 || size_t(index + 1) * kPaperNameChars > blockChars) return;
    const wchar_t* field = block + size_t(index) * kPaperNameChars;
    int n = 0;
    // A name may fill all 64 characters with no terminator; the extra element of the output leaves
    // room for one.
    while (n < kPaperNameChars && field[n]) {
        name[n] = field[n];
        ++n;
    }
    name[n] = 0;
}
