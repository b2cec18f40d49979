/*
 * Carries the sky box between picture pixels and client pixels, keeping no state of its own.
 * SkyBoxOnPicture scales the box onto the displayed picture, and ScrollSkyBox shifts it along with
 * the picture. DraggedSkyBox reduces a drag to whole client pixels, the form SkyBoxInPicture takes
 * to convert back.
 */
#include "SkyBox.h"

#include "PreviewGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFitMargin = 10;

// One axis of DraggedSkyBox: clamped into [lo, hi] and at least one pixel
// long, grown from the end that did not move, and still inside.
void KeepOnPicture(LONG& begin, LONG& end, LONG lo, LONG hi, LONG oldBegin)
{
    // Needs lo <= hi, as std::clamp is undefined otherwise.
    begin = std::clamp(begin, lo, hi);
    end = std::clamp(end, lo, hi);
    if (end - begin >= 1) return;
    // With limits 0 and 100, a box dragged from 40..70 to 120..150 collapses to 100..100; its
    // begin has moved, so it becomes 99..100. Growth at a border can step outside, which the last
    // two lines undo.
    if (begin != oldBegin) begin = end - 1;
    else end = begin + 1;
    if (begin < lo) begin = lo, end = lo + 1;
    if (end > hi) end = hi, begin = hi - 1;
}

}  // namespace

float SkyFitZoom(int w, int h, int cw, int ch) { return FitZoom(w, h, cw - 2 * kFitMargin, ch - 2 * kFitMargin); }

SkyBoxClient TopHalf(const CRect& image)
{
    return {float(image.left), float(image.top), float(image.right), float(image.top + image.Height() / 2)};
}

SkyBoxClient SkyBoxOnPicture(const SkyBoxPixels& sky, const CRect& image, float zoom)
{
    if (!sky.IsSet()) return TopHalf(image);
    SkyBoxClient box;
    box.left = sky.x * zoom + float(image.left);
    box.top = sky.y * zoom + float(image.top);
    box.right = box.left + sky.width * zoom;
    box.bottom = box.top + sky.height * zoom;
    return box;
}

SkyBoxClient ScrollSkyBox(const SkyBoxClient& box, const CRect& oldImage, const CRect& newImage)
{
    SkyBoxClient moved;
    // Offset and size are truncated separately, so the size does not vary with the position's
    // fraction: left 20.7 and right 50.9 moved from image left 10 to 5 give 15 and 45.
    moved.left = std::trunc(box.left - float(oldImage.left)) + float(newImage.left);
    moved.right = moved.left + std::trunc(box.right - box.left);
    moved.top = std::trunc(box.top - float(oldImage.top)) + float(newImage.top);
    moved.bottom = moved.top + std::trunc(box.bottom - box.top);
    return moved;
}

CRect DraggedSkyBox(const SkyBoxClient& box, const LayerMatrix& drag, const CRect& image)
{
    const float* m = drag.m;
    const float xs[] = {box.left, box.right, box.right, box.left}, ys[] = {box.top, box.top, box.bottom, box.bottom};
    float left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const float x = std::floor(m[0] * xs[i] + m[2] * ys[i] + m[4] + 0.5f);
        const float y = std::floor(m[1] * xs[i] + m[3] * ys[i] + m[5] + 0.5f);
        left = i ? std::min(left, x) : x, right = i ? std::max(right, x) : x;
        top = i ? std::min(top, y) : y, bottom = i ? std::max(bottom, y) : y;
    }
    // Bounded before the cast because converting a float beyond LONG's range is undefined.
    const auto clampToLong = [](float v) { return LONG(std::clamp(v, -1e9f, 1e9f)); };
    CRect r(clampToLong(left), clampToLong(top), clampToLong(right), clampToLong(bottom));
    KeepOnPicture(r.left, r.right, image.left, image.right, LONG(box.left));
    KeepOnPicture(r.top, r.bottom, image.top, image.bottom, LONG(box.top));
    return r;
}

SkyBoxPixels SkyBoxInPicture(const CRect& box, const CRect& image, int pw, int ph)
{
    SkyBoxPixels sky;
    if (image.Width() <= 0 || image.Height() <= 0) return sky;
    const float sx = float(pw) / float(image.Width()), sy = float(ph) / float(image.Height());
    sky.x = std::max(float(box.left - image.left) * sx, 0.0f);
    sky.y = std::max(float(box.top - image.top) * sy, 0.0f);
    sky.width = float(box.Width()) * sx;
    sky.height = float(box.Height()) * sy;
    // A positive size makes IsSet true even at offset 0, so SkyBoxOnPicture will not take the
    // result for an unset box.
    if (sky.width <= 0.0f) sky.width = 1.0f;
    if (sky.height <= 0.0f) sky.height = 1.0f;
    return sky;
}
