#include "HistogramCtrl.h"

#include <gdiplus.h>

BEGIN_MESSAGE_MAP(CHistogramCtrl, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBackground = 0xF3F3F3;
// Light to deep blue, top to bottom (colour references).
constexpr COLORREF kGradientTop = 0xE3AC7D;
constexpr COLORREF kGradientBottom = 0xCB7414;

Gdiplus::Color FromColorRef(COLORREF c) { return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

void CHistogramCtrl::SetDocument(CDocument* document)
{
    if (document != m_document) m_picture = nullptr;
    m_document = document;
}

void CHistogramCtrl::SetImage(CDibImage* picture, int kind)
{
    if (picture == m_picture) return;
    m_picture = picture;
    if (picture && kind >= kHistRgb && kind <= kHistLuminance) {
        for (LevelCounts& c : m_counts) c.Clear();
        CountLevels(*picture, kind, m_counts[kind - 1]);
    }
    if (IsWindow()) Invalidate(FALSE);
}

BOOL CHistogramCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CHistogramCtrl::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    m_canvas.Drop();
}

void CHistogramCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC* dc = m_canvas.Prepare(paint, client.Size());
    if (!dc) return;
    dc->FillSolidRect(&client, kBackground);
    const LevelCounts& counts = m_counts[m_mode - 1];
    if (m_document && m_picture && m_picture->IsValid() && counts.maximum > 0) {
        Gdiplus::Graphics g(dc->m_hDC);
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        const float scale = float(client.Width()) / 255.0f;
        const int cap = HistogramCap(m_picture->GetWidth(), m_picture->GetHeight(), m_mode);
        const float factor = HistogramFactor(client.Height(), counts.maximum, cap);
        Gdiplus::PointF points[258];
        BYTE types[258];
        for (int i = 0; i < 256; i++)
            points[i] = Gdiplus::PointF(float(client.left) + float(i) * scale,
                                        float(client.bottom) - float(counts.count[i]) * factor);
        points[256] = Gdiplus::PointF(float(client.right), float(client.bottom));
        points[257] = Gdiplus::PointF(float(client.left), float(client.bottom));
        for (BYTE& t : types) t = Gdiplus::PathPointTypeLine;
        Gdiplus::GraphicsPath path(points, types, 258, Gdiplus::FillModeAlternate);
        path.CloseFigure();
        const Gdiplus::Rect area(client.left, client.top, client.Width(), client.Height());
        Gdiplus::LinearGradientBrush brush(area, FromColorRef(kGradientTop), FromColorRef(kGradientBottom), 90.0f);
        brush.SetWrapMode(Gdiplus::WrapModeTile);
        g.FillPath(&brush, &path);
    }
    m_canvas.Present(paint);
}
