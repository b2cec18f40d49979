// CDibImage::DrawTextA: text rendered by GDI into a mask, then set into the
// picture in one colour or from a texture.
#include "DibImage.h"
#include "win/GdiScoped.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::wstring Utf8ToWide(const char* text)
{
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    // The count n includes the terminating zero: 0 means the conversion failed and 1 an empty
    // text, and both give an empty string.
    if (n <= 1) return std::wstring();
    std::wstring wide(size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text, -1, &wide[0], n);
    // "Ab" gives n = 3 and is cut back to 2, so that size() is the length DrawTextW has to be
    // told.
    wide.resize(size_t(n - 1));
    return wide;
}

}  // namespace

// Returns 0 only when a texture is asked for and none is usable; every other early end returns 1,
// though nothing was drawn.
LONG CDibImage::DrawTextA(HDC dc, LONG x, LONG y, const char* text, RGBQUAD color, const char* font, LONG height,
                          LONG weight, BYTE italic, BYTE underline, bool setalpha, int solid, bool jitter, bool flip,
                          bool mirror, CDibImage* texture)
{
    if (!dib || !text) return 1;
    // Texture colours need a texture to come from.
    if (!solid && (!texture || !texture->IsValid())) return 0;

    const std::wstring wide = Utf8ToWide(text);
    const std::wstring face = Utf8ToWide(font ? font : "").substr(0, LF_FACESIZE - 1);
    gdiscoped::MemoryDC mem(dc);
    if (!mem) return 1;
    gdiscoped::Object<HFONT> made(::CreateFontW(height, 0, 0, 0, weight, italic, underline, 0, DEFAULT_CHARSET,
                                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                                DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
    // The stock font stands in when no font could be made; it stays outside the owning object,
    // since stock objects are not ours to delete.
    const HGDIOBJ used = made ? HGDIOBJ(made.Get()) : ::GetStockObject(DEFAULT_GUI_FONT);
    // Declared after the font and the DC, so it ends before both: GDI does not delete a font that
    // is still selected.
    gdiscoped::Select selectedFont(mem.Get(), used);
    ::SetTextColor(mem.Get(), RGB(255, 255, 255));
    ::SetBkColor(mem.Get(), RGB(0, 0, 0));
    ::SetBkMode(mem.Get(), OPAQUE);

    RECT r = {0, 0, 0, 0};
    ::DrawTextW(mem.Get(), wide.c_str(), int(wide.size()), &r, DT_CALCRECT);
    // A measured box of 60 x 16 becomes 76 x 16, which leaves room for strokes that lean past the
    // measured width.
    r.right += r.bottom;
    const int W = r.right, H = r.bottom;
    gdiscoped::DibSection24 section(mem.Get(), W, H);
    if (!section) return 1;
    memset(section.Bits(), 0, size_t(section.Stride()) * H);
    {
        // The inner scope takes the section out of the DC before its pixels are read: GetDIBits
        // wants a bitmap that no DC has selected.
        gdiscoped::Select selectedBitmap(mem.Get(), section.Get());
        ::DrawTextW(mem.Get(), wide.c_str(), int(wide.size()), &r, 0);
        ::GdiFlush();
    }

    CDibImage mask;
    mask.CreateFromHBITMAP(section.Get());
    if (!mask.IsValid()) return 1;
    if (jitter) mask.Jitter(2);
    if (flip) mask.Flip();
    if (mirror) mask.Mirror();

    // The text's bottom edge lies on row y from the top; a flipped text
    // hangs from three rows under it.
    const int64_t base = int64_t(head.biHeight) - 1 - (flip ? int64_t(y) + H + 2 : int64_t(y));
    // With biHeight 100, y 30 and H 16 the base is 69 and the text takes stored rows 69 to 84;
    // flipped, the base is 51 and the rows 51 to 66.
    for (LONG j = 0; j < H; j++) {
        const int64_t py = base + j;
        if (py < 0 || py >= head.biHeight) continue;
        for (LONG i = 0; i < W; i++) {
            const int64_t px = int64_t(x) + i;
            // Positions stay 64-bit until they are known to lie inside the picture. Smoothed edge
            // pixels get the full colour too, since only a mask value of 0 is left out.
            if (px < 0 || px >= head.biWidth || mask.GetPixelColor(i, j).rgbBlue == 0) continue;
            // The texture is read at the mask's own position, so flip, mirror and jitter change
            // the text's shape but not the texture.
            const RGBQUAD c = solid ? color : texture->GetPixelColor(i, j);
            SetPixelColor(LONG(px), LONG(py), c, setalpha);
        }
    }
    return 1;
}
