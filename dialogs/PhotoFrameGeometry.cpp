/*
 * Computes where the photo, bands, separator lines and texts of a framed picture go, without
 * drawing anything. FrameGeometryFor derives the band sizes from the photo, and the render and the
 * preview both start from that result, which keeps their proportions alike. For the preview,
 * FitPreview must succeed before PreviewRectsFor uses its zoom and frame.
 */
#include "PhotoFrameGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

RECT Rect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

}  // namespace

FrameGeometry FrameGeometryFor(int width, int height)
{
    FrameGeometry g;
    const int shorter = std::max(0, std::min(width, height));
    g.border = int(shorter * 0.06148904326738019 + 0.5);
    // Half the border, rounded up. A shorter side of 1000 gives border 61, band 31, title base 37
    // and caption base 29.
    g.band = int((g.border + 1) * 0.5);
    g.titleBase = int(g.border * 0.6000000000000001 + 0.5);
    g.captionBase = int(g.border * 0.48 + 0.5);
    return g;
}

FrameRender FrameRenderLayout(int width, int height, const FrameGeometry& g, bool fullBorder, bool separator)
{
    FrameRender r;
    const int H = g.band, B = g.border;
    const int side = fullBorder ? H : 0;
    r.width = width + 2 * side;
    r.height = height + H + B;
    r.photo = Rect(side, H, side + width, H + height);
    r.bands.push_back(Rect(0, 0, r.width, H));
    r.bands.push_back(Rect(0, H + height, r.width, r.height));
    if (fullBorder) {
        r.bands.push_back(Rect(0, H, side, H + height));
        r.bands.push_back(Rect(side + width, H, r.width, H + height));
    }
    // With a shorter side of 8 or less the border rounds to 0, which would leave empty bands in
    // the list.
    r.bands.erase(std::remove_if(r.bands.begin(), r.bands.end(),
                                 [](const RECT& b) { return b.right <= b.left || b.bottom <= b.top; }),
                  r.bands.end());
    // With side bands the horizontal lines reach one pixel further at each end, which closes the
    // corners with the vertical ones.
    if (separator) {
        // Drawn over the bands beside the photo, never over the photo itself.
        if (H > 0) r.separator.push_back(Rect(side - (fullBorder ? 1 : 0), H - 1, side + width + (fullBorder ? 1 : 0), H));
        if (B > 0)
            r.separator.push_back(Rect(side - (fullBorder ? 1 : 0), H + height, side + width + (fullBorder ? 1 : 0),
                                       H + height + 1));
        if (fullBorder && H > 0) {
            r.separator.push_back(Rect(side - 1, H, side, H + height));
            r.separator.push_back(Rect(side + width, H, side + width + 1, H + height));
        }
    }
    r.bandTop = H + height;
    r.bandBottom = r.height;
    r.titleLeft = H / 2;
    r.captionRight = r.width - H / 2;
    return r;
}

bool FitPreview(int width, int height, const FrameGeometry& g, int clientWidth, int clientHeight, PreviewFit& fit)
{
    // The border stands for both side bands together, as each is about half of it.
    const int framedWidth = width + g.border, framedHeight = height + g.band + g.border;
    if (width <= 0 || height <= 0 || clientWidth <= 0 || clientHeight <= 0) return false;
    fit.zoom = framedWidth <= clientWidth && framedHeight <= clientHeight
                   ? 1.0f
                   : std::min(float(clientWidth) / float(framedWidth), float(clientHeight) / float(framedHeight));
    fit.frame.left = std::max(0, int(std::floor((clientWidth - framedWidth * fit.zoom) * 0.5f)));
    fit.frame.right = int(std::floor(fit.frame.left + framedWidth * fit.zoom));
    fit.frame.top = std::max(0, int(std::floor((clientHeight - framedHeight * fit.zoom) * 0.5f)));
    fit.frame.bottom = int(std::floor(fit.frame.top + framedHeight * fit.zoom));
    return true;
}

// The fit allows for side bands in either case. Without a full border they are cut off the frame
// here, so switching the border leaves the zoom alone.
PreviewRects PreviewRectsFor(const PreviewFit& fit, const FrameGeometry& g, bool fullBorder)
{
    PreviewRects r;
    const RECT& f = fit.frame;
    const float hz = g.band * fit.zoom, bz = g.border * fit.zoom;
    if (fullBorder) {
        r.frame = f;
        r.photo = Rect(int(f.left + hz), int(f.top + hz), int(f.right - hz), int(f.bottom - bz));
    } else {
        r.frame = Rect(int(f.left + hz), f.top, int(f.right - hz), f.bottom);
        r.photo = Rect(r.frame.left, int(r.frame.top + hz), r.frame.right, int(r.frame.bottom - bz));
    }
    return r;
}

// A title base of 37 at user size 40 and unit 20 gives 74. The product is 64-bit, and the result
// is capped at 100000.
int FrameFontSize(int base, int size, int unit)
{
    if (unit <= 0) return 1;
    const long long value = (long long)base * size / unit;
    return value < 1 ? 1 : value > 100000 ? 100000 : int(value);
}

TextShift PlaceFrameText(float left, float top, float right, float bottom, int bandTop, int bandBottom, int x,
                         bool endsAtX)
{
    const float textHeight = bottom - top;
    float boxTop;
    if (textHeight > float(bandBottom - bandTop)) {
        boxTop = bandBottom - textHeight;
    } else {
        // In a band from 1031 to 1092, a text 21 high has y0 1071 and moves up by 20 to 1051,
        // leaving 20 free on both sides.
        const float y0 = bandBottom - textHeight;
        boxTop = y0 - std::trunc((y0 - bandTop) / 2);
    }
    const float boxLeft = endsAtX ? x - (right - left) : float(x);
    // The path's bounds need not start at 0, so its own left and top are subtracted.
    return TextShift{boxLeft - left, boxTop - top};
}
