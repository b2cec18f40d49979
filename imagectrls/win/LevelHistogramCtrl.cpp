/*
 * Lets the user drag black, mid and white markers under a histogram and turns them into one lookup
 * table per channel. SetImage counts the picture for every channel; the mouse handlers change the
 * levels of the current channel and only repaint while dragging. When the drag ends, ApplyToTarget
 * rebuilds that channel's table and hands all four to the target. Levels and tables are separate
 * state, so code that changes the levels of other channels must rebuild their tables too, as
 * LoadLevels does.
 */
#include "LevelHistogramCtrl.h"

#include "imagectrls/TonePresets.h"

BEGIN_MESSAGE_MAP(CLevelHistogramCtrl, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBackground = 0xC0C0C0;
constexpr COLORREF kMarkerColours[] = {0x000000, 0x808080, 0xFFFFFF};
// Indexed by channel: channel 0 shows the luminance counts, and 1 to 3 show red, green and blue.
const int kCountKinds[kLevelChannels] = {kHistLuminance, kHistRed, kHistGreen, kHistBlue};

void FillTriangle(CDC& dc, const CRect& r, COLORREF colour)
{
    CPen outline(PS_SOLID, 1, colour);
    CBrush fill(colour);
    // Declared after the pen and brush, so these are destroyed first, while the objects they refer
    // to still exist.
    CDCSelect pen(dc, outline), brush(dc, fill);
    const POINT corners[] = {{r.left, r.bottom}, {r.right, r.bottom}, {(r.left + r.right) / 2, r.top}};
    dc.Polygon(corners, 3);
}

}  // namespace

CLevelHistogramCtrl::CLevelHistogramCtrl()
{
    // Each table starts as the identity, level i giving i, so a channel that was never adjusted
    // passes through unchanged.
    for (auto& table : m_tables)
        for (int i = 0; i < 256; i++) table[i] = i;
}

LevelGraph CLevelHistogramCtrl::Graph() const
{
    CRect client;
    GetClientRect(&client);
    return LevelGraph(client);
}

void CLevelHistogramCtrl::SetImage(CDibImage* target)
{
    m_target.SetImage(target);
    for (int c = 0; c < kLevelChannels; c++) {
        if (target)
            CountLevels(*target, kCountKinds[c], m_counts[c]);
        else
            m_counts[c].Clear();
    }
    if (IsWindow()) Invalidate(FALSE);
}

void CLevelHistogramCtrl::SetChannel(int channel)
{
    if (channel < 0 || channel >= kLevelChannels) return;
    m_channel = channel;
    if (IsWindow()) Invalidate(FALSE);
}

void CLevelHistogramCtrl::RebuildTable(int channel)
{
    const LevelChannel& l = m_levels.channel[channel];
    CEffectProcessor::LevelsCurve(l.black, l.mid, l.white, m_tables[channel]);
}

void CLevelHistogramCtrl::ApplyLevels(const CDibImage* source, CDibImage* destination)
{
    // Rebuilding the current channel is enough here, because a drag changes no other.
    RebuildTable(m_channel);
    if (source && destination)
        m_target.Processor().ApplyCurves(source, destination, m_tables[0], m_tables[1], m_tables[2], m_tables[3], 0);
    m_target.RefreshViews();
}

void CLevelHistogramCtrl::ApplyToTarget()
{
    RebuildTable(m_channel);
    m_target.Apply(m_tables[0], m_tables[1], m_tables[2], m_tables[3]);
}

void CLevelHistogramCtrl::ResetLevels()
{
    // The picture is put back and the levels and tables return to neutral together; otherwise the
    // next drag would bring back the old curves of the other channels.
    m_target.Restore();
    m_levels.Reset();
    for (auto& table : m_tables)
        for (int i = 0; i < 256; i++) table[i] = i;
    m_channel = 0;
    if (IsWindow()) Invalidate(FALSE);
}

BOOL CLevelHistogramCtrl::SaveLevels(const CString& path) { return WritePresetFile(path, EncodeLevels(m_levels)); }

BOOL CLevelHistogramCtrl::LoadLevels(const CString& path)
{
    std::vector<BYTE> bytes;
    if (!ReadPresetFile(path, kMaxPresetBytes, bytes) || !DecodeLevels(bytes.data(), bytes.size(), m_levels))
        return FALSE;
    // A preset replaces the levels of all channels, while ApplyToTarget rebuilds only the current
    // one.
    for (int c = 0; c < kLevelChannels; c++) RebuildTable(c);
    ApplyToTarget();
    if (IsWindow()) Invalidate(FALSE);
    return TRUE;
}

BOOL CLevelHistogramCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CLevelHistogramCtrl::OnPaint()
{
    CPaintDC paint(this);
    const LevelGraph g = Graph();
    CDC* dc = m_canvas.Prepare(paint, g.client.Size());
    if (!dc) return;
    dc->FillSolidRect(&g.client, kBackground);
    dc->FillSolidRect(&g.graph, 0xFFFFFF);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    {
        CDCSelect pen(*dc, black);
        // The null brush makes Rectangle draw just the border and keeps the white fill.
        CDCSelect brush(*dc, ::GetStockObject(NULL_BRUSH));
        dc->Rectangle(&g.graph);
    }
    dc->SetPolyFillMode(WINDING);
    const LevelChannel& l = m_levels.channel[m_channel];
    const int levels[] = {l.black, l.mid, l.white};
    for (int m = 0; m < 3; m++) FillTriangle(*dc, g.MarkerRect(levels[m]), kMarkerColours[m]);

    // A picture without pixels, or of no count, has no bars to scale.
    const LevelCounts& counts = m_counts[m_channel];
    if (counts.maximum > 0) {
        CDCSelect pen(*dc, black);
        // The highest count fills the graph: with a height of 100 and a maximum of 400 the factor
        // is 0.25, and a count of 200 gives a bar of 50 pixels.
        const float factor = float(g.graph.Height()) / float(counts.maximum);
        for (int i = 0; i < 256; i++) {
            const int x = int(float(i) * g.scale + float(g.graph.left));
            dc->MoveTo(x, g.graph.bottom);
            dc->LineTo(x, int(float(g.graph.bottom) - float(counts.count[i]) * factor));
        }
    }
    m_canvas.Present(paint);
}

void CLevelHistogramCtrl::OnLButtonDown(UINT, CPoint point)
{
    const LevelGraph g = Graph();
    const LevelChannel& l = m_levels.channel[m_channel];
    const int levels[] = {l.black, l.mid, l.white};
    int hits = 0;
    for (int m = 0; m < 3; m++)
        if (g.MarkerRect(levels[m]).PtInRect(point)) hits |= 1 << m;
    // Markers can overlap, so the hits are bits: a press on black and mid together gives 1 + 2 =
    // 3, and SettleMarkerPress picks one with the help of the pressed level.
    if (hits) {
        m_dragging = true;
        m_active = SettleMarkerPress(hits, g.LevelAt(point.x));
    }
    Default();
}

void CLevelHistogramCtrl::OnMouseMove(UINT, CPoint point)
{
    const LevelGraph g = Graph();
    if (g.client.PtInRect(point)) {
        // Capture is taken on any move inside, button down or not, so that the first move outside
        // still arrives here. That move ends a drag, applies it and gives the capture back.
        SetCapture();
    } else {
        if (m_dragging) ApplyToTarget();
        m_dragging = false;
        ::ReleaseCapture();
    }
    if (m_dragging) {
        m_levels.channel[m_channel].Drag(m_active, g.LevelAt(point.x));
        Invalidate(FALSE);
    }
    Default();
}

void CLevelHistogramCtrl::OnLButtonUp(UINT, CPoint)
{
    // A drag that already ended by leaving the window has cleared the flag, so it is not applied a
    // second time.
    if (m_dragging) ApplyToTarget();
    m_dragging = false;
    Default();
}
