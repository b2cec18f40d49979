// Pictures drawn with GDI and GDI+ for the two-image blends: the fading sky
// gradient of the sky filter and a picture tiled or stretched to a size.
#include "AlphaPlanes.h"
#include "PixelLoop.h"
#include "ToneMath.h"

#include <windows.h>
#include <gdiplus.h>

#include "imagelib/win/GdiScoped.h"

#include <memory>
#include <new>

using namespace Gdiplus::DllExports;

namespace {

// Sizes the drawing surfaces accept.
bool DrawableSize(int width, int height) { return width > 0 && height > 0 && width <= 32767 && height <= 32767; }


// Fills the bitmap with the sky blue fading to clear along the angle.
bool PaintGradient(Gdiplus::GpBitmap* bitmap, int width, int height, float angle)
{
    // The handles start as null and each is released only if it was created, so one cleanup block
    // serves success and a failure at any step.
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::GpLineGradient* brush = nullptr;
    Gdiplus::GpPath* path = nullptr;
    const Gdiplus::Rect area(0, 0, width, height);
    const Gdiplus::PointF corners[4] = {Gdiplus::PointF(0, 0), Gdiplus::PointF(Gdiplus::REAL(width), 0),
                                        Gdiplus::PointF(Gdiplus::REAL(width), Gdiplus::REAL(height)), Gdiplus::PointF(0, Gdiplus::REAL(height))};
    const BYTE types[4] = {Gdiplus::PathPointTypeStart, Gdiplus::PathPointTypeLine, Gdiplus::PathPointTypeLine,
                           Gdiplus::PathPointTypeLine | Gdiplus::PathPointTypeCloseSubpath};
    // The chain stops at the first call that fails, so no later call receives a handle that was
    // not created. Both gradient colours have the same red, green and blue and differ only in
    // alpha, 255 against 0, so the sky fades without changing its hue.
    bool ok = GdipGetImageGraphicsContext(bitmap, &graphics) == Gdiplus::Ok &&
              GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeHighQuality) == Gdiplus::Ok &&
              GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic) == Gdiplus::Ok &&
              GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHighQuality) == Gdiplus::Ok &&
              GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAlias) == Gdiplus::Ok &&
              GdipCreateLineBrushFromRectWithAngleI(&area, 0xFF00A2FF, 0x0000A2FF, angle, FALSE, Gdiplus::WrapModeTile,
                                                    &brush) == Gdiplus::Ok &&
              GdipCreatePath2(corners, types, 4, Gdiplus::FillModeAlternate, &path) == Gdiplus::Ok &&
              GdipFillPath(graphics, brush, path) == Gdiplus::Ok;
    if (path) GdipDeletePath(path);
    if (brush) GdipDeleteBrush(brush);
    if (graphics) GdipDeleteGraphics(graphics);
    return ok;
}

}  // namespace

// The result is a 24-bit picture with the fade held in its alpha plane, or null on failure. The
// caller owns it.
CDibImage* CEffectProcessor::MakeSkyGradient(int width, int height, float angle)
{
    if (!DrawableSize(width, height)) return nullptr;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Gdiplus::Ok)
        return nullptr;
    std::unique_ptr<CDibImage> picture;
    try {
        // Running out of memory is caught here because an exception leaving the method would skip
        // the disposal of bitmap.
        picture = std::make_unique<CDibImage>(DWORD(width), DWORD(height), 24);
    } catch (const std::bad_alloc&) {
        picture.reset();
    }
    // The order matters: the picture is tested for null before it is used, and the gradient is
    // painted only once there is a place to put it.
    if (!picture || !picture->IsValid() || !EnsureAlpha(*picture, 255) || !PaintGradient(bitmap, width, height, angle)) {
        GdipDisposeImage(bitmap);
        return nullptr;
    }
    // GDI+ rows run from the top; a pixel it cannot read is opaque black.
    PixelWriter out(*picture);
    const RowProgress progress(*this, height);
    for (int i = 0; i < height; i++) {
        // Row 0 of the new picture is the bottom one. With height 100, bitmap row 0 goes to row 99
        // and bitmap row 99 to row 0.
        const LONG row = height - 1 - i;
        for (int x = 0; x < width; x++) {
            Gdiplus::ARGB argb = 0xFF000000;
            if (GdipBitmapGetPixel(bitmap, x, i, &argb) != Gdiplus::Ok) argb = 0xFF000000;
            // Each cast keeps the low eight bits after the shift: 0x8000A2FF gives red 0x00, green
            // 0xA2, blue 0xFF and, in the next line, alpha 0x80.
            out.Set(x, row, Rgb(BYTE(argb >> 16), BYTE(argb >> 8), BYTE(argb)));
            picture->AlphaSet(x, row, BYTE(argb >> 24));
        }
        progress.Done(i);
    }
    GdipDisposeImage(bitmap);
    return picture.release();
}

// Draws the image onto a 24-bit canvas of the wanted size and hands the result to out.
EffectResult CEffectProcessor::RenderImageToDib(CDibImage* image, CDibImage* out, int width, int height)
{
    if (!image || !out || !image->IsValid() || !image->GetWidth() || !image->GetHeight()) return EffectError::NoImage;
    if (!DrawableSize(width, height)) return EffectError::BadParameter;
    gdiscoped::DibCanvas24 canvas(width, height);
    if (!canvas.Ok()) return EffectError::NoMemory;
    // One side that is too small is enough for tiling: an 800 x 100 image for a 400 x 300 area is
    // repeated. Stretching is used only when both sides are at least as large as wanted, so it
    // never enlarges.
    if (LONG(image->GetWidth()) < width || LONG(image->GetHeight()) < height) {
        RECT area = {0, 0, width, height};
        image->Tile(canvas.Dc(), &area);
    } else {
        image->Draw(canvas.Dc(), 0, 0, width, height);
    }
    // GDI may still hold drawing calls in its batch; they must be finished before the bitmap's
    // pixels are read.
    GdiFlush();
    CDibImage rendered;
    rendered.CreateFromHBITMAP(canvas.Bitmap());
    if (!rendered.IsValid()) return EffectError::NoMemory;
    // out is left alone until this point, so an earlier failure keeps its old picture.
    out->Transfer(rendered);
    return EffectResult();
}
