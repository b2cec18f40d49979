#include "PhotoFrameRender.h"

#include "dialogs/PhotoFrameGeometry.h"
#include "document/win/GdiplusBitmaps.h"
#include "document/win/TextObject.h"

#include <memory>
#include <new>

namespace {

const RGBQUAD kYellow = {0, 255, 255, 0};

// The photo's pixels into the canvas at (x, y), top-down coordinates.
void PastePhoto(const CDibImage& picture, CDibImage& canvas, LONG x, LONG y, bool yellowUnder)
{
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    const LONG canvasHeight = LONG(canvas.GetHeight());
    const bool alpha = picture.AlphaIsValid();
    for (LONG row = 0; row < h; ++row)
        for (LONG col = 0; col < w; ++col) {
            // The library's rows run bottom-up.
            const LONG sy = h - 1 - row, dy = canvasHeight - 1 - (y + row);
            RGBQUAD c = picture.GetPixelColor(col, sy);
            BYTE a = alpha ? picture.AlphaGet(col, sy) : 255;
            if (yellowUnder && a != 255) {
                c.rgbBlue = BYTE((c.rgbBlue * a + kYellow.rgbBlue * (255 - a)) / 255);
                c.rgbGreen = BYTE((c.rgbGreen * a + kYellow.rgbGreen * (255 - a)) / 255);
                c.rgbRed = BYTE((c.rgbRed * a + kYellow.rgbRed * (255 - a)) / 255);
                a = 255;
            }
            canvas.SetPixelColor(x + col, dy, c);
            canvas.AlphaSet(x + col, dy, a);
        }
}

void DrawFrameText(Gdiplus::Graphics& graphics, const FrameTextStyle& style, int base, int unit,
                   const FrameRender& layout, bool endsAtRight)
{
    if (style.text.IsEmpty()) return;
    CTextObject text(style.text, style.fontFamily, float(FrameFontSize(base, int(style.size), unit)), style.style,
                     style.underline, style.strikeout, style.texturePath, style.color1, style.color2, style.outline,
                     style.outlineColor, style.outlineWidth, style.textureFill, style.alpha, style.gradientMode,
                     style.alignment, style.vertical, style.shadow, style.shadowColor, style.shadowOffset);
    text.ResetTransform();
    text.BuildPath();
    RECT bounds = {};
    text.GetBounds(&bounds);
    const TextShift shift =
        PlaceFrameText(float(bounds.left), float(bounds.top), float(bounds.right), float(bounds.bottom), layout.bandTop,
                       layout.bandBottom, endsAtRight ? layout.captionRight : layout.titleLeft, endsAtRight);
    Gdiplus::Matrix move;
    move.Translate(shift.dx, shift.dy, Gdiplus::MatrixOrderAppend);
    text.Transform(move, TRUE);
    text.Draw(&graphics);
}

}  // namespace

CDibImage* RenderPhotoFrame(const CDibImage& picture, const PhotoFrameRequest& request)
{
    if (!picture.IsValid()) return nullptr;
    const int w = int(picture.GetWidth()), h = int(picture.GetHeight());
    const FrameGeometry g = FrameGeometryFor(w, h);
    const FrameRender layout = FrameRenderLayout(w, h, g, request.fullBorder != FALSE, request.separator != FALSE);

    // The photo goes in first, pixel for pixel; bands, lines and texts are
    // drawn over the canvas around it (a tall title may reach into it).
    CDibImage canvas(DWORD(layout.width), DWORD(layout.height), 24);
    if (!canvas.IsValid()) return nullptr;
    canvas.AlphaCreate();
    if (!canvas.AlphaIsValid()) return nullptr;
    if (request.yellowUnder) {
        for (LONG y = 0; y < layout.height; ++y)
            for (LONG x = 0; x < layout.width; ++x) canvas.SetPixelColor(x, y, kYellow);
        canvas.AlphaSet(BYTE(255));
    } else {
        canvas.Clear(0xFF);
        canvas.AlphaSet(BYTE(0));
    }
    PastePhoto(picture, canvas, layout.photo.left, layout.photo.top, request.yellowUnder != FALSE);

    std::unique_ptr<Gdiplus::Bitmap> bitmap(ImageToGdiBitmap(&canvas));
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
    {
        Gdiplus::Graphics graphics(bitmap.get());
        Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000)), white(Gdiplus::Color(0xFFFFFFFF));
        auto fill = [&graphics](Gdiplus::Brush& brush, const RECT& r) {
            graphics.FillRectangle(&brush, INT(r.left), INT(r.top), INT(r.right - r.left), INT(r.bottom - r.top));
        };
        for (const RECT& band : layout.bands) fill(black, band);
        for (const RECT& line : layout.separator) fill(white, line);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        DrawFrameText(graphics, request.title, g.titleBase, 20, layout, false);
        DrawFrameText(graphics, request.caption, g.captionBase, 16, layout, true);
    }
    return GdiBitmapToImage(bitmap.get());
}
