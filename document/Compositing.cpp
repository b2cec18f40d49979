// The per-pixel rules of the compositing helpers; pixels are read and
// written through the picture's own readers, alpha off.
#include "Compositing.h"

#include "OverRule.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

bool HasPixels(const CDibImage* img) { return img && img->IsValid() && img->GetWidth() && img->GetHeight(); }

// The target span a placed picture covers, in stored coordinates, and the
// shift from a target pixel to the placed picture's stored pixel.
struct Span {
    LONG left = 0, right = 0, bottom = 0, top = 0;   // right and top exclusive
    int64_t dx = 0, dy = 0;                          // placed = target - (dx, dy)
    bool Empty() const { return left >= right || bottom >= top; }
};

Span Place(int64_t placedW, int64_t placedH, const CDibImage& target, int x, int y)
{
    const int64_t tw = target.GetWidth(), th = target.GetHeight();
    const int64_t shift = th - placedH - y;
    Span s;
    if (x + placedW < 0 || th - y < 0) return s;
    s.left = LONG(std::clamp<int64_t>(x, 0, tw));
    s.right = LONG(std::clamp<int64_t>(x + placedW, 0, tw));
    s.bottom = LONG(std::clamp<int64_t>(shift, 0, th));
    s.top = LONG(std::clamp<int64_t>(th - y, 0, th));
    s.dx = x;
    s.dy = shift;
    return s;
}

// Calls f(targetX, targetY, placedX, placedY) over the covered span.
template <class F>
void ForSpan(const Span& s, F f)
{
    if (s.Empty()) return;
    for (LONG ty = s.bottom; ty < s.top; ty++)
        for (LONG tx = s.left; tx < s.right; tx++) f(tx, ty, LONG(tx - s.dx), LONG(ty - s.dy));
}

// One pixel of colour t and alpha a drawn over pixel (x, y) of bottom, by
// the merge's rule; a bottom without a plane counts as opaque. With a null
// plane flag the top counts as opaque colour to copy.
void OverPixel(CDibImage& bottom, LONG x, LONG y, RGBQUAD t, int a, bool topHasAlpha)
{
    if (!topHasAlpha) {
        bottom.SetPixelColor(x, y, t, false);
        return;
    }
    if (a == 0) return;
    const bool plane = bottom.AlphaIsValid();
    RGBQUAD under = bottom.GetPixelColor(x, y);
    int b = plane ? bottom.AlphaGet(x, y) : 255;
    LayOver(t, a, under, b);
    bottom.SetPixelColor(x, y, under, false);
    if (plane) bottom.AlphaSet(x, y, BYTE(b));
}

// Pixel (x, y) of an image with an alpha plane, in front of a pixel of
// colour back and alpha s.
void BehindPixel(CDibImage& image, LONG x, LONG y, RGBQUAD back, int s)
{
    const int d = image.AlphaGet(x, y);
    if (d == 255 || s == 0) return;
    if (d == 0) {
        image.SetPixelColor(x, y, back, false);
        image.AlphaSet(x, y, BYTE(s));
        return;
    }
    const RGBQUAD front = image.GetPixelColor(x, y);
    if (s == 255) {
        auto ch = [d](int i, int b) { return BYTE(((i * d) >> 8) + ((b * (256 - d)) >> 8)); };
        image.SetPixelColor(x, y,
                            RGBQUAD{ch(front.rgbBlue, back.rgbBlue), ch(front.rgbGreen, back.rgbGreen),
                                    ch(front.rgbRed, back.rgbRed), 0},
                            false);
        image.AlphaSet(x, y, 255);
        return;
    }
    const int g = d + 1, k = 256 - g;
    const int f = 256 - (((255 - s) * k) >> 8);
    auto ch = [g, k, s, f](int i, int b) { return BYTE((i * g + ((b * (s + 1) * k) >> 8)) / f); };
    image.SetPixelColor(x, y,
                        RGBQUAD{ch(front.rgbBlue, back.rgbBlue), ch(front.rgbGreen, back.rgbGreen),
                                ch(front.rgbRed, back.rgbRed), 0},
                        false);
    image.AlphaSet(x, y, BYTE(f - 1));
}

}  // namespace

void ColorKeyToAlpha(CDibImage* image, BYTE alpha, int r, int g, int b, int tolerance)
{
    if (!HasPixels(image)) return;
    if (!image->AlphaIsValid()) {
        image->AlphaCreate();
        if (!image->AlphaIsValid()) return;
        image->AlphaSet(BYTE(255));
    }
    const int64_t limit = int64_t(tolerance) * tolerance;
    const LONG w = LONG(image->GetWidth()), h = LONG(image->GetHeight());
    for (LONG y = 0; y < h; y++) {
        for (LONG x = 0; x < w; x++) {
            const RGBQUAD c = image->GetPixelColor(x, y);
            const int64_t dr = c.rgbRed - r, dg = c.rgbGreen - g, db = c.rgbBlue - b;
            if (dr * dr + dg * dg + db * db <= limit) image->AlphaSet(x, y, alpha);
        }
    }
}

void AlphaCompositeInPlace(CDibImage* top, CDibImage* bottom, int x, int y)
{
    if (!HasPixels(top) || !HasPixels(bottom) || top == bottom) return;
    const bool topAlpha = top->AlphaIsValid();
    ForSpan(Place(top->GetWidth(), top->GetHeight(), *bottom, x, y), [&](LONG bx, LONG by, LONG tx, LONG ty) {
        OverPixel(*bottom, bx, by, top->GetPixelColor(tx, ty), topAlpha ? top->AlphaGet(tx, ty) : 255, topAlpha);
    });
}

void CompositeBehindInPlace(CDibImage* front, CDibImage* back, int x, int y)
{
    if (!HasPixels(front) || !HasPixels(back) || front == back) return;
    const bool backAlpha = back->AlphaIsValid();
    ForSpan(Place(back->GetWidth(), back->GetHeight(), *front, x, y), [&](LONG fx, LONG fy, LONG bx, LONG by) {
        const int a = front->AlphaGet(fx, fy);   // 0 without a plane
        const RGBQUAD b = back->GetPixelColor(bx, by);
        const RGBQUAD f = front->GetPixelColor(fx, fy);
        if (backAlpha) {
            const int s = back->AlphaGet(bx, by);
            if (a == 0) {
                if (s == 0) return;
                front->SetPixelColor(fx, fy, b, false);
                front->AlphaSet(fx, fy, BYTE(s));
            } else if (a == 255 || s == 0) {
                return;
            } else if (s == 255) {
                front->SetPixelColor(fx, fy, OverOpaque(b, f, a), false);
                front->AlphaSet(fx, fy, 255);
            } else {
                // Both partly see-through: the back's colour shows through
                // the front in proportion, as behind a layer.
                BehindPixel(*front, fx, fy, b, s);
            }
        } else if (a == 0) {
            front->SetPixelColor(fx, fy, b, false);
        } else if (a < 255) {
            front->SetPixelColor(fx, fy, OverOpaque(b, f, a), false);
        }
    });
}

void CompositeBgraOnImage(const BYTE* bgra, int stride, int width, int height, CDibImage* image, int mode, int x,
                          int y)
{
    if (!bgra || width <= 0 || height <= 0 || !HasPixels(image)) return;
    if (mode != 1 && !image->AlphaIsValid()) return;
    ForSpan(Place(width, height, *image, x, y), [&](LONG ix, LONG iy, LONG px, LONG py) {
        // The placed picture's stored row py is bitmap row height - 1 - py.
        const BYTE* p = bgra + ptrdiff_t(height - 1 - py) * stride + ptrdiff_t(px) * 4;
        const RGBQUAD c = {p[0], p[1], p[2], 0};
        if (mode == 1) OverPixel(*image, ix, iy, c, p[3], true);
        else BehindPixel(*image, ix, iy, c, p[3]);
    });
}

void InvertSelection(CDibImage* image)
{
    if (!image || !image->SelectionIsValid()) return;
    const LONG w = LONG(image->GetWidth()), h = LONG(image->GetHeight());
    std::vector<bool> was(size_t(w) * size_t(h));
    LONG minX = w, maxX = -1, minY = h, maxY = -1;
    for (LONG y = 0; y < h; y++) {
        for (LONG x = 0; x < w; x++) {
            const bool selected = image->SelectionIsInside(x, y);
            was[size_t(y) * w + x] = selected;
            if (selected) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    image->SelectionDelete();
    if (maxX < 0) {
        // Every pixel was selected: no pixel is left to select.
        image->SelectionCreate();
        return;
    }
    RECT box = {minX, maxY + 1, maxX + 1, minY};
    image->SelectionAddRect(box);
    for (LONG y = minY; y <= maxY; y++)
        for (LONG x = minX; x <= maxX; x++)
            if (was[size_t(y) * w + x]) image->SelectionRemovePixel(x, y);
}
