// CTextObject: attributes, path building and drawing with GDI+.
#include "win/TextObject.h"

#include <cmath>
#include <climits>

using namespace Gdiplus;

namespace {

// Truncates toward zero: 12.9 gives 12 and -3.7 gives -3. The test is negated because every
// comparison with NaN is false, so NaN takes the 0 path as well. (float)INT_MAX rounds up to
// 2147483648, hence the strict "less than": the next lower float still fits an int.
int TruncToInt(float v)
{
    if (!(v > (float)INT_MIN && v < (float)INT_MAX)) return 0;  // NaN or out of range
    return (int)v;
}

// Values other than 0 and 1, negative ones included, count as far.
StringAlignment AlignmentOf(int alignment)
{
    return alignment == 0 ? StringAlignmentNear : alignment == 1 ? StringAlignmentCenter : StringAlignmentFar;
}

// The cast relies on GDI+ numbering its four gradient modes 0 to 3; other numbers fall back to
// horizontal.
LinearGradientMode GradientModeOf(int mode)
{
    return mode >= 0 && mode <= 3 ? (LinearGradientMode)mode : LinearGradientModeHorizontal;
}

// The glyphs are filled as paths, so their edges follow the smoothing mode. The settings stay on
// the passed Graphics after the call.
void ApplyQualitySettings(Graphics* graphics)
{
    graphics->SetSmoothingMode(SmoothingModeHighQuality);
    graphics->SetInterpolationMode(InterpolationModeHighQualityBicubic);
    graphics->SetPixelOffsetMode(PixelOffsetModeHighQuality);
    graphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
}

}  // namespace

CTextObject::CTextObject()
{
    InitDefaults();
}

CTextObject::CTextObject(const CString& text, const CString& fontFamily, float size, int style,
                         BOOL underline, BOOL strikeout, const CString& texturePath,
                         COLORREF color1, COLORREF color2, BOOL outline, COLORREF outlineColor,
                         float outlineWidth, BOOL textureFill, int alpha, int gradientMode,
                         int alignment, BOOL vertical, BOOL shadow, COLORREF shadowColor,
                         int shadowOffset)
{
    // Must come before SetAttributes, which compares the new values with the members and would
    // otherwise read uninitialised ones.
    InitDefaults();
    SetAttributes(text, fontFamily, size, style, underline, strikeout, texturePath, color1, color2,
                  outline, outlineColor, outlineWidth, textureFill, alpha, gradientMode, alignment,
                  vertical, shadow, shadowColor, shadowOffset);
}

CTextObject::CTextObject(const CTextObject* other)
{
    InitDefaults();
    if (other) CopyFrom(*other);
}

CTextObject::~CTextObject() = default;

// Leaves the alpha at 0, so a default-made text draws its colours fully transparent until an alpha
// is set. Strings, matrix and paths start out from their own constructors.
void CTextObject::InitDefaults()
{
    m_size = 0;
    m_style = 0;
    m_underline = FALSE;
    m_strikeout = FALSE;
    m_color1 = m_color2 = 0;
    m_outline = FALSE;
    m_outlineColor = 0;
    m_outlineWidth = 0;
    m_textureFill = FALSE;
    m_alpha = 0;
    m_gradientMode = 0;
    m_alignment = 0;
    m_vertical = FALSE;
    m_shadow = FALSE;
    m_shadowColor = 0;
    m_shadowOffset = 0;
    // No path exists yet, so the first UpdatePaths has to build.
    m_dirty = TRUE;
    m_fontStyleValue = 0;
}

void CTextObject::CopyFrom(const CTextObject& other)
{
    if (&other == this) return;
    SetAttributes(other.m_text, other.m_fontFamily, other.m_size, other.m_style, other.m_underline,
                  other.m_strikeout, other.m_texturePath, other.m_color1, other.m_color2,
                  other.m_outline, other.m_outlineColor, other.m_outlineWidth, other.m_textureFill,
                  other.m_alpha, other.m_gradientMode, other.m_alignment, other.m_vertical,
                  other.m_shadow, other.m_shadowColor, other.m_shadowOffset);
    // A GDI+ Matrix cannot be assigned, so its six elements are carried over one by one.
    REAL elements[6];
    other.m_matrix.GetElements(elements);
    m_matrix.SetElements(elements[0], elements[1], elements[2], elements[3], elements[4], elements[5]);
    // Needed even when all attributes were equal: the built paths hold points already moved by the
    // old matrix.
    m_dirty = TRUE;
}

void CTextObject::SetAttributes(const CString& text, const CString& fontFamily, float size, int style,
                                BOOL underline, BOOL strikeout, const CString& texturePath,
                                COLORREF color1, COLORREF color2, BOOL outline, COLORREF outlineColor,
                                float outlineWidth, BOOL textureFill, int alpha, int gradientMode,
                                int alignment, BOOL vertical, BOOL shadow, COLORREF shadowColor,
                                int shadowOffset)
{
    // Compares before the members are overwritten. Colours, alpha, gradient, texture and outline
    // are left out because Draw reads them afresh each time; they do not alter the path's points.
    if (text != m_text || fontFamily != m_fontFamily || size != m_size || style != m_style ||
        underline != m_underline || strikeout != m_strikeout || alignment != m_alignment ||
        vertical != m_vertical || shadowOffset != m_shadowOffset)
        m_dirty = TRUE;
    m_text = text;
    m_fontFamily = fontFamily;
    m_size = size;
    m_style = style;
    m_underline = underline;
    m_strikeout = strikeout;
    m_texturePath = texturePath;
    m_color1 = color1;
    m_color2 = color2;
    m_outline = outline;
    m_outlineColor = outlineColor;
    m_outlineWidth = outlineWidth;
    m_textureFill = textureFill;
    m_alpha = alpha;
    m_gradientMode = gradientMode;
    m_alignment = alignment;
    m_vertical = vertical;
    m_shadow = shadow;
    m_shadowColor = shadowColor;
    m_shadowOffset = shadowOffset;
}

void CTextObject::SetText(const CString& text)
{
    if (text != m_text) m_dirty = TRUE;
    m_text = text;
}

void CTextObject::SetFont(const CString& family, float size)
{
    if (family != m_fontFamily || size != m_size) m_dirty = TRUE;
    m_fontFamily = family;
    m_size = size;
}

void CTextObject::SetStyle(int style, BOOL underline, BOOL strikeout)
{
    if (style != m_style || underline != m_underline || strikeout != m_strikeout) m_dirty = TRUE;
    m_style = style;
    m_underline = underline;
    m_strikeout = strikeout;
}

void CTextObject::SetOutline(BOOL on, COLORREF color, float width)
{
    // No rebuild is needed: Draw makes the pen from these values and strokes the existing text
    // path.
    m_outline = on;
    m_outlineColor = color;
    m_outlineWidth = width;
}

void CTextObject::SetFillColors(int gradientMode, COLORREF color1, COLORREF color2)
{
    m_gradientMode = gradientMode;
    m_color1 = color1;
    m_color2 = color2;
}

void CTextObject::SetAlpha(int alpha)
{
    // Stored as given; Argb limits it to 0..255 when a colour is made.
    m_alpha = alpha;
}

void CTextObject::SetShadow(BOOL on, COLORREF color, int offset)
{
    if (offset != m_shadowOffset) m_dirty = TRUE;
    m_shadow = on;
    m_shadowColor = color;
    m_shadowOffset = offset;
}

int CTextObject::GetFontSize() const
{
    return TruncToInt(m_size);
}

int CTextObject::GetOutlineWidth() const
{
    return TruncToInt(m_outlineWidth);
}

void CTextObject::ResetTransform()
{
    // The paths keep their old placement until UpdatePaths runs, and GetBounds and HitTest read
    // them as they are until then.
    m_matrix.Reset();
    m_dirty = TRUE;
}

void CTextObject::Transform(const Matrix& m, BOOL applyNow)
{
    // Append makes m act after what is already there: with a scale by 2 in place, moving by 10
    // takes x = 5 to 20, where prepending would give 30.
    m_matrix.Multiply(&m, MatrixOrderAppend);
    if (applyNow) {
        m_textPath.Transform(&m);
        m_shadowPath.Transform(&m);
    } else {
        m_pendingMatrix.reset(m.Clone());
    }
}

// ResetTransform marks the paths dirty, so UpdatePaths rebuilds them with the full matrix and
// drops the pending copy that Transform leaves; m is thus applied once.
void CTextObject::Place(const Matrix& m)
{
    ResetTransform();
    Transform(m, FALSE);
    UpdatePaths();
}

// Reads the path as last built, so call Place or Draw first after a change. No pen is passed, so
// neither the outline's width nor the shadow counts. A failed measurement gives an empty
// rectangle.
void CTextObject::GetBounds(RECT* out) const
{
    if (!out) return;
    Rect bounds(0, 0, 0, 0);
    if (m_textPath.GetBounds(&bounds) != Ok) bounds = Rect(0, 0, 0, 0);
    out->left = bounds.X;
    out->top = bounds.Y;
    out->right = bounds.X + bounds.Width;
    out->bottom = bounds.Y + bounds.Height;
}

// Tests the filled glyph area, so gaps between letters and the hole of an "o" are misses.
BOOL CTextObject::HitTest(int x, int y) const
{
    return m_textPath.IsVisible(x, y) ? TRUE : FALSE;
}

// COLORREF keeps red in its lowest byte, while ARGB wants it above green and blue: RGB(255, 0, 0)
// with alpha 128 becomes 0x80FF0000.
ARGB CTextObject::Argb(COLORREF color) const
{
    DWORD alpha = m_alpha < 0 ? 0 : m_alpha > 255 ? 255 : (DWORD)m_alpha;
    return (alpha << 24) | ((DWORD)GetRValue(color) << 16) | ((DWORD)GetGValue(color) << 8) | GetBValue(color);
}

void CTextObject::BuildPath()
{
    FontFamily family(m_fontFamily);
    StringFormat format(0, LANG_NEUTRAL);
    if (m_vertical) format.SetFormatFlags(StringFormatFlagsDirectionVertical);
    format.SetAlignment(AlignmentOf(m_alignment));

    // Styles 1 to 3 already equal the GDI+ bold and italic bits, so they combine directly: style 3
    // with underline gives 3 | 4 = 7. Other styles count as regular.
    m_fontStyleValue = (m_style >= 1 && m_style <= 3 ? m_style : 0) | (m_underline ? 4 : 0) | (m_strikeout ? 8 : 0);

    // The wide text holds its characters one to an element; no byte walk is needed.
    m_textPath.Reset();
    // A layout rectangle without size sets no width to wrap at; its corner is the point the
    // alignment refers to.
    m_textPath.AddString(m_text, m_text.GetLength(), &family, m_fontStyleValue, m_size,
                         Rect(0, 0, 0, 0), &format);
    m_textPath.Transform(&m_matrix);
    if (m_shadow) {
        m_shadowPath.Reset();
        // The offset goes in before the matrix, so the shadow turns and scales with the text: an
        // offset of 4 under a scale by 2 lies 8 away.
        m_shadowPath.AddString(m_text, m_text.GetLength(), &family, m_fontStyleValue, m_size,
                               Rect(m_shadowOffset, m_shadowOffset, 0, 0), &format);
        m_shadowPath.Transform(&m_matrix);
    }
}

// Brings the paths up to date: a rebuild when dirty (it uses the whole matrix,
// so a pending one is dropped), else the pending transform.
void CTextObject::UpdatePaths()
{
    if (m_dirty) {
        BuildPath();
        m_dirty = FALSE;
    } else if (m_pendingMatrix) {
        m_textPath.Transform(m_pendingMatrix.get());
        if (m_shadow) m_shadowPath.Transform(m_pendingMatrix.get());
    }
    // Cleared on both ways through, or the next call would apply the same transform again.
    m_pendingMatrix.reset();
}

// Returns null when the texture cannot be loaded or the bounds are empty, since a gradient needs
// an area to span. Draw then leaves out the fill but still paints the shadow and outline.
std::unique_ptr<Brush> CTextObject::MakeFillBrush(const Rect& bounds) const
{
    if (m_textureFill) {
        Image texture(m_texturePath);
        if (texture.GetLastStatus() != Ok) return nullptr;
        std::unique_ptr<Brush> brush(new TextureBrush(&texture, WrapModeTile));
        return brush->GetLastStatus() == Ok ? std::move(brush) : nullptr;
    }
    if (bounds.Width <= 0 || bounds.Height <= 0) return nullptr;
    std::unique_ptr<LinearGradientBrush> brush(new LinearGradientBrush(
        bounds, Color(Argb(m_color1)), Color(Argb(m_color2)), GradientModeOf(m_gradientMode)));
    if (brush->GetLastStatus() != Ok) return nullptr;
    brush->SetWrapMode(WrapModeTile);
    return brush;
}

void CTextObject::Draw(Graphics* graphics)
{
    if (!graphics) return;
    ApplyQualitySettings(graphics);
    UpdatePaths();

    Rect bounds(0, 0, 0, 0);
    m_textPath.GetBounds(&bounds);
    // Made anew for each drawing, after UpdatePaths, so the gradient spans the text's current
    // bounds.
    m_fillBrush = MakeFillBrush(bounds);

    if (m_shadow) {
        SolidBrush shadowBrush(Color(Argb(m_shadowColor)));
        graphics->FillPath(&shadowBrush, &m_shadowPath);
    }
    // The outline goes first: the fill covers its inner half.
    if (m_outline) {
        // The path is already transformed, so the text's matrix does not scale the pen: a width of
        // 3 stays 3 on text enlarged twice.
        Pen pen(Color(Argb(m_outlineColor)), m_outlineWidth);
        // Round joins avoid the long spikes that mitred ones make at sharp glyph corners.
        pen.SetLineJoin(LineJoinRound);
        graphics->DrawPath(&pen, &m_textPath);
    }
    if (m_fillBrush) graphics->FillPath(m_fillBrush.get(), &m_textPath);
}

Bitmap* CTextObject::RenderToBitmap()
{
    // Measured after the paths are brought up to date, so that a changed text
    // is not cut to the size of the previous one.
    UpdatePaths();
    Rect bounds(0, 0, 0, 0);
    m_textPath.GetBounds(&bounds);
    if (bounds.Width <= 0 || bounds.Height <= 0) return NULL;

    std::unique_ptr<Bitmap> bitmap(new Bitmap(bounds.Width, bounds.Height, PixelFormat32bppARGB));
    if (bitmap->GetLastStatus() != Ok) return NULL;
    {
        // The inner scope ends the Graphics before the bitmap is handed to the caller.
        Graphics graphics(bitmap.get());
        ApplyQualitySettings(&graphics);
        graphics.Clear(Color(0));
        // Moves the bounds' corner to pixel (0, 0): with bounds.X = -5 everything shifts right by
        // 5.
        graphics.TranslateTransform((REAL)-bounds.X, (REAL)-bounds.Y);
        Draw(&graphics);
    }
    return bitmap.release();
}
