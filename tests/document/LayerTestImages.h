// Small pictures and whole-stack snapshots shared by the layer tests.
#pragma once

#include "DibImage.h"
#include "ImageLayer.h"
#include "LayerStack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// A w x h 24-bit picture whose every pixel differs (colour from x and y),
// with an alpha plane of `alpha` unless it is negative.
inline CDibImage Pattern(DWORD w, DWORD h, int seed = 0, int alpha = -1)
{
    CDibImage img(w, h, 24);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++)
            img.SetPixelColor(x, y, RGBQUAD{BYTE(x * 7 + seed), BYTE(y * 11 + seed), BYTE(seed * 3 + x + y), 0});
    if (alpha >= 0) {
        img.AlphaCreate();
        img.AlphaSet(BYTE(alpha));
    }
    return img;
}

// A w x h 24-bit picture of one colour.
inline CDibImage Solid(DWORD w, DWORD h, BYTE r, BYTE g, BYTE b)
{
    CDibImage img(w, h, 24);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) img.SetPixelColor(x, y, RGBQUAD{b, g, r, 0});
    return img;
}

// A background of each kind a user can open (1-, 4- and 8-bit palettes,
// grey, true colour; with a transparent index or without; true colour with
// a key colour, as an icon with a mask opens), 12 x 10, its pixels stepping
// through the entries.
struct KindCase {
    const char* name;
    WORD bpp;
    bool grey;
    LONG transIndex;   // -1 for none; 0 keys a true-colour picture
};

constexpr LONG kKindWidth = 12, kKindHeight = 10;

inline const KindCase kKindCases[] = {
    {"OneBit", 1, false, -1},   {"OneBitSeeThrough", 1, false, 0},   {"FourBit", 4, false, -1},
    {"EightBit", 8, false, -1}, {"EightBitSeeThrough", 8, false, 5}, {"Grey", 8, true, -1},
    {"TrueColour", 24, false, -1}, {"TrueColourKeyed", 24, false, 0},
};

// The key colour of the keyed true-colour background, on every fifth of its
// pixels; a layer over it shows that colour too, opaque.
const RGBQUAD kKeyColour = {200, 30, 60, 0};

inline CDibImage KindBackground(const KindCase& c)
{
    if (c.bpp == 24) {
        CDibImage img = Pattern(DWORD(kKindWidth), DWORD(kKindHeight), 40);
        if (c.transIndex < 0) return img;
        for (LONG y = 0; y < kKindHeight; y++)
            for (LONG x = 0; x < kKindWidth; x++)
                if ((x + 2 * y) % 5 == 0) img.SetPixelColor(x, y, kKeyColour);
        img.SetTransColor(kKeyColour);
        img.SetTransIndex(c.transIndex);
        return img;
    }
    CDibImage img(DWORD(kKindWidth), DWORD(kKindHeight), c.bpp);
    const int entries = int(img.GetNumColors());
    if (c.grey) {
        img.SetGrayPalette();
    } else if (entries == 2) {
        img.SetPaletteColor(0, 20, 40, 160);
        img.SetPaletteColor(1, 250, 240, 200);
    } else {
        for (int i = 0; i < entries; i++) {
            const BYTE step = BYTE(i * 255 / (entries - 1));
            img.SetPaletteColor(BYTE(i), step, 90, BYTE(255 - step));
        }
    }
    const int stride = c.grey ? 23 : 1;
    for (LONG y = 0; y < kKindHeight; y++)
        for (LONG x = 0; x < kKindWidth; x++) img.SetPixelIndex(x, y, BYTE((x + 2 * y) * stride % entries));
    // The entry after the transparent one shows its colour, as encoders
    // often repeat the transparent entry's colour.
    if (c.transIndex >= 0 && c.transIndex + 1 < entries)
        img.SetPaletteColor(BYTE(c.transIndex + 1), img.GetPaletteColor(BYTE(c.transIndex)));
    img.SetTransIndex(c.transIndex);
    return img;
}

// The many-coloured layer the merge tests put at (8, 7) from the top-left
// corner, part of it past the edge, with the key colour at a pixel that shows.
inline CDibImage KindStamp()
{
    CDibImage stamp = Pattern(7, 5, 3, 255);
    stamp.SetPixelColor(1, 3, kKeyColour);
    return stamp;
}

// A sticker as the decorations are: a disc of many colours whose edge is
// half see-through, on pixels hidden under alpha 0 that hold green.
inline CDibImage Sticker(DWORD w, DWORD h)
{
    CDibImage img = Pattern(w, h, 90, 0);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(cx, cy) - 0.5;
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) {
            const double inside = r - std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const int alpha = int(std::clamp(inside * 128.0 + 128.0, 0.0, 255.0));
            if (!alpha) img.SetPixelColor(x, y, RGBQUAD{0, 255, 0, 0});
            img.AlphaSet(x, y, BYTE(alpha));
        }
    return img;
}

// Scaled by 1.5 across and 1.25 down, turned 25 degrees clockwise, then
// moved by (dx, dy): no pixel of the layer lands on a whole pixel.
inline LayerMatrix ScaledAndTurned(float dx, float dy)
{
    LayerMatrix m;
    m.PrependScale(1.5f, 1.25f);
    m.AppendRotate(25.0f);
    m.AppendTranslate(dx, dy);
    return m;
}

// Everything undo and redo must bring back: per layer its identity, source
// pixels and alpha, opacities, matrix and visibility, in order; the canvas.
struct LayerSnap {
    const CLayer* layer;
    std::vector<BYTE> pixels;
    int opacity;
    std::array<float, 6> matrix;
    BOOL visible;
    bool operator==(const LayerSnap& o) const
    {
        return layer == o.layer && pixels == o.pixels && opacity == o.opacity && matrix == o.matrix &&
               visible == o.visible;
    }
};

struct StackSnap {
    std::vector<LayerSnap> layers;
    RECT canvas;
    bool operator==(const StackSnap& o) const
    {
        return layers == o.layers && canvas.left == o.canvas.left && canvas.top == o.canvas.top &&
               canvas.right == o.canvas.right && canvas.bottom == o.canvas.bottom;
    }
};

inline std::vector<BYTE> ImageBytes(const CDibImage* img)
{
    std::vector<BYTE> out;
    if (!img) return out;
    out.push_back(BYTE(img->GetWidth()));
    out.push_back(BYTE(img->GetHeight()));
    const BYTE* bits = img->GetBits(0);
    out.insert(out.end(), bits, bits + size_t(img->GetEffWidth()) * img->GetHeight());
    if (img->AlphaIsValid()) {
        const BYTE* a = img->AlphaGetBits();
        out.insert(out.end(), a, a + size_t(img->GetWidth()) * img->GetHeight());
    }
    return out;
}

inline StackSnap Snapshot(const CLayerStack& stack)
{
    StackSnap s;
    for (int i = 0; i < stack.GetLayerCount(); i++) {
        CLayer* l = stack.GetLayerAt(i);
        LayerSnap ls{l, {}, l->GetOpacity(), {}, l->IsVisible()};
        for (int k = 0; k < 6; k++) ls.matrix[size_t(k)] = l->GetMatrix().m[k];
        if (l->GetType() == kImageLayer) ls.pixels = ImageBytes(static_cast<CImageLayer*>(l)->GetImage());
        s.layers.push_back(ls);
    }
    stack.GetCanvasRect(&s.canvas);
    return s;
}

inline CImageLayer* ImageLayerAt(const CLayerStack& stack, int index)
{
    return static_cast<CImageLayer*>(stack.GetLayerAt(index));
}
