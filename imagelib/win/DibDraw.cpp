// CDibImage on a device context: Draw (nearest-pixel scaling, blending with
// what the DC shows by the merge's rule), Draw2 (see-through pixels through
// raster operations), Stretch and Tile.
#include "AlphaOver.h"
#include "DibImage.h"
#include "ShownOpacity.h"
#include "win/GdiScoped.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// What Draw reads of a picture, gathered once per call. A palette
// picture's entries carry the opacity the view gives them in their fourth
// byte, so that its see-through pixels are its transparent index's alone.
struct DrawSource {
    const BYTE* bits;
    DWORD stride;
    int bpp;
    LONG width, height;
    RGBQUAD palette[256];
    const BYTE* alpha;
    int alphaMax;
    bool indexed;
    bool keyed;
    RGBQUAD key;
};

bool SameQuad(const RGBQUAD& a, const RGBQUAD& b) { return memcmp(&a, &b, sizeof a) == 0; }

// Colours of the painted columns of one stored source row.
void SampleRow(const DrawSource& s, LONG row, const std::vector<LONG>& cols, RGBQUAD* out)
{
    const BYTE* p = s.bits + size_t(row) * s.stride;
    const size_t n = cols.size();
    switch (s.bpp) {
    case 24:
        for (size_t i = 0; i < n; i++) {
            const BYTE* q = p + size_t(cols[i]) * 3;
            out[i] = RGBQUAD{q[0], q[1], q[2], 0};
        }
        break;
    case 8:
        for (size_t i = 0; i < n; i++) out[i] = s.palette[p[cols[i]]];
        break;
    case 4:
        for (size_t i = 0; i < n; i++) {
            const LONG c = cols[i];
            out[i] = s.palette[(p[c >> 1] >> ((c & 1) ? 0 : 4)) & 0x0F];
        }
        break;
    default:
        for (size_t i = 0; i < n; i++) {
            const LONG c = cols[i];
            out[i] = s.palette[(p[c >> 3] >> (7 - (c & 7))) & 1];
        }
        break;
    }
}

// Fills the painted area (a DIB section holding the background when the
// picture is transparent) with the picture drawn at (x, y) in dw x dh.
void PaintArea(const DrawSource& s, bool transparent, LONG x, LONG y, LONG dw, LONG dh, const RECT& area,
               const gdiscoped::DibSection24& target)
{
    const LONG W = area.right - area.left, H = area.bottom - area.top;
    const float fx = float(s.width) / float(dw);
    const float fy = float(s.height) / float(dh);
    std::vector<LONG> cols(static_cast<size_t>(W));
    for (LONG i = 0; i < W; i++) {
        const LONG c = LONG(std::floor(float(area.left + i - x) * fx));
        cols[size_t(i)] = std::clamp<LONG>(c, 0, s.width - 1);
    }
    std::vector<RGBQUAD> colours(static_cast<size_t>(W));
    for (LONG r = 0; r < H; r++) {
        // The painted row's lower edge lies at device row area.top + r + 1.
        const LONG lower = area.top + r + 1 - y;
        const LONG row = std::clamp<LONG>(s.height - LONG(std::ceil(float(lower) * fy)), 0, s.height - 1);
        SampleRow(s, row, cols, colours.data());
        BYTE* out = target.RowFromTop(int(r));
        if (!transparent) {
            for (LONG i = 0; i < W; i++, out += 3) {
                out[0] = colours[size_t(i)].rgbBlue;
                out[1] = colours[size_t(i)].rgbGreen;
                out[2] = colours[size_t(i)].rgbRed;
            }
            continue;
        }
        const BYTE* alphaRow = s.alpha ? s.alpha + size_t(row) * s.width : nullptr;
        for (LONG i = 0; i < W; i++, out += 3) {
            const RGBQUAD c = colours[size_t(i)];
            int o = alphaRow ? alphaRow[cols[size_t(i)]] : 255;
            o = (o * (s.alphaMax + 1)) >> 8;
            if (s.indexed) o = (o * (c.rgbReserved + 1)) >> 8;
            if (o == 0 || (s.keyed && SameQuad(c, s.key))) continue;
            if (o == 255) {
                out[0] = c.rgbBlue;
                out[1] = c.rgbGreen;
                out[2] = c.rgbRed;
            } else {
                out[0] = OverOpaque(out[0], c.rgbBlue, o);
                out[1] = OverOpaque(out[1], c.rgbGreen, o);
                out[2] = OverOpaque(out[2], c.rgbRed, o);
            }
        }
    }
}

// Puts the DC's application clip region back exactly as it was (none, or
// the region it had), whatever was intersected into it meanwhile.
class ClipRestore {
public:
    explicit ClipRestore(HDC dc) : m_dc(dc), m_saved(::CreateRectRgn(0, 0, 0, 0))
    {
        m_had = m_saved && ::GetClipRgn(dc, m_saved.Get()) == 1;
    }
    ~ClipRestore() { ::SelectClipRgn(m_dc, m_had ? m_saved.Get() : nullptr); }
    ClipRestore(const ClipRestore&) = delete;
    ClipRestore& operator=(const ClipRestore&) = delete;

private:
    HDC m_dc;
    gdiscoped::Object<HRGN> m_saved;
    bool m_had = false;
};

// The destination rectangle cut to the DC's clip box, computed without
// overflow for any position and size.
RECT PaintedArea(HDC dc, LONG x, LONG y, LONG dw, LONG dh)
{
    RECT box;
    RECT none = {0, 0, 0, 0};
    const int kind = ::GetClipBox(dc, &box);
    if (kind == ERROR || kind == NULLREGION) return none;
    RECT area;
    area.left = LONG(std::max<int64_t>(x, box.left));
    area.top = LONG(std::max<int64_t>(y, box.top));
    area.right = LONG(std::min<int64_t>(int64_t(x) + dw, box.right));
    area.bottom = LONG(std::min<int64_t>(int64_t(y) + dh, box.bottom));
    if (area.right <= area.left || area.bottom <= area.top) return none;
    return area;
}

// Start of the first tile, laid from origin in steps of size, that reaches
// past edge.
int64_t FirstTile(int64_t origin, int64_t edge, int64_t size)
{
    return edge <= origin ? origin : origin + (edge - origin) / size * size;
}

// A monochrome bitmap of the picture's size, 1 where the picture shows
// see-through: a palette picture's transparent index (not the entries that
// share its colour), a true-colour picture's key colour.
HBITMAP SeeThroughMask(const CDibImage& picture)
{
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    const size_t stride = size_t((w + 15) / 16) * 2;   // rows of whole words, the top row first
    std::vector<BYTE> bits(stride * size_t(h));
    for (LONG top = 0; top < h; top++)
        for (LONG x = 0; x < w; x++)
            if (picture.IsTransparent(x, h - 1 - top)) bits[size_t(top) * stride + size_t(x >> 3)] |= BYTE(0x80 >> (x & 7));
    return ::CreateBitmap(w, h, 1, 1, bits.data());
}

}  // namespace

LONG CDibImage::Draw(HDC dc, LONG x, LONG y, LONG dw, LONG dh, RECT* clip)
{
    if (!dib || !dc || dw == 0 || dh == 0 || !info.enabled) return 0;
    if (head.biWidth <= 0 || head.biHeight <= 0) return 0;
    if (dw < 0) dw = head.biWidth;
    if (dh < 0) dh = head.biHeight;

    std::optional<ClipRestore> restore;
    if (clip) {
        restore.emplace(dc);
        ::IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    }

    const bool transparent = info.transIndex != -1 || alpha || info.alphaPaletteEnabled;
    if (!transparent && dw == head.biWidth && dh == head.biHeight) {
        const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
        ::SetDIBitsToDevice(dc, x, y, DWORD(dw), DWORD(dh), 0, 0, 0, DWORD(head.biHeight), GetBits(0),
                            static_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);
        if (oldMode) ::SetStretchBltMode(dc, oldMode);
        return 1;
    }

    const RECT area = PaintedArea(dc, x, y, dw, dh);
    const LONG W = area.right - area.left, H = area.bottom - area.top;
    if (W <= 0 || H <= 0) return 1;

    DrawSource s;
    s.bits = GetBits(0);
    s.stride = info.effWidth;
    s.bpp = head.biBitCount;
    s.width = head.biWidth;
    s.height = head.biHeight;
    s.indexed = head.biClrUsed != 0;
    ShownPalette(*this, s.palette);
    s.alpha = alpha;
    s.alphaMax = info.alphaMax;
    // A true-colour picture's see-through pixels are those of its colour.
    s.keyed = !s.indexed && info.transIndex != -1;
    s.key = GetTransColor();

    gdiscoped::MemoryDC mem(dc);
    gdiscoped::DibSection24 section(dc, W, H);
    if (!mem || !section) return 0;
    {
        gdiscoped::Select selected(mem.Get(), section.Get());
        if (transparent) ::BitBlt(mem.Get(), 0, 0, W, H, dc, area.left, area.top, SRCCOPY);
        ::GdiFlush();
    }
    PaintArea(s, transparent, x, y, dw, dh, area, section);
    ::SetDIBitsToDevice(dc, area.left, area.top, DWORD(W), DWORD(H), 0, 0, 0, DWORD(H), section.Bits(),
                        section.Info(), DIB_RGB_COLORS);
    return 1;
}

LONG CDibImage::Draw(HDC dc, const RECT& r, RECT* clip)
{
    return Draw(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, clip);
}

LONG CDibImage::Draw2(HDC dc, LONG x, LONG y, LONG dw, LONG dh)
{
    if (!dib || !dc || dw == 0 || dh == 0 || !info.enabled) return 0;
    if (dw < 0) dw = head.biWidth;
    if (dh < 0) dh = head.biHeight;
    const LONG w = head.biWidth, h = head.biHeight;
    if (info.transIndex == -1) return Stretch(dc, x, y, dw, dh);

    RECT dest = {x, y, LONG(std::min<int64_t>(int64_t(x) + dw, INT32_MAX)),
                 LONG(std::min<int64_t>(int64_t(y) + dh, INT32_MAX))};
    if (!::RectVisible(dc, &dest)) return 1;

    // A: the picture at its own size; B: 1 where it shows see-through.
    gdiscoped::MemoryDC a(dc), b(dc);
    gdiscoped::Object<HBITMAP> picture(::CreateCompatibleBitmap(dc, w, h));
    gdiscoped::Object<HBITMAP> mask(SeeThroughMask(*this));
    if (!a || !b || !picture || !mask) return 0;
    gdiscoped::Select selPicture(a.Get(), picture.Get());
    gdiscoped::Select selMask(b.Get(), mask.Get());
    ::SetDIBitsToDevice(a.Get(), 0, 0, DWORD(w), DWORD(h), 0, 0, 0, DWORD(h), GetBits(0),
                        static_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);

    // The mask's 0 bits become black and its 1 bits white on the DC only
    // with these colours.
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, x, y, dw, dh, a.Get(), 0, 0, w, h, SRCINVERT);
    ::StretchBlt(dc, x, y, dw, dh, b.Get(), 0, 0, w, h, SRCAND);
    ::StretchBlt(dc, x, y, dw, dh, a.Get(), 0, 0, w, h, SRCINVERT);
    if (oldMode) ::SetStretchBltMode(dc, oldMode);
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
    return 1;
}

LONG CDibImage::Draw2(HDC dc, const RECT& r) { return Draw2(dc, r.left, r.top, r.right - r.left, r.bottom - r.top); }

LONG CDibImage::Stretch(HDC dc, LONG x, LONG y, LONG dw, LONG dh)
{
    if (!dib || !dc) return 0;
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, x, y, dw, dh, 0, 0, head.biWidth, head.biHeight, GetBits(0),
                    static_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS, SRCCOPY);
    if (oldMode) ::SetStretchBltMode(dc, oldMode);
    return 1;
}

LONG CDibImage::Stretch(HDC dc, const RECT& r) { return Stretch(dc, r.left, r.top, r.right - r.left, r.bottom - r.top); }

LONG CDibImage::Tile(HDC dc, RECT* r)
{
    if (!dib || !dc || !r) return 0;
    const LONG w = head.biWidth, h = head.biHeight;
    if (w <= 0 || h <= 0) return 1;
    // Tiles wholly outside the DC's clip box would draw nothing.
    RECT box;
    if (::GetClipBox(dc, &box) == ERROR) return 1;
    const int64_t right = std::min<int64_t>(r->right, box.right), bottom = std::min<int64_t>(r->bottom, box.bottom);
    for (int64_t top = FirstTile(r->top, box.top, h); top < bottom; top += h) {
        for (int64_t left = FirstTile(r->left, box.left, w); left < right; left += w) {
            RECT tile = {LONG(left), LONG(top), LONG(std::min<int64_t>(left + w, r->right)),
                         LONG(std::min<int64_t>(top + h, r->bottom))};
            Draw(dc, tile.left, tile.top, -1, -1, &tile);
        }
    }
    return 1;
}
