// Pictures for the effect tests.
#include "EffectPictures.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace effecttest {

RGBQUAD Pixel(int r, int g, int b)
{
    // RGBQUAD stores blue first, so the arguments go in reverse order; the reserved byte is 0.
    RGBQUAD c = {BYTE(b), BYTE(g), BYTE(r), 0};
    return c;
}

std::unique_ptr<CDibImage> MakePicture(Kind kind, DWORD w, DWORD h, uint32_t seed)
{
    // One seed gives the same generator output everywhere, but the uniform distribution used for
    // the Photo noise may turn it into different numbers in another standard library. Tests should
    // compare against the source picture, not against fixed Photo values.
    std::mt19937 rng(seed);
    auto img = std::make_unique<CDibImage>(w, h, kind == Kind::Palette ? 8 : 24);
    if (kind == Kind::Palette) {
        RGBQUAD pal[256] = {};
        // Entries from 64 on stay black, and the pixel loop below draws only indices below 64, so
        // they are never used.
        for (int i = 0; i < 64; i++) pal[i] = Pixel(int(rng() & 255), int(rng() & 255), int(rng() & 255));
        img->SetPalette(pal, 256);
        for (DWORD y = 0; y < h; y++)
            for (DWORD x = 0; x < w; x++) img->SetPixelIndex(LONG(x), LONG(y), BYTE(rng() % 64));
        return img;
    }
    std::uniform_int_distribution<int> noise(-12, 12);
    const double fx = 0.05 + (rng() % 100) * 0.001, fy = 0.04 + (rng() % 100) * 0.001;
    for (DWORD y = 0; y < h; y++) {
        BYTE* row = img->GetBits(y);
        // x counts bytes, not pixels: x / 3 is the column and x % 3 the channel, in the order
        // blue, green, red. Row padding is not written.
        for (DWORD x = 0; x < w * 3; x++) {
            if (kind == Kind::Noise) {
                row[x] = BYTE(rng());
                continue;
            }
            const int ch = int(x % 3);
            // The wave stays within 28 to 228, and the noise of up to 12 keeps the sum within 16
            // to 240. Frequency and phase depend on the channel, so the picture is coloured and
            // not grey.
            const double v = 128 + 100 * std::sin((x / 3) * fx * (ch + 1) * 0.5 + y * fy) *
                                       std::cos(y * fy * 0.7 + ch);
            row[x] = BYTE(std::clamp(int(v) + noise(rng), 0, 255));
        }
    }
    return img;
}

void AddSelection(CDibImage& img)
{
    const LONG w = LONG(img.GetWidth()), h = LONG(img.GetHeight());
    // Both boxes are fractions of the size, with top above bottom. For 60 x 40 the ellipse gets
    // columns 10 to 40 and rows 8 to 33, the rectangle columns 30 to 50 and rows 13 to 30, so the
    // two overlap.
    RECT ellipse = {w / 6, h * 5 / 6, w * 2 / 3, h / 5};
    RECT rect = {w / 2, h * 3 / 4, w * 5 / 6, h / 3};
    img.SelectionAddEllipse(ellipse);
    img.SelectionAddRect(rect);
}

void FillPadding(CDibImage& img, BYTE value)
{
    // Bits are rounded up to whole bytes. A 24-bit row of 5 pixels uses 15 bytes; as DIB rows are
    // padded to a multiple of four, one byte is left to fill.
    const size_t used = (size_t(img.GetWidth()) * img.GetBpp() + 7) / 8;
    for (DWORD y = 0; y < img.GetHeight(); y++)
        for (size_t i = used; i < img.GetEffWidth(); i++) img.GetBits(y)[i] = value;
}

std::string ColourDifference(const CDibImage& a, const CDibImage& b)
{
    std::ostringstream out;
    // Sizes are compared first, so the pixel loops below never ask b for a pixel it does not have.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
        out << "size " << a.GetWidth() << "x" << a.GetHeight() << " vs " << b.GetWidth() << "x" << b.GetHeight();
        return out.str();
    }
    for (LONG y = 0; y < LONG(a.GetHeight()); y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue ||
                (a.AlphaIsValid() && p.rgbReserved != q.rgbReserved)) {
                // The casts to int make the bytes print as numbers and not as characters.
                out << "pixel (" << x << "," << y << "): (" << int(p.rgbRed) << "," << int(p.rgbGreen) << ","
                    << int(p.rgbBlue) << "," << int(p.rgbReserved) << ") vs (" << int(q.rgbRed) << ","
                    << int(q.rgbGreen) << "," << int(q.rgbBlue) << "," << int(q.rgbReserved) << ")";
                return out.str();
            }
        }
    if (a.AlphaIsValid() != b.AlphaIsValid()) return "alpha plane present in only one";
    return "";
}

std::unique_ptr<CDibImage> Solid(DWORD w, DWORD h, RGBQUAD c)
{
    auto img = std::make_unique<CDibImage>(w, h, 24);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) img->SetPixelColor(x, y, c, false);
    return img;
}

std::string CaseName(Kind kind, bool selection)
{
    // Indexed by the value of Kind, so the names must keep the order of its enumerators.
    const char* names[] = {"photo", "noise", "palette"};
    return std::string(names[int(kind)]) + (selection ? " with selection" : "");
}

}  // namespace effecttest
