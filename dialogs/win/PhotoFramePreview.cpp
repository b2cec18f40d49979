/*
 * Draws a scaled picture of the framed photo inside a button control and starts the full-size
 * renders of the same frame. The settings live twice: m_request keeps the user's own values for
 * the renders, while two text objects keep the values scaled to the preview's zoom. The setters
 * for a text's looks update both and ask for a repaint. SetImage has to come before Layout, which
 * derives the zoom the scaled values depend on. Painting goes through a memory bitmap that is
 * copied to the screen in one step.
 */
#include "PhotoFramePreview.h"

#include "app/AppFolder.h"
#include "document/ImageLoader.h"
#include "document/win/TextObject.h"

#include <algorithm>
#include <cmath>

namespace {

// The three channels are equal, a light grey, so the byte order of COLORREF makes no difference.
const COLORREF kBackground = 0xCACACA;

// Size, outline width and shadow offset are passed apart from the record because the preview draws
// them at its own scale, while the record keeps the user's numbers.
void Apply(CTextObject& text, const FrameTextStyle& s, float size, float outlineWidth, int shadowOffset)
{
    text.SetAttributes(s.text, s.fontFamily, size, s.style, s.underline, s.strikeout, s.texturePath, s.color1,
                       s.color2, s.outline, s.outlineColor, outlineWidth, s.textureFill, s.alpha, s.gradientMode,
                       s.alignment, s.vertical, s.shadow, s.shadowColor, shadowOffset);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPhotoFramePreview, CButton)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPhotoFramePreview::CPhotoFramePreview() : m_title(new CTextObject), m_caption(new CTextObject)
{
    // Agrees with the separator box, which the dialog ticks when it opens.
    m_request.separator = TRUE;
    ResetTextStyles();
    auto checker = std::make_unique<CDibImage>();
    // If the file does not load, m_checker stays null and OnPaint draws transparent pictures
    // without the pattern.
    if (LoadImageFile(checker.get(), g_strAppFolder + L"\\data\\images\\TRAN_BG.bmp", 0, 0)) m_checker = std::move(checker);
}

// Defined here because the header only declares CTextObject, and unique_ptr needs the complete
// type to delete it.
CPhotoFramePreview::~CPhotoFramePreview() = default;

void CPhotoFramePreview::Changed()
{
    // The constructor gets here through ResetTextStyles before there is a window, and Invalidate
    // needs one. No erase is asked for, since OnPaint covers the whole client area.
    if (m_hWnd) Invalidate(FALSE);
}

void CPhotoFramePreview::SetImage(CDibImage* picture, int)
{
    m_picture = picture;
    m_geometry = picture ? FrameGeometryFor(int(picture->GetWidth()), int(picture->GetHeight())) : FrameGeometry();
    // The old zoom belongs to the old picture. Clearing it makes OnPaint call Layout if the caller
    // has not done so.
    m_fit = PreviewFit();
    Changed();
}

void CPhotoFramePreview::Layout()
{
    if (!m_picture || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    if (!FitPreview(int(m_picture->GetWidth()), int(m_picture->GetHeight()), m_geometry, client.Width(),
                    client.Height(), m_fit))
        return;
    // Gives the size SetTextFont reaches for a 20 point title or a 16 point caption: base times
    // zoom. The typefaces are fixed and only the text objects change, so a later call would
    // replace a font the user picked in the preview.
    m_title->SetFont(L"宋体", m_geometry.titleBase * m_fit.zoom);
    m_caption->SetFont(L"Tahoma", m_geometry.captionBase * m_fit.zoom);
    Changed();
}

void CPhotoFramePreview::ResetTextStyles()
{
    // Only the looks are reset; both texts are carried over the new default records.
    const CString title = m_request.title.text, caption = m_request.caption.text;
    m_request.title = DefaultTitleStyle();
    m_request.caption = DefaultCaptionStyle();
    m_request.title.text = title;
    m_request.caption.text = caption;
    // The 20 and 16 here are not multiplied by base or zoom, so Layout or SetTextFont has to
    // follow before the text fits the preview.
    Apply(*m_title, m_request.title, 20, 1, 1);
    Apply(*m_caption, m_request.caption, 16, 1, 1);
    Changed();
}

CPhotoFramePreview::TextSlot CPhotoFramePreview::Slot(FrameText which)
{
    // The slot holds references, so writing through it changes m_request and the text object
    // themselves. The factor 0.05 is 1/20 and 0.0625 is 1/16, which makes 20 points for the title
    // and 16 for the caption equal to the base size.
    if (which == FrameText::Title) return {m_request.title, *m_title, m_geometry.titleBase, 0.05f};
    return {m_request.caption, *m_caption, m_geometry.captionBase, 0.0625f};
}

void CPhotoFramePreview::SetText(FrameText which, const CString& text)
{
    const TextSlot slot = Slot(which);
    slot.style.text = text;
    slot.object.SetText(text);
    Changed();
}

void CPhotoFramePreview::SetTextFont(FrameText which, const CString& face, float size)
{
    const TextSlot slot = Slot(which);
    slot.style.fontFamily = face;
    slot.style.size = float(int(size));
    // With a base of 100 and a zoom of 0.5, a 30 point title gets 30 * 100 * 0.5 * 0.05 = 75,
    // against 50 at 20 points. The record keeps the plain 30.
    slot.object.SetFont(face, size * slot.base * m_fit.zoom * slot.perPoint);
    Changed();
}

void CPhotoFramePreview::SetTextStyle(FrameText which, int style, BOOL underline, BOOL strikeout)
{
    const TextSlot slot = Slot(which);
    slot.style.style = style;
    slot.style.underline = underline;
    slot.style.strikeout = strikeout;
    slot.object.SetStyle(style, underline, strikeout);
    Changed();
}

void CPhotoFramePreview::SetTextOutline(FrameText which, BOOL on, COLORREF color, float width)
{
    const TextSlot slot = Slot(which);
    slot.style.outline = on;
    slot.style.outlineColor = color;
    slot.style.outlineWidth = float(int(width));
    // A width of 4 at a zoom of 0.25 is drawn as 1, while the record keeps 4 for the full-size
    // render.
    slot.object.SetOutline(on, color, width * m_fit.zoom);
    Changed();
}

void CPhotoFramePreview::SetTextFill(FrameText which, int gradientMode, COLORREF color1, COLORREF color2)
{
    const TextSlot slot = Slot(which);
    slot.style.gradientMode = gradientMode;
    slot.style.color1 = color1;
    slot.style.color2 = color2;
    slot.object.SetFillColors(gradientMode, color1, color2);
    Changed();
}

void CPhotoFramePreview::SetTextAlpha(FrameText which, int alpha)
{
    const TextSlot slot = Slot(which);
    slot.style.alpha = alpha;
    slot.object.SetAlpha(alpha);
    Changed();
}

void CPhotoFramePreview::SetTextShadow(FrameText which, BOOL on, COLORREF color, int offset)
{
    const TextSlot slot = Slot(which);
    slot.style.shadow = on;
    slot.style.shadowColor = color;
    slot.style.shadowOffset = offset;
    // The scaled offset is rounded down to a whole number: 5 at a zoom of 0.5 gives 2.
    slot.object.SetShadow(on, color, int(std::floor(offset * m_fit.zoom)));
    Changed();
}

void CPhotoFramePreview::SetFullBorder(BOOL on)
{
    m_request.fullBorder = on;
    Changed();
}

void CPhotoFramePreview::SetSeparator(BOOL on)
{
    m_request.separator = on;
    Changed();
}

CDibImage* CPhotoFramePreview::GetFramedImage()
{
    if (!m_picture) return nullptr;
    // Works on a copy, so m_request stays as the user set it. With yellowUnder off, the photo's
    // own transparency is carried into the result.
    PhotoFrameRequest request = m_request;
    request.yellowUnder = FALSE;
    return RenderPhotoFrame(*m_picture, request);
}

CDibImage* CPhotoFramePreview::RenderFramedFor(const CDibImage* picture, const CString& caption) const
{
    if (!picture) return nullptr;
    PhotoFrameRequest request = m_request;
    // Only the caption's text is exchanged; its style, the title, the border and the separator are
    // those set for the preview.
    request.caption.text = caption;
    request.yellowUnder = TRUE;
    return RenderPhotoFrame(*picture, request);
}

// Reports the background as done. Erasing it first would make the control flicker, as OnPaint
// fills every pixel anyway.
BOOL CPhotoFramePreview::OnEraseBkgnd(CDC*) { return TRUE; }

void CPhotoFramePreview::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // The memory bitmap has the old client size, so the next paint must create a new one.
    m_bitmapValid = FALSE;
    Invalidate(FALSE);
}

void CPhotoFramePreview::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    if (!m_bitmapValid) {
        m_memBitmap.DeleteObject();
        m_memDC.DeleteDC();
        m_memDC.CreateCompatibleDC(&paint);
        m_memBitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
        m_memDC.SelectObject(&m_memBitmap);
        m_bitmapValid = TRUE;
    }
    m_memDC.FillSolidRect(&client, kBackground);
    // Catches the case where no fit exists yet. A successful Layout invalidates the control and so
    // causes one more paint, but by then the zoom is positive and it is not called again. A failed
    // one asks for no repaint, so no loop arises.
    if (m_picture && m_fit.zoom <= 0) Layout();
    if (m_picture && m_fit.zoom > 0) {
        const PreviewRects r = PreviewRectsFor(m_fit, m_geometry, m_request.fullBorder);
        RECT photo = r.photo;
        // The pattern has to go down before the photo so that it shows through the transparent
        // parts.
        if (m_picture->AlphaIsValid() && m_checker) m_checker->Tile(m_memDC.GetSafeHdc(), &photo);
        m_picture->Draw(m_memDC.GetSafeHdc(), photo);
        Gdiplus::Graphics graphics(m_memDC.GetSafeHdc());
        Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000));
        const RECT& f = r.frame;
        const RECT& p = r.photo;
        auto fill = [&](LONG left, LONG top, LONG width, LONG height) {
            graphics.FillRectangle(&black, INT(left), INT(top), INT(width), INT(height));
        };
        fill(p.left, f.top, p.right - p.left, p.top - f.top);
        // Starts one row inside the photo, where the lower separator line goes. With p.bottom at
        // 300 and f.bottom at 360 it covers 61 rows from 299 and still ends at 360.
        fill(p.left, p.bottom - 1, p.right - p.left, f.bottom - p.bottom + 1);
        if (m_request.fullBorder) {
            // The side bands run the frame's full height and so take in the corners, which the top
            // and bottom bands leave out.
            fill(f.left, f.top, p.left - f.left, f.bottom - f.top);
            fill(p.right, f.top, f.right - p.right, f.bottom - f.top);
        }
        if (m_request.separator) {
            Gdiplus::Pen white(Gdiplus::Color(0xFFFFFFFF), 1.0f);
            if (m_request.fullBorder) {
                // DrawRectangle puts its lower edge at top plus height, so the height is one less
                // to land on row p.bottom - 1, the same row the plain line below uses.
                graphics.DrawRectangle(&white, INT(p.left), INT(p.top), INT(p.right - p.left), INT(p.bottom - p.top - 1));
            } else {
                graphics.DrawLine(&white, INT(p.left), INT(p.top), INT(p.right), INT(p.top));
                graphics.DrawLine(&white, INT(p.left), INT(p.bottom - 1), INT(p.right), INT(p.bottom - 1));
            }
        }
        // Switched on after the bands and lines, so that these keep hard edges and only the texts
        // are smoothed.
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        // The margin is half the band's scaled thickness, rounded down: a band of 90 at a zoom of
        // 0.5 gives 22. The title starts that far inside the left edge and the caption ends that
        // far inside the right one.
        const int inset = int(std::floor(m_geometry.band * m_fit.zoom * 0.5f));
        const LONG leftEdge = m_request.fullBorder ? f.left : p.left, rightEdge = m_request.fullBorder ? f.right : p.right;
        DrawBandText(graphics, *m_title, p.bottom, f.bottom, leftEdge + inset, false);
        DrawBandText(graphics, *m_caption, p.bottom, f.bottom, rightEdge - inset, true);
    }
    // The Graphics object ended with the block above, so GDI+ is finished with the memory DC
    // before GDI copies from it.
    paint.BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
}
