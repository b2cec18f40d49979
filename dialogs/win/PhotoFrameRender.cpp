#include "PhotoFrameRender.h"

#include "dialogs/PhotoFrameGeometry.h"
#include "document/win/TextObject.h"
#include "imagelib/TrueColour.h"
#include "imagelib/WorkerPool.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

const BYTE kYellowBgr[3] = {0, 255, 255};

// Top-down pixel rows of a picture whose rows are stored bottom-up.
BYTE* RowFromTop(const CDibImage& image, LONG y) { return image.GetBits(image.GetHeight() - 1 - DWORD(y)); }
BYTE* AlphaRowFromTop(const CDibImage& image, LONG y)
{
    return image.AlphaGetBits() + size_t(image.GetHeight() - 1 - DWORD(y)) * image.GetWidth();
}

// Rows first <= row < end of the photo into the canvas at (x, y); with
// yellowUnder its transparent parts are laid on opaque yellow.
void PastePhotoRows(const CDibImage& photo, CDibImage& canvas, LONG x, LONG y, bool yellowUnder, LONG first,
                    LONG end)
{
    const LONG w = LONG(photo.GetWidth());
    const bool alpha = photo.AlphaIsValid();
    for (LONG row = first; row < end; ++row) {
        const BYTE* from = RowFromTop(photo, row);
        BYTE* to = RowFromTop(canvas, y + row) + size_t(x) * 3;
        BYTE* toAlpha = AlphaRowFromTop(canvas, y + row) + x;
        memcpy(to, from, size_t(w) * 3);
        if (!alpha) {
            memset(toAlpha, 255, size_t(w));
            continue;
        }
        const BYTE* fromAlpha = AlphaRowFromTop(photo, row);
        if (!yellowUnder) {
            memcpy(toAlpha, fromAlpha, size_t(w));
            continue;
        }
        for (LONG col = 0; col < w; ++col) {
            const int a = fromAlpha[col];
            for (int c = 0; c < 3 && a != 255; ++c)
                to[col * 3 + c] = BYTE((to[col * 3 + c] * a + kYellowBgr[c] * (255 - a)) / 255);
            toAlpha[col] = 255;
        }
    }
}

// The photo's pixels into the canvas at (x, y), in bands on the worker
// pool: the canvas is fresh memory, whose first touch costs more than the
// copying, and the threads take it side by side.
void PastePhoto(const CDibImage& photo, CDibImage& canvas, LONG x, LONG y, bool yellowUnder)
{
    workerpool::ForEachBand(0, LONG(photo.GetHeight()), [&](LONG first, LONG end) {
        PastePhotoRows(photo, canvas, x, y, yellowUnder, first, end);
        return true;
    });
}

// An opaque rectangle of one grey level (0 black, 255 white).
void FillOpaque(CDibImage& canvas, const RECT& r, BYTE level)
{
    for (LONG y = r.top; y < r.bottom; ++y) {
        memset(RowFromTop(canvas, y) + size_t(r.left) * 3, level, size_t(r.right - r.left) * 3);
        memset(AlphaRowFromTop(canvas, y) + r.left, 255, size_t(r.right - r.left));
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
    DrawBandText(graphics, text, layout.bandTop, layout.bandBottom, endsAtRight ? layout.captionRight : layout.titleLeft,
                 endsAtRight);
}

}  // namespace

CDibImage* RenderPhotoFrame(const CDibImage& picture, const PhotoFrameRequest& request)
{
    if (!picture.IsValid()) return nullptr;
    const int w = int(picture.GetWidth()), h = int(picture.GetHeight());
    const FrameGeometry g = FrameGeometryFor(w, h);
    const FrameRender layout = FrameRenderLayout(w, h, g, request.fullBorder != FALSE, request.separator != FALSE);

    // The photo in true colour as it shows, whatever its own depth.
    const CDibImage* photo = &picture;
    std::unique_ptr<CDibImage> trueColour;
    if (picture.GetBpp() != 24) {
        trueColour.reset(new (std::nothrow) CDibImage(picture));
        if (!trueColour || !trueColour->IsValid() || !ToTrueColourAsShown(*trueColour)) return nullptr;
        photo = trueColour.get();
    }
    // The photo goes in first, pixel for pixel; the bands and lines tile
    // the rest, and the texts are drawn over them (a tall title may reach
    // into the photo).
    std::unique_ptr<CDibImage> canvas(new (std::nothrow) CDibImage(DWORD(layout.width), DWORD(layout.height), 24));
    if (!canvas || !canvas->IsValid()) return nullptr;
    canvas->AlphaCreate();
    if (!canvas->AlphaIsValid()) return nullptr;
    PastePhoto(*photo, *canvas, layout.photo.left, layout.photo.top, request.yellowUnder != FALSE);
    for (const RECT& band : layout.bands) FillOpaque(*canvas, band, 0);
    for (const RECT& line : layout.separator) FillOpaque(*canvas, line, 255);

    if (!request.title.text.IsEmpty() || !request.caption.text.IsEmpty()) {
        // GDI+ draws straight into the canvas's rows, top row first.
        const INT stride = -INT(canvas->GetEffWidth());
        Gdiplus::Bitmap rows(layout.width, layout.height, stride, PixelFormat24bppRGB, RowFromTop(*canvas, 0));
        if (rows.GetLastStatus() != Gdiplus::Ok) return nullptr;
        Gdiplus::Graphics graphics(&rows);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        DrawFrameText(graphics, request.title, g.titleBase, 20, layout, false);
        DrawFrameText(graphics, request.caption, g.captionBase, 16, layout, true);
    }
    return canvas.release();
}

void DrawBandText(Gdiplus::Graphics& graphics, CTextObject& text, int bandTop, int bandBottom, int x, bool endsAtX)
{
    if (text.GetText().IsEmpty()) return;
    text.ResetTransform();
    text.BuildPath();
    RECT bounds = {};
    text.GetBounds(&bounds);
    const TextShift shift = PlaceFrameText(float(bounds.left), float(bounds.top), float(bounds.right),
                                           float(bounds.bottom), bandTop, bandBottom, x, endsAtX);
    Gdiplus::Matrix move;
    move.Translate(shift.dx, shift.dy, Gdiplus::MatrixOrderAppend);
    text.Transform(move, TRUE);
    text.Draw(&graphics);
}
