// Canvas: the skin generator's small antialiased rasteriser. A shape is a
// signed distance function (negative inside, in pixels); a pixel takes the
// coverage of the distance at its centre, so edges on pixel boundaries stay
// crisp and slanted or curved edges get a one-pixel soft edge.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CDibImage;

// A straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with an opacity.
Rgba Hex(uint32_t rgb, float alpha = 1.0f);
// The colour between a (t = 0) and b (t = 1).
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba WithAlpha(const Rgba& c, float alpha);

using Shape = std::function<float(float x, float y)>;

// A solid colour, or a linear gradient from `from` at (x0, y0) to `to` at
// (x1, y1), held at the end colours beyond them.
struct Paint {
    Rgba from, to;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Paint Solid(const Rgba& c);
    static Paint Linear(const Rgba& from, const Rgba& to, float x0, float y0, float x1, float y1);
    static Paint Vertical(const Rgba& top, const Rgba& bottom, float y0, float y1);
    Rgba At(float x, float y) const;
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Limits drawing to one frame of a strip and makes shape coordinates
    // relative to the frame's top-left corner; Whole() undoes it.
    void SetFrame(int x, int y, int width, int height);
    void Whole();

    // Composites the paint over the pixels the shape covers (source over).
    void Fill(const Shape& shape, const Paint& paint);
    // The colour of a pixel in canvas coordinates.
    Rgba At(int x, int y) const;

    // A 24-bit picture; with `alpha` it carries an alpha plane, otherwise the
    // pixels are composed over black.
    bool ToImage(CDibImage& image, bool alpha) const;

private:
    int m_width, m_height;
    int m_left = 0, m_top = 0, m_right, m_bottom;  // frame in canvas pixels
    std::vector<Rgba> m_pixels;                      // premultiplied
};
