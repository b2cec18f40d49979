// CDibImage: a picture split into one 8-bit grey picture per channel of a
// colour space, and a 24-bit picture combined from channel pictures.
#include "DibImage.h"
#include "DibColorSpaceMath.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// The four bytes a split writes: first, second, third component, and the
// fourth (the grey level, used by the CMYK split only).
struct Parts {
    BYTE v[4];
};

Parts FromTriple(const RGBQUAD& t)
{
    const Parts p = {{t.rgbRed, t.rgbGreen, t.rgbBlue, 0}};
    return p;
}

// Writes each targeted component of every pixel into its own 8-bit picture
// and hands the pictures over; a row is converted whole, then each wanted
// component is copied out.
template <class Convert>
bool SplitInto(const CDibImage& img, CDibImage* const* targets, int count, Convert convert)
{
    if (!img.IsValid()) return false;
    bool any = false;
    for (int i = 0; i < count; i++) any = any || targets[i];
    if (!any) return false;
    const DWORD w = img.GetWidth(), h = img.GetHeight();
    CDibImage planes[4];
    for (int i = 0; i < count; i++)
        if (targets[i] && !planes[i].Create(w, h, 8, 0)) return false;

    const int bpp = img.GetBpp();
    Parts byIndex[256];
    for (DWORD i = 0; i < img.GetNumColors(); i++) byIndex[i] = convert(img.GetPaletteColor(BYTE(i)));
    // Rows in bands on the worker pool, each band with a row of parts.
    const auto rows = [&](LONG first, LONG end) {
        std::vector<Parts> parts(w);
        for (LONG y = first; y < end; y++) {
            const BYTE* row = dibrows::Row(img, y);
            if (bpp == 24) {
                for (DWORD x = 0; x < w; x++) {
                    const RGBQUAD c = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
                    parts[x] = convert(c);
                }
            } else {
                for (DWORD x = 0; x < w; x++) parts[x] = byIndex[dibrows::RawIndex(row, long(x), bpp)];
            }
            for (int i = 0; i < count; i++) {
                if (!targets[i]) continue;
                BYTE* out = dibrows::Row(planes[i], y);
                for (DWORD x = 0; x < w; x++) out[x] = parts[x].v[i];
            }
        }
        return true;
    };
    try {
        workerpool::ForEachBand(0, LONG(h), rows);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int i = 0; i < count; i++) {
        if (!targets[i]) continue;
        planes[i].SetGrayPalette();
        targets[i]->Transfer(planes[i]);
    }
    return true;
}

// The indices of a channel picture's row; a 24-bit picture gives 0.
void ChannelRow(const CDibImage& c, DWORD y, DWORD w, BYTE* out)
{
    const int bpp = c.GetBpp();
    const BYTE* row = dibrows::Row(c, y);
    if (bpp == 8) std::copy(row, row + w, out);
    else if (bpp < 8) for (DWORD x = 0; x < w; x++) out[x] = dibrows::RawIndex(row, long(x), bpp);
    else std::fill(out, out + w, BYTE(0));
}

// Combine's pixel loop for one colour space: convert(t) gives the colour of
// the triple t.
template <class Convert>
void CombineRows(CDibImage& tmp, CDibImage* const c[3], CDibImage* alphaPicture, Convert convert)
{
    const DWORD w = tmp.GetWidth(), h = tmp.GetHeight();
    BYTE* planeAlpha = tmp.AlphaGetBits();
    // Rows in bands on the worker pool; progress 100 x row / h as each row
    // starts, from the calling thread.
    workerpool::ForEachBand(
        0, LONG(h),
        [&](LONG first, LONG end) {
            std::vector<BYTE> idx[3] = {std::vector<BYTE>(w), std::vector<BYTE>(w), std::vector<BYTE>(w)};
            for (LONG y = first; y < end; y++) {
                for (int i = 0; i < 3; i++) ChannelRow(*c[i], DWORD(y), w, idx[i].data());
                BYTE* out = dibrows::Row(tmp, y);
                for (DWORD x = 0; x < w; x++, out += 3) {
                    const RGBQUAD t = convert(RGBQUAD{idx[2][x], idx[1][x], idx[0][x], 0});
                    out[0] = t.rgbBlue;
                    out[1] = t.rgbGreen;
                    out[2] = t.rgbRed;
                }
                if (planeAlpha) ChannelRow(*alphaPicture, DWORD(y), w, planeAlpha + size_t(y) * w);
            }
            return true;
        },
        [&](LONG rows) { tmp.SetProgress(LONG(100 * (int64_t(rows) - 1) / h)); });
}

} // namespace

bool CDibImage::SplitRGB(CDibImage* r, CDibImage* g, CDibImage* b)
{
    CDibImage* t[3] = {r, g, b};
    return SplitInto(*this, t, 3, [](const RGBQUAD& c) { return FromTriple(c); });
}

bool CDibImage::SplitYUV(CDibImage* y, CDibImage* u, CDibImage* v)
{
    CDibImage* t[3] = {y, u, v};
    return SplitInto(*this, t, 3, [](const RGBQUAD& c) { return FromTriple(colorspace::RGBtoYUV(c)); });
}

bool CDibImage::SplitYIQ(CDibImage* y, CDibImage* i, CDibImage* q)
{
    CDibImage* t[3] = {y, i, q};
    return SplitInto(*this, t, 3, [](const RGBQUAD& c) { return FromTriple(colorspace::RGBtoYIQ(c)); });
}

bool CDibImage::SplitXYZ(CDibImage* x, CDibImage* y, CDibImage* z)
{
    CDibImage* t[3] = {x, y, z};
    return SplitInto(*this, t, 3, [](const RGBQUAD& c) { return FromTriple(colorspace::RGBtoXYZ(c)); });
}

bool CDibImage::SplitHSL(CDibImage* h, CDibImage* s, CDibImage* l)
{
    CDibImage* t[3] = {h, s, l};
    return SplitInto(*this, t, 3, [](const RGBQUAD& c) { return FromTriple(colorspace::RGBtoHSL(c)); });
}

bool CDibImage::SplitCMYK(CDibImage* c, CDibImage* m, CDibImage* y, CDibImage* k)
{
    CDibImage* t[4] = {c, m, y, k};
    return SplitInto(*this, t, 4, [](const RGBQUAD& q) {
        const Parts p = {{BYTE(255 - q.rgbRed), BYTE(255 - q.rgbGreen), BYTE(255 - q.rgbBlue), dibrows::Grey(q)}};
        return p;
    });
}

bool CDibImage::Combine(CDibImage* c1, CDibImage* c2, CDibImage* c3, CDibImage* alphaPicture, LONG colorspace)
{
    if (!c1 || !c2 || !c3) return false;
    if (!c1->IsValid() || !c2->IsValid() || !c3->IsValid() || (alphaPicture && !alphaPicture->IsValid()))
        return false;
    const DWORD w = c1->GetWidth(), h = c1->GetHeight();
    // The result is built aside, so a failure leaves this picture as it was;
    // like Create on this picture it keeps the info record but the format id.
    CDibImage tmp;
    tmp.CopyInfo(*this);
    if (!tmp.Create(w, h, 24, 0)) return false;
    // The channel pictures are brought to the first one's size in place.
    CDibImage* resized[3] = {c2, c3, alphaPicture};
    for (CDibImage* c : resized) {
        if (c && (c->GetWidth() != w || c->GetHeight() != h) && !c->Resample(LONG(w), LONG(h), 1)) return false;
    }
    if (alphaPicture) {
        tmp.AlphaCreate();
        if (!tmp.AlphaIsValid()) return false;
    }
    CDibImage* const c[3] = {c1, c2, c3};
    try {
        switch (colorspace) {
        case 1: CombineRows(tmp, c, alphaPicture, colorspace::HSLtoRGB); break;
        case 2: CombineRows(tmp, c, alphaPicture, colorspace::YUVtoRGB); break;
        case 3: CombineRows(tmp, c, alphaPicture, colorspace::YIQtoRGB); break;
        case 4: CombineRows(tmp, c, alphaPicture, colorspace::XYZtoRGB); break;
        default: CombineRows(tmp, c, alphaPicture, [](RGBQUAD t) { return t; }); break;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    Transfer(tmp);
    return true;
}
