// The character picture: cells of a picture matched by brightness to the
// candidate character whose drawn ink comes closest, measured with GDI+.
#include "CharacterCandidates.h"
#include "PixelLoop.h"

#include <windows.h>
#include <gdiplus.h>

#include "imagelib/win/GdiScoped.h"

#include <vector>

using namespace Gdiplus::DllExports;

namespace {

// The texts of the Chinese user interface are GBK byte strings.
const UINT kTextCodePage = 936;

// The library's grey of the character picture.
int Grey(const RGBQUAD& c) { return (c.rgbRed * 19661 + c.rgbGreen * 38666 + c.rgbBlue * 7209) >> 16; }


// Draws the text in white, 12-pixel "宋体", regular, at (0, 0).
bool DrawGlyph(HDC dc, const std::wstring& text)
{
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::GpFontFamily* family = nullptr;
    Gdiplus::GpFont* font = nullptr;
    Gdiplus::GpSolidFill* brush = nullptr;
    bool ok = GdipCreateFromHDC(dc, &graphics) == Gdiplus::Ok &&
              GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeHighQuality) == Gdiplus::Ok &&
              GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic) == Gdiplus::Ok &&
              GdipCreateFontFamilyFromName(L"\u5b8b\u4f53", nullptr, &family) == Gdiplus::Ok &&
              GdipCreateFont(family, 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel, &font) == Gdiplus::Ok &&
              GdipCreateSolidFill(0xFFFFFFFF, &brush) == Gdiplus::Ok;
    if (ok) {
        const Gdiplus::RectF layout(0, 0, 0, 0);
        ok = GdipDrawString(graphics, text.c_str(), INT(text.size()), font, &layout, nullptr, brush) == Gdiplus::Ok;
    }
    if (brush) GdipDeleteBrush(brush);
    if (font) GdipDeleteFont(font);
    if (family) GdipDeleteFontFamily(family);
    if (graphics) GdipDeleteGraphics(graphics);
    return ok;
}

}  // namespace

int CEffectProcessor::GlyphInkCoverage(const std::string& character)
{
    const int n = MultiByteToWideChar(kTextCodePage, 0, character.data(), int(character.size()), nullptr, 0);
    std::wstring wide(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(kTextCodePage, 0, character.data(), int(character.size()), &wide[0], n);
    gdiscoped::DibCanvas24 canvas(20, 20);
    if (!canvas.Ok() || !DrawGlyph(canvas.Dc(), wide)) return -1;
    GdiFlush();
    CDibImage drawn;
    drawn.CreateFromHBITMAP(canvas.Bitmap());
    if (!drawn.IsValid()) return -1;
    int lit = 0;
    for (LONG y = 0; y < LONG(drawn.GetHeight()); y++)
        for (LONG x = 0; x < LONG(drawn.GetWidth()); x++) lit += Grey(drawn.GetPixelColor(x, y)) >= 128;
    return lit;
}

int CEffectProcessor::CountTextChars(const std::string& text) { return CountCharacters(text); }

EffectResult CEffectProcessor::ImageToText(const CDibImage* image, const std::string& candidates, int cellWidth,
                                           int cellHeight, std::string& text)
{
    if (!image || !image->IsValid() || !image->GetWidth() || !image->GetHeight()) return EffectError::NoImage;
    if (!InRange(cellWidth, 1, 20) || !InRange(cellHeight, 1, 20) || CountCharacters(candidates) > kMaxCandidateCharacters)
        return EffectError::BadParameter;
    const LONG w = LONG(image->GetWidth()), h = LONG(image->GetHeight());
    std::vector<int> grey(size_t(w) * size_t(h));
    for (LONG y = 0; y < h; y++)
        for (LONG x = 0; x < w; x++) grey[size_t(y) * size_t(w) + size_t(x)] = Grey(image->GetPixelColor(x, y));

    // The two blanks always take part, so the brightest cells stay empty.
    bool wide = false;
    std::vector<std::string> chars = SplitCharacters(candidates + "  ", wide);
    const size_t n = chars.size();
    std::vector<int> ink(n);
    for (size_t k = 0; k < n; k++) {
        ink[k] = GlyphInkCoverage(chars[k]);
        if (ink[k] < 0) return EffectError::NoMemory;
    }
    SortByInk(chars, ink);
    const int maxInk = ink[n - 1];
    const double ratio = maxInk / (double(cellWidth) * cellHeight * 255);

    // Rows of cells from the bottom up; each finished line goes in front, so
    // the text reads from the top of the picture down.
    std::string result;
    for (LONG m = 0; m < h - h % cellHeight; m += cellHeight) {
        std::string line;
        for (LONG r = 0; r < w - w % cellWidth; r += cellWidth) {
            long long sum = 0;
            for (LONG y = m; y < m + cellHeight; y++)
                for (LONG x = r; x < r + cellWidth; x++) sum += grey[size_t(y) * size_t(w) + size_t(x)];
            const int target = maxInk - int(sum * ratio) - 1;
            size_t k = 0;
            while (k + 1 < n && ink[k] < target) k++;
            line += chars[k];
            if (wide && chars[k].size() == 1) line += chars[k];
        }
        result = line + "\n" + result;
    }
    text = result;
    return EffectResult();
}
