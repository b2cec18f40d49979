/*
 * Paints shapes with soft edges into a float pixel buffer and converts the result to a 24-bit
 * image. Fill asks the shape for a distance and the paint for a colour at each pixel of the
 * current frame, then blends over what is there, so the order of fills matters. The buffer holds
 * colours premultiplied by alpha; At undoes that for readers.
 */
#include "Canvas.h"

#include "imagelib/DibImage.h"

#include <algorithm>
#include <cmath>

namespace {

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

BYTE ToByte(float v) { return BYTE(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

Rgba Hex(uint32_t rgb, float alpha)
{
    return Rgba{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(const Rgba& c, float alpha) { return Rgba{c.r, c.g, c.b, alpha}; }

Paint Paint::Solid(const Rgba& c) { return Paint{c, c}; }

Paint Paint::Linear(const Rgba& from, const Rgba& to, float x0, float y0, float x1, float y1)
{
    return Paint{from, to, x0, y0, x1, y1};
}

Paint Paint::Vertical(const Rgba& top, const Rgba& bottom, float y0, float y1)
{
    return Linear(top, bottom, 0, y0, 0, y1);
}

Rgba Paint::At(float x, float y) const
{
    const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    // A gradient whose ends coincide has no direction, and dividing by its length would fail, so
    // the first colour is used.
    if (len2 <= 0) return from;
    // The point is projected on the gradient's axis and held between its ends: on a vertical one
    // from 0 to 100, y 25 gives 2500 / 10000 = 0.25.
    return Mix(from, to, Clamp01(((x - x0) * dx + (y - y0) * dy) / len2));
}

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_right(width), m_bottom(height), m_pixels(size_t(width) * height)
{
}

void Canvas::SetFrame(int x, int y, int width, int height)
{
    m_left = std::max(0, x);
    m_top = std::max(0, y);
    // The frame is cut to the canvas, which is what keeps Fill's unchecked indexing inside the
    // buffer.
    m_right = std::min(m_width, x + width);
    m_bottom = std::min(m_height, y + height);
}

void Canvas::Whole() { SetFrame(0, 0, m_width, m_height); }

void Canvas::Fill(const Shape& shape, const Paint& paint)
{
    for (int y = m_top; y < m_bottom; y++) {
        for (int x = m_left; x < m_right; x++) {
            // Sampling is at pixel centres, counted from the frame's corner, so shapes and paints
            // use frame coordinates.
            const float fx = float(x - m_left) + 0.5f, fy = float(y - m_top) + 0.5f;
            // The shape's value acts as a signed distance, negative inside: -0.5 or less covers
            // the pixel fully, 0 covers half, 0.5 or more nothing.
            const float coverage = Clamp01(0.5f - shape(fx, fy));
            if (coverage <= 0) continue;
            const Rgba c = paint.At(fx, fy);
            const float a = c.a * coverage;
            Rgba& d = m_pixels[size_t(y) * m_width + x];
            // Opaque white at half coverage over an empty pixel stores 0.5 in each colour and in
            // alpha; At later divides and returns white at alpha 0.5.
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
    }
}

Rgba Canvas::At(int x, int y) const
{
    // The coordinates are not checked, so they must lie on the canvas.
    const Rgba& p = m_pixels[size_t(y) * m_width + x];
    if (p.a <= 0) return Rgba{};
    return Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

bool Canvas::ToImage(CDibImage& image, bool alpha) const
{
    if (!image.Create(DWORD(m_width), DWORD(m_height), 24)) return false;
    if (alpha) image.AlphaCreate();
    for (int y = 0; y < m_height; y++) {
        const LONG row = LONG(m_height - 1 - y);  // the picture's rows run bottom-up
        for (int x = 0; x < m_width; x++) {
            const Rgba& p = m_pixels[size_t(y) * m_width + x];
            // With an alpha channel the colour is stored undivided by coverage, through At, and
            // the alpha goes in separately below.
            const Rgba c = alpha ? At(x, y) : p;  // premultiplied = composed over black
            image.SetPixelColor(LONG(x), row, RGBQUAD{ToByte(c.b), ToByte(c.g), ToByte(c.r), 0});
            if (alpha) image.AlphaSet(LONG(x), row, ToByte(p.a));
        }
    }
    return true;
}
