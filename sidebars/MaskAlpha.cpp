/*
 * Makes and changes the transparency of mask pictures and of the photos they shape, in place. The
 * pixel at 0, 0 tells which side of a mask is its outside: KeyMaskFront makes that side opaque,
 * while ShapeByMask makes the photo transparent there, so the two complement each other. Both read
 * only the red channel. Pictures of different sizes are first brought together by ScaleMask, which
 * carries the alpha plane along, and the fades multiply an alpha plane by a percentage.
 */
#include "MaskAlpha.h"

#include "imagelib/DibImage.h"

#include <cstring>
#include <memory>
#include <new>

namespace composition {

namespace {

const int kResampleBicubic = 2;
const int kDarkCornerBelow = 128;

bool DarkCorner(const CDibImage& mask) { return mask.GetPixelColor(0, 0).rgbRed < kDarkCornerBelow; }

bool SameSize(const CDibImage& a, const CDibImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

// A copy of picture at the size of like (picture itself when it has it
// already, null when a copy or its resampling fails).
const CDibImage* AtSizeOf(const CDibImage& picture, const CDibImage& like, std::unique_ptr<CDibImage>& keep)
{
    if (SameSize(picture, like)) return &picture;
    // The copy belongs to keep, so the returned pointer is good only while keep and picture live.
    keep.reset(new (std::nothrow) CDibImage(picture));
    if (!keep || !keep->IsValid()) return nullptr;
    return ScaleMask(keep.get(), LONG(like.GetWidth()), LONG(like.GetHeight())) ? keep.get() : nullptr;
}

bool GiveOpaquePlane(CDibImage* image)
{
    // An existing plane is kept as it is; only a new one is filled with 255.
    if (image->AlphaIsValid()) return true;
    image->AlphaCreate();
    if (!image->AlphaIsValid()) return false;
    image->AlphaSet(BYTE(255));
    return true;
}

// table[a] = (int)(a * percent * 0.01), the fade of every alpha value.
void FadeTable(int percent, BYTE table[256])
{
    // Fractions are cut: 255 at 50 percent gives 127. Results fit a byte for percentages from 0 to
    // 100.
    for (int a = 0; a < 256; ++a) table[a] = BYTE(int(a * percent * 0.01));
}

}  // namespace

// A mask that has an alpha plane already is left alone. Otherwise the red value becomes the alpha,
// inverted when the corner is dark: a red of 200 gives 55 with a dark corner and 200 with a light
// one.
void KeyMaskFront(CDibImage* mask)
{
    if (!mask || !mask->IsValid() || mask->AlphaIsValid()) return;
    if (mask->GetBpp() < 24 && !mask->IncreaseBpp(24)) return;
    mask->AlphaCreate();
    BYTE* alpha = mask->AlphaGetBits();
    if (!alpha) return;
    const bool dark = DarkCorner(*mask);
    const LONG w = LONG(mask->GetWidth()), h = LONG(mask->GetHeight());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const BYTE red = mask->GetPixelColor(x, y).rgbRed;
            alpha[size_t(y) * size_t(w) + size_t(x)] = dark ? BYTE(255 - red) : red;
        }
}

void PaintMaskColour(CDibImage* mask, COLORREF colour)
{
    if (!mask || !mask->IsValid()) return;
    const LONG w = LONG(mask->GetWidth()), h = LONG(mask->GetHeight());
    // The row copy below relies on three bytes a pixel, so other depths are painted pixel by
    // pixel.
    if (mask->GetBpp() != 24) {
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) mask->SetPixelColor(x, y, colour);
        return;
    }
    // Rows of blue, green, red triples: one row painted, then copied.
    BYTE* first = mask->GetBits(0);
    for (LONG x = 0; x < w; ++x) {
        first[3 * x] = GetBValue(colour);
        first[3 * x + 1] = GetGValue(colour);
        first[3 * x + 2] = GetRValue(colour);
    }
    for (LONG y = 1; y < h; ++y) std::memcpy(mask->GetBits(DWORD(y)), first, size_t(w) * 3);
}

bool ScaleMask(CDibImage* mask, LONG w, LONG h)
{
    if (!mask || !mask->IsValid() || w <= 0 || h <= 0) return false;
    if (LONG(mask->GetWidth()) == w && LONG(mask->GetHeight()) == h) return true;
    // The alpha plane as a grey picture, scaled as the colours are.
    std::unique_ptr<CDibImage> plane;
    if (mask->AlphaIsValid()) {
        const LONG mw = LONG(mask->GetWidth()), mh = LONG(mask->GetHeight());
        plane.reset(new (std::nothrow) CDibImage(DWORD(mw), DWORD(mh), 24));
        if (!plane || !plane->IsValid()) return false;
        const BYTE* alpha = mask->AlphaGetBits();
        for (LONG y = 0; y < mh; ++y) {
            BYTE* row = plane->GetBits(DWORD(y));
            for (LONG x = 0; x < mw; ++x) std::memset(row + 3 * x, alpha[size_t(y) * size_t(mw) + size_t(x)], 3);
        }
        // The plane is scaled before the mask is touched, so a failure up to here leaves the mask
        // unchanged.
        if (!plane->Resample(w, h, kResampleBicubic) || LONG(plane->GetWidth()) != w) return false;
    }
    if (!mask->Resample(w, h, kResampleBicubic) || LONG(mask->GetWidth()) != w || LONG(mask->GetHeight()) != h)
        return false;
    if (plane) {
        // Fetched only after the resampling, because the plane now has the new size.
        BYTE* alpha = mask->AlphaGetBits();
        for (LONG y = 0; y < h; ++y) {
            const BYTE* row = plane->GetBits(DWORD(y));
            for (LONG x = 0; x < w; ++x) alpha[size_t(y) * size_t(w) + size_t(x)] = row[3 * x];
        }
    }
    return true;
}

// The mask takes the picture's colours, stretched to the mask's size, and keeps its own shape. All
// of it is built in a copy, so a failure before the assignment leaves the mask as it was.
bool FillMaskWithPicture(CDibImage* mask, const CDibImage& picture)
{
    if (!mask || !mask->IsValid() || !picture.IsValid()) return false;
    std::unique_ptr<CDibImage> keep;
    const CDibImage* sized = AtSizeOf(picture, *mask, keep);
    if (!sized) return false;
    std::unique_ptr<CDibImage> front(new (std::nothrow) CDibImage(*sized));
    if (!front || !front->IsValid() || !SameSize(*front, *mask)) return false;
    if (mask->AlphaIsValid() && !front->AlphaCopy(*mask)) return false;
    // Without a plane in the mask, the picture's own transparency must not come in with its
    // colours.
    if (!mask->AlphaIsValid()) front->AlphaDelete();
    *mask = *front;
    return mask->IsValid();
}

bool ShapeByMask(CDibImage* photo, const CDibImage& mask)
{
    if (!photo || !photo->IsValid() || !mask.IsValid()) return false;
    std::unique_ptr<CDibImage> keep;
    const CDibImage* sized = AtSizeOf(mask, *photo, keep);
    // The mask is sized first, so that a photo gets no new plane when the scaling fails.
    if (!sized || !GiveOpaquePlane(photo)) return false;
    BYTE* alpha = photo->AlphaGetBits();
    const bool dark = DarkCorner(*sized);
    const LONG w = LONG(photo->GetWidth()), h = LONG(photo->GetHeight());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            BYTE& a = alpha[size_t(y) * size_t(w) + size_t(x)];
            const int red = sized->GetPixelColor(x, y).rgbRed;
            // Multiplying keeps the transparency the photo had. An alpha of 200 under a red of 51
            // becomes 40 with a dark corner and 160 with a light one.
            a = BYTE(a * (dark ? red : 255 - red) / 255);
        }
    return true;
}

CSize MaskResultSize(int fitMode, CSize photo, CSize mask) { return fitMode == 1 ? photo : mask; }

// Fades what the plane holds now, so calls add up: 200 faded twice by 50 percent ends at 50.
void FadeAlpha(CDibImage* image, int percent)
{
    if (!image || !image->IsValid() || !GiveOpaquePlane(image)) return;
    BYTE* alpha = image->AlphaGetBits();
    const size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
    for (size_t i = 0; i < count; ++i) alpha[i] = BYTE(int(alpha[i] * percent * 0.01));
}

// Starts from the unfaded values each time, so the percentage can be changed repeatedly without
// adding up. unfaded must hold one byte for each pixel of out, in the same order.
void FadeAlphaFrom(const BYTE* unfaded, CDibImage* out, int percent)
{
    if (!out || !out->IsValid() || !GiveOpaquePlane(out)) return;
    BYTE table[256];
    FadeTable(percent, table);
    BYTE* alpha = out->AlphaGetBits();
    const size_t count = size_t(out->GetWidth()) * size_t(out->GetHeight());
    if (!unfaded) {
        // Null stands for a fully opaque picture, so the whole plane gets the faded 255.
        std::memset(alpha, table[255], count);
        return;
    }
    for (size_t i = 0; i < count; ++i) alpha[i] = table[unfaded[i]];
}

}  // namespace composition
