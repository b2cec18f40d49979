// Plain reference versions of the effect routines, written pixel by pixel
// through GetPixelColor and SetPixelColor straight from the routines'
// descriptions, for comparison with the fast code.
#pragma once

#include "EffectProcessor.h"

#include <vector>

namespace ref {

// The frame: visits the selection box and the selected pixels of src (every
// pixel when whole or without a mask); fn(colour, x, y) returns whether to
// write the colour to dst.
template <class Fn>
void Each(const CDibImage& src, CDibImage& dst, Fn fn, bool whole = false)
{
    LONG l = 0, b = 0, r = LONG(src.GetWidth()), t = LONG(src.GetHeight());
    const bool masked = !whole && src.SelectionIsValid();
    if (masked) {
        RECT box;
        src.SelectionGetBox(box);
        l = box.left, r = box.right, b = box.bottom, t = box.top;
    }
    for (LONG y = b; y < t; y++)
        for (LONG x = l; x < r; x++) {
            if (masked && !src.SelectionIsInside(x, y)) continue;
            RGBQUAD c = src.GetPixelColor(x, y);
            if (fn(c, x, y)) dst.SetPixelColor(x, y, c, false);
        }
}

// A table through the points on an identity table.
std::vector<int> Curve(std::vector<std::pair<int, int>> points);
int Overlay(int base, int top);
BYTE Clip(double v);

// Blur, sharpening, compositing.
void GaussianBlur(const CDibImage& src, CDibImage& dst, double radius, int threshold, int honour);
void UnsharpMask(const CDibImage& src, CDibImage& dst, int amount, double radius, int threshold);
void AlphaCompositeAt(const CDibImage& top, const CDibImage& bottom, CDibImage& out, LONG x, LONG y);
void CompositeBehindAt(const CDibImage& front, const CDibImage& back, CDibImage& out, LONG x, LONG y);
// A full copy blurred as the effects blur their working copies.
CDibImage Blurred(const CDibImage& src, double radius);

// Tone adjustments.
void WhiteBalance(const CDibImage& src, CDibImage& dst, int r, int g, int b);
void YellowFilter(const CDibImage& src, CDibImage& dst, int strength);
void BlackAndWhite(const CDibImage& src, CDibImage& dst, int tonal, int contrast);
void OldPhoto(const CDibImage& src, CDibImage& dst, int fade, int contrast, int noise);
void HueSaturation(const CDibImage& src, CDibImage& dst, int hue, int saturation, int lightness);
void CoolYellowing(const CDibImage& src, CDibImage& dst);
void LevelsMidtoneLift(const CDibImage& src, CDibImage& dst);
void AddLight(const CDibImage& src, CDibImage& dst, int range, int strength, int boost);
void SubLight(const CDibImage& src, CDibImage& dst, int range, int boost);
void Afterglow(const CDibImage& src, CDibImage& dst, int threshold, int transition, int vividness);
void HdrDetail(const CDibImage& src, CDibImage& dst, int shadow, int highlight);

// Portrait and colour-style effects.
void Positive(const CDibImage& src, CDibImage& dst, int detail, int contrast, int exposure, int saturation,
              int portrait);
void NegativePress(const CDibImage& src, CDibImage& dst, int black, int green, int blue, int portrait);
void ReduceRedSaturation(const CDibImage& src, CDibImage& dst, int amount, int saturation);
void FadeYellow(const CDibImage& src, CDibImage& dst, int strength, int mode);
void AbStyle(const CDibImage& src, CDibImage& dst, int strength);
void Prettify(const CDibImage& src, CDibImage& dst, int smoothing, int whitening, int range, int soften);
void Lambency(const CDibImage& src, CDibImage& dst, int light, int softness);
void EnjoyableStyle(const CDibImage& src, CDibImage& dst, int radius, int saturation, int strength);

// Style effects.
void OverlayBlend(const CDibImage& texture, const CDibImage& src, CDibImage& dst, int opacity);
void StudioStyle(const CDibImage& src, CDibImage& dst, int strength, int r, int g, int b);
void Lomo(const CDibImage& src, CDibImage& dst, int range, int noise, int contrast, int r, int g, int b);
void Vignette(const CDibImage& src, CDibImage& dst, int size, int density, int r, int g, int b);
void CharcoalDraw(const CDibImage& src, CDibImage& dst, int radius, int density, int charcoal, int level);
void Mosaic(const CDibImage& src, CDibImage& dst, int size);

}  // namespace ref
