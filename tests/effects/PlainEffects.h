// Plain versions of the retouch, colour, lens, warp, blur, light, blend,
// colour-key and layer blend routines, pixel by pixel through the image's own
// accessors as the routines are described, for comparison with the fast code.
// Where a routine is described as giving its source an alpha plane, the plain
// version gives a copy one.
#pragma once

#include "EffectProcessor.h"

#include <algorithm>

namespace plain {

// A channel value held to 0..255.
inline int Clamp(int v) { return std::min(255, std::max(0, v)); }

void RemoveRedEye(CDibImage& img, LONG x0, LONG y0, int r);
void RemoveSpot(CDibImage& img, LONG x0, LONG y0, int r, int strength);
void ColorBalance(const CDibImage& src, CDibImage& dst, int cr, int mg, int yb, int range, int keep);
void ChannelMixer(const CDibImage& src, const CDibImage& base, CDibImage& dst, int mode, int out, double r, double g,
                  double b, double k);
// channel 0 red, 1 green; (dx, dy) the sample offset.
void ShiftChannel(const CDibImage& src, CDibImage& dst, int channel, int dx, int dy);
void BluePass(const CDibImage& src, CDibImage& dst, bool green, int offset);

RGBQUAD Bilinear(const CDibImage& img, LONG x, LONG y, double fx, double fy);
void WideAngle(const CDibImage& src, CDibImage& dst, int amount);
void Perspective(const CDibImage& src, CDibImage& dst, int amount, bool vertical);

void Pinch(const CDibImage& src, CDibImage& dst, int radius, int cx, int cy);
void Spherize(const CDibImage& src, CDibImage& dst, int cx, int cy, int radius, int height);
void Swirl(const CDibImage& src, CDibImage& dst, int amount, int cx, int cy);
void Wave(const CDibImage& src, CDibImage& dst, int amplitude);
void Moire(const CDibImage& src, CDibImage& dst, int amplitude, int cx, int cy, int weight);

void MotionBlur(const CDibImage& src, CDibImage& dst, int angle, int distance);
void ZoomBlur(const CDibImage& src, CDibImage& dst, int distance, int cx, int cy, int step);
void SpinBlur(const CDibImage& src, CDibImage& dst, int angle, int cx, int cy, int clockwise);

void Sharpen(const CDibImage& src, CDibImage& dst, int amount);
void Lighting(const CDibImage& src, CDibImage& dst, int intensity, int range, int cx, int cy);
void GradientMap(const CDibImage& src, CDibImage& dst, COLORREF dark, COLORREF light);
void Sepia(const CDibImage& src, CDibImage& dst);

void ScreenLayer(const CDibImage& base, const CDibImage& layer, CDibImage& dst);
void MixByStrength(const CDibImage& src, CDibImage& dst, int strength);
// softLight false: the sky gradient's multiply.
void PlacedBlend(const CDibImage& top, const CDibImage& bottom, CDibImage& out, LONG x, LONG y, LONG height,
                 bool softLight);

void ReplaceColor(const CDibImage& src, CDibImage& dst, int tolerance, int hueShift, double feather, RGBQUAD picked);
void MyColor(const CDibImage& src, CDibImage& dst, int tolerance, int strength, double feather, RGBQUAD picked);

void WhitenDab(const CDibImage& src, CDibImage& dst, LONG xc, LONG yc, int r, int strength);
void MagnifyDab(const CDibImage& src, CDibImage& dst, LONG xc, LONG yc, int c, int strength);
void ShrinkDab(const CDibImage& src, CDibImage& dst, LONG xc, LONG yc, int c, int strength);

// The blend value of one channel (per-channel modes) and the blend of two
// whole pixels (every mode but dissolve).
int BlendChannel(int mode, int t, int b);
RGBQUAD BlendPixel(int mode, RGBQUAD t, RGBQUAD b);
// A layer blend mode 1..24 of top onto bottom itself at (x, y).
void BlendLayers(int mode, const CDibImage& top, CDibImage& bottom, LONG x, LONG y);

}  // namespace plain
