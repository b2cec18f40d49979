/*
 * Edits one of four tone curves with the mouse and draws it from its 256-entry table. A move over
 * the graph records whether the pointer is near the curve, a press uses that to grab a point, and
 * further moves drag it and rebuild the table. While dragging only the graph is repainted; the
 * picture is changed through m_target when the drag ends. m_dragging says that the button went
 * down in the graph, and m_grabbed which point, if any, it took.
 */
#include "CurveCtrl.h"

#include "imagectrls/TonePresets.h"

BEGIN_MESSAGE_MAP(CCurveCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kGridColour = 0x808080;
constexpr COLORREF kPointColour = 0x0000FF;
constexpr int kNearCurve = 15;

}  // namespace

CurveGraph CCurveCtrl::Graph() const
{
    CRect client;
    GetClientRect(&client);
    return CurveGraph(client);
}

void CCurveCtrl::SetChannel(int channel)
{
    if (channel < 0 || channel >= kCurveChannels) return;
    m_channel = channel;
    if (IsWindow()) Invalidate(FALSE);
}

void CCurveCtrl::ResetCurves()
{
    m_channel = 0;
    m_curves.Reset();
    m_target.Restore();
    if (IsWindow()) Invalidate(FALSE);
}

BOOL CCurveCtrl::SaveCurves(const CString& path) { return WritePresetFile(path, EncodeCurves(m_curves)); }

BOOL CCurveCtrl::LoadCurves(const CString& path)
{
    std::vector<BYTE> bytes;
    // Decoding runs only after a complete read, and the channel and the picture are touched only
    // when both succeed.
    if (!ReadPresetFile(path, kMaxPresetBytes, bytes) || !DecodeCurves(bytes.data(), bytes.size(), m_curves))
        return FALSE;
    m_channel = 0;
    ApplyToTarget();
    if (IsWindow()) Invalidate(FALSE);
    return TRUE;
}

void CCurveCtrl::ApplyCurves(const CDibImage* source, CDibImage* destination)
{
    if (!source || !destination) return;
    const CurveChannel* c = m_curves.channel;
    m_target.Processor().ApplyCurves(source, destination, c[0].table, c[1].table, c[2].table, c[3].table, 0);
}

void CCurveCtrl::ApplyToTarget()
{
    const CurveChannel* c = m_curves.channel;
    m_target.Apply(c[0].table, c[1].table, c[2].table, c[3].table);
}

BOOL CCurveCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CCurveCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CurveGraph g(client);
    dc.FillSolidRect(&client, 0xFFFFFF);

    const CRect& r = g.rect;
    {
        CPen frame(PS_SOLID, 1, kGridColour);
        CDCSelect pen(dc, frame);
        const POINT corners[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
        ::Polyline(dc.m_hDC, corners, 5);
    }
    {
        CPen dotted(PS_DOT, 1, kGridColour);
        CDCSelect pen(dc, dotted);
        const float step = g.side * 0.25f;
        for (int i = 1; i <= 3; i++) {
            const int y = int(float(r.top) + float(i) * step), x = int(float(r.left) + float(i) * step);
            dc.MoveTo(r.left, y);
            dc.LineTo(r.right, y);
            dc.MoveTo(x, r.top);
            dc.LineTo(x, r.bottom);
        }
        // The diagonal is the curve that changes nothing: input equals output from the bottom left
        // to the top right.
        dc.MoveTo(r.left, r.bottom);
        dc.LineTo(r.right, r.top);
    }
    const CurveChannel& c = m_curves.channel[m_channel];
    {
        CPen curve(PS_SOLID, 1, kGridColour);
        CDCSelect pen(dc, curve);
        for (int i = 0; i < 256; i++) {
            const int x = int(g.PixelX(i)), y = int(g.PixelY(c.table[i]));
            // LineTo leaves out its end point, so each of these strokes sets a single pixel: the
            // curve is 256 separate dots, which may show gaps where it is steep.
            dc.MoveTo(x, y);
            dc.LineTo(x, y + 1);
        }
    }
    CPen points(PS_SOLID, 2, kPointColour);
    CDCSelect pen(dc, points);
    CDCSelect brush(dc, ::GetStockObject(WHITE_BRUSH));
    // Control points are numbered from 1 to count, the same numbers m_grabbed holds.
    for (int k = 1; k <= c.count; k++) {
        const float px = g.PixelX(c.x[k]), py = g.PixelY(c.y[k]);
        dc.Rectangle(int(px - 1), int(py - 1), int(px + 1), int(py + 1));
    }
}

void CCurveCtrl::OnMouseMove(UINT, CPoint point)
{
    const CurveGraph g = Graph();
    if (g.Contains(point)) {
        const int u = g.U(point.x), v = g.V(point.y);
        CurveChannel& c = Current();
        if (m_dragging && m_grabbed >= 0) {
            // False means the point is no longer held, so later moves only update the cursor. The
            // table is rebuilt either way, to match the points as they now are.
            if (!c.DragPoint(m_grabbed, u, v, m_savedX, m_savedY)) m_grabbed = -1;
            c.RebuildTable();
            Invalidate(FALSE);
        } else {
            // Measured vertically in curve levels, not pixels: where the table holds 100, v from
            // 85 to 115 counts as near.
            m_nearCurve = c.table[u] - kNearCurve <= v && v <= c.table[u] + kNearCurve;
            ::SetCursor(::LoadCursorW(nullptr, m_nearCurve ? IDC_SIZEALL : IDC_ARROW));
        }
    } else {
        // The mouse is not captured, so a release outside may never arrive. Leaving the graph
        // therefore ends the drag and applies the curves as they stand.
        if (m_dragging && m_grabbed >= 0) ApplyToTarget();
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        m_nearCurve = false;
        m_dragging = false;
    }
    Default();
}

void CCurveCtrl::OnLButtonDown(UINT, CPoint point)
{
    const CurveGraph g = Graph();
    if (g.Contains(point)) {
        // Uses the result of the last mouse move; the press does not measure the distance again.
        if (m_nearCurve) {
            m_grabbed = GrabPoint(g.U(point.x), g.V(point.y));
            if (m_grabbed >= 0) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
                // The point's position before the drag, which DragPoint() is given at every move.
                m_savedX = Current().x[m_grabbed];
                m_savedY = Current().y[m_grabbed];
            }
        }
        m_dragging = true;
        Invalidate(FALSE);
    }
    Default();
}

void CCurveCtrl::OnLButtonUp(UINT, CPoint)
{
    // A press that took no point changed no curve, so nothing is applied.
    if (m_dragging && m_grabbed >= 0) ApplyToTarget();
    m_dragging = false;
    m_grabbed = -1;
    Default();
}
