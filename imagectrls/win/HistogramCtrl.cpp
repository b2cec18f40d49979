/*
 * Counts a picture's levels once and paints them as one filled outline. SetImage fills the table
 * of the requested kind, while OnPaint reads the table of m_mode, scales it to the client area and
 * draws it on a kept canvas. The document and picture are held as plain pointers that painting
 * follows, so the picture must outlive its use here or be replaced first. When the document
 * changes, call SetDocument before SetImage, because the picture check compares addresses alone.
 */
#include "HistogramCtrl.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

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

// A COLORREF keeps red in its lowest byte, so 0xE3AC7D is red 0x7D, green 0xAC, blue 0xE3; the
// macros put the parts in the order GDI+ takes.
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
        // All tables are cleared although one is filled, so no counts of an earlier picture
        // remain. Kinds start at 1, hence the index kind - 1.
        for (LevelCounts& c : m_counts) c.Clear();
        CountLevels(*picture, kind, m_counts[kind - 1]);
    }
    if (IsWindow()) Invalidate(FALSE);
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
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
        const int cap = HistogramCap(m_picture->GetWidth(), m_picture->GetHeight(), m_mode);
        const float factor = HistogramFactor(client.Height(), counts.maximum, cap);
        // Narrower than the levels, a column shows the highest of its levels:
        // a level alone (every level of a flat picture) is then a spike a
        // pixel wide, not one of a fraction that draws nothing.
        const int steps = std::min(256, std::max(client.Width(), 2));
        // From the first column to the last: level 255 stays inside.
        const float scale = float(client.Width() - 1) / float(steps - 1);
        // At a width of 100 there are 100 columns and the scale is 1: levels 0 to 2 share column 0
        // and level 255 lands in column 99. At a width of 511 each level has its own column, 2
        // pixels apart. The minimum of 2 steps keeps the divisor steps - 1 above zero.
        std::vector<int> highest(size_t(steps), 0);
        for (int i = 0; i < 256; i++) {
            int& column = highest[size_t(i * (steps - 1) / 255)];
            column = std::max(column, counts.count[i]);
        }
        std::vector<Gdiplus::PointF> points;
        for (int i = 0; i < steps; i++)
            points.emplace_back(float(client.left) + float(i) * scale,
                                float(client.bottom) - float(highest[size_t(i)]) * factor);
        // The two bottom corners turn the line of column tops into a closed area that can be
        // filled.
        points.emplace_back(float(client.right), float(client.bottom));
        points.emplace_back(float(client.left), float(client.bottom));
        const std::vector<BYTE> types(points.size(), BYTE(Gdiplus::PathPointTypeLine));
        Gdiplus::GraphicsPath path(points.data(), types.data(), INT(points.size()), Gdiplus::FillModeAlternate);
        path.CloseFigure();
        const Gdiplus::Rect area(client.left, client.top, client.Width(), client.Height());
        // The gradient spans the client area and not the bars, so a colour depends on height in
        // the control alone.
        Gdiplus::LinearGradientBrush brush(area, FromColorRef(kGradientTop), FromColorRef(kGradientBottom), 90.0f);
        brush.SetWrapMode(Gdiplus::WrapModeTile);
        g.FillPath(&brush, &path);
    }
    m_canvas.Present(paint);
}
