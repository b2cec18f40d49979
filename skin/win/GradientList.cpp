/*
 * Shows gradient presets as a scrolling grid of swatches and keeps one of them selected. Painting,
 * hit tests and scrolling take their geometry from Layout, computed afresh from the client size
 * and the preset count, so m_scroll is the only position stored. Edits change m_presets first,
 * then the selection, then the scroll, because the scroll limit depends on the new count. Selected
 * indices count from 1 with 0 for none, while m_presets counts from 0.
 */
#include "GradientList.h"

#include "IniFile.h"

#include "document/win/GradientRect.h"

IMPLEMENT_DYNAMIC(CGradientList, CStatic)

BEGIN_MESSAGE_MAP(CGradientList, CStatic)
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kFrame = 0x7C7C7C, kSelectedFrame = 0x010101;
// Counted from 1, so this is m_presets[10].
constexpr int kDefaultSelection = 11;

}  // namespace

namespace {

// No path (the per-user folder unknown) reads as no presets, not as the
// system's own profile file.
std::vector<GradientPreset> ReadPresetsFile(const CString& path)
{
    return path.IsEmpty() ? std::vector<GradientPreset>{} : ReadGradientPresets(CIniFile(path).Text());
}

}  // namespace

CGradientList::CGradientList() : m_presets(ReadPresetsFile(UserGradientPresetsPath())) {}

CGradientList::~CGradientList() = default;

GradientPreset CGradientList::Preset(int i) const
{
    return i >= 0 && i < GetCount() ? m_presets[size_t(i)] : GradientPreset{};
}

GradientListLayout CGradientList::Layout() const
{
    // Before the window exists the client stays 0 by 0, so a layout can still be computed.
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return LayOutGradientList(client.Width(), client.Height(), GetCount());
}

void CGradientList::Select(int index)
{
    // Clearing leaves the old number in m_selIndex; m_selected alone tells whether it counts.
    m_selected = index > 0;
    if (m_selected) m_selIndex = index;
}

void CGradientList::Report()
{
    // Posted, so the parent gets it after the current handler is done, and reading through the
    // pointer gives the index as it is by then.
    if (CWnd* parent = m_hWnd ? GetParent() : nullptr)
        parent->PostMessage(WM_GRADIENT_PRESET_CHOSEN, GetDlgCtrlID(), LPARAM(&m_selIndex));
}

void CGradientList::ScrollTo(int position)
{
    m_scroll = Layout().ClampScroll(position);
    if (m_hWnd) Invalidate(FALSE);
}

bool CGradientList::AddPreset(COLORREF start, COLORREF end, int direction)
{
    if (GetCount() >= kMaxGradientPresets) return false;
    m_presets.push_back(GradientPreset{start, end, direction});
    // The count already includes the new preset and so equals its 1-based index: added to a list
    // of 7, it is index 8 in m_presets[7].
    Select(GetCount());
    ScrollTo(Layout().MaxScroll());
    return true;
}

void CGradientList::DeletePreset(int index)
{
    if (index < 1 || index > GetCount()) return;
    m_presets.erase(m_presets.begin() + (index - 1));
    Select(0);
    ScrollTo(Layout().MaxScroll());
}

void CGradientList::RestoreDefaults()
{
    m_presets = ReadPresetsFile(DefaultGradientPresetsPath());
    Select(GetCount() >= kDefaultSelection ? kDefaultSelection : 0);
    ScrollTo(0);
    if (m_selected) Report();
}

void CGradientList::ClearSelection(int index)
{
    if (index < 0 || index > m_selIndex) m_selected = false;
    if (m_hWnd) Invalidate(FALSE);
}

void CGradientList::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    const GradientListLayout layout = Layout();
    // A resize can leave the position past the new limit, so it is clamped before the scroll bar
    // and the cells use it.
    m_scroll = layout.ClampScroll(m_scroll);
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, layout.contentHeight, UINT(client.Height()), m_scroll};
    SetScrollInfo(SB_VERT, &info, TRUE);

    CDC* dc = m_memory.Prepare(paint, client.Size());
    if (!dc) return;
    dc->FillSolidRect(&client, 0xFFFFFF);
    dc->Draw3dRect(&client, kFrame, kFrame);
    for (int k = 0; k < GetCount(); ++k) {
        const CRect cell = layout.CellRect(k, m_scroll);
        // Cells wholly above or below the client are not drawn.
        if (cell.bottom < 0 || cell.top > client.bottom) continue;
        const COLORREF frame = m_selected && m_selIndex == k + 1 ? kSelectedFrame : kFrame;
        dc->Draw3dRect(&cell, frame, frame);
        CRect swatch = cell;
        // Leaves a white ring one pixel wide between the frame and the gradient.
        swatch.DeflateRect(2, 2);
        const GradientPreset& p = m_presets[size_t(k)];
        DrawGradientRect(dc, p.start, p.end, swatch, p.direction);
    }
    m_memory.CopyTo(paint);
}

void CGradientList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const int position = ScrollGradientList(Layout(), m_scroll, int(nSBCode), int(nPos));
    if (position != m_scroll) {
        m_scroll = position;
        SetScrollPos(SB_VERT, m_scroll, TRUE);
        Invalidate(FALSE);
        UpdateWindow();
    }
    CStatic::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CGradientList::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    m_scroll = WheelGradientList(Layout(), m_scroll, zDelta);
    SetScrollPos(SB_VERT, m_scroll, TRUE);
    Invalidate(FALSE);
    UpdateWindow();
    return CStatic::OnMouseWheel(nFlags, zDelta, pt);
}

void CGradientList::OnLButtonDown(UINT nFlags, CPoint point)
{
    CStatic::OnLButtonDown(nFlags, point);
    const int index = Layout().HitTest(point, m_scroll);
    Select(index);
    // A click that hits no swatch clears the selection without telling the parent.
    if (index > 0) Report();
    Invalidate(FALSE);
}
