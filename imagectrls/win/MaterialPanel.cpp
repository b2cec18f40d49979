/*
 * Shows a scrolling list of picture groups and turns clicks into messages posted to the host. The
 * model holds groups and items, Layout computes their rectangles in content coordinates, and
 * painting and hit testing both read those, shifted by the vertical scroll position. A change to
 * the model therefore needs a Layout before it is drawn or clicked. A press records the group and
 * item under it, and the release acts when it meets the same one. Three timers move the scroll
 * position: two for the edge zones and one that brings a newly opened group to the top.
 */
#include "MaterialPanel.h"

#include "CellOutline.h"
#include "ControlNotify.h"
#include "WinFolderLister.h"
#include "app/AppFolder.h"
#include "document/ImageLoader.h"
#include "document/win/DrawImage.h"
#include "skin/CheckBoxLogic.h"
#include "skin/win/CachedPicture.h"

#include "res/resource.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CMaterialPanel, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSELEAVE()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBackground = 0xFFFFFF;
constexpr COLORREF kCellFrame = 0xDDDDDD;
// COLORREF keeps red in the low byte, so this is red 0x99, green 0xCC, blue 0x33.
constexpr COLORREF kSelectedColour = 0x33CC99;
constexpr UINT kTimerMs = 10;
constexpr int kEdgeStep = 2;
constexpr int kScrollStep = 10;
// With a 10 ms timer, 20 steps make the reveal last at least about 200 ms.
constexpr int kRevealSteps = 20;
constexpr int kPopupSize = 200;
constexpr int kHeaderLeft = 48, kHeaderRight = 8;  // the header picture's fixed ends

// Returns null when the picture cannot be loaded; painting then leaves that part out and the panel
// still works.
std::unique_ptr<CDibImage> LoadSkin(const wchar_t* name)
{
    auto picture = std::make_unique<CDibImage>();
    if (!LoadImageFile(picture.get(), g_strAppFolder + L"\\data\\images\\" + name, 0, 0)) return nullptr;
    return picture;
}

// Both ends count, so a rectangle that merely touches the band is still painted.
bool Overlaps(const CRect& r, int top, int bottom) { return r.bottom >= top && r.top <= bottom; }

}  // namespace

CMaterialPanel::CMaterialPanel()
    : m_headerClosed(LoadSkin(L"frameTitleClose.png")),
      m_headerOpen(LoadSkin(L"frameTitleOpen.png")),
      m_button(LoadSkin(L"download2.png")),
      m_ownLister(new CWinFolderLister),
      m_ownReader(new FileMaterialInfoReader)
{
    SetFolderSource(nullptr, nullptr);
}

CMaterialPanel::~CMaterialPanel() { Clear(); }

void CMaterialPanel::PreSubclassWindow()
{
    // A push button draws its own face straight onto the window as it is
    // pressed, released or focused, over the panel, which draws only when
    // it paints: a click that changes nothing left the list a blank face.
    // Owner-drawn, the button leaves every pixel to the panel.
    wchar_t name[16] = {};
    ::GetClassNameW(m_hWnd, name, 16);
    const DWORD style = DWORD(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    if (::lstrcmpiW(name, L"Button") == 0)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, LONG_PTR(OwnerDrawButtonStyle(style)));
    CWnd::PreSubclassWindow();
}

// Steps through the groups by position: with three groups, 0 becomes 1, then 2, then -1 as the
// last one is returned.
MaterialGroup* CMaterialPanel::GetNextGroup(int& position) const
{
    MaterialGroup* g = m_model.GroupAt(position);
    position = g && position + 1 < m_model.GroupCount() ? position + 1 : -1;
    return g;
}

// Null for either argument selects the panel's own object. One passed in is not owned and must
// outlive its use here.
void CMaterialPanel::SetFolderSource(FolderLister* lister, MaterialInfoReader* reader)
{
    m_lister = lister ? lister : m_ownLister.get();
    m_reader = reader ? reader : m_ownReader.get();
}

void CMaterialPanel::LoadFolder(const CString& group, const CString& folder, const CString& filter)
{
    Clear();
    LoadMaterialFolder(m_model, group, folder, filter, *m_lister, *m_reader);
}

// Unlike LoadFolder, does not clear the panel first.
void CMaterialPanel::ScanFolder(const CString& group, const CString& folder, const CString& filter)
{
    ScanMaterialFolder(m_model, group, folder, filter, *m_lister, *m_reader);
}

void CMaterialPanel::SortGroups() { m_model.SortGroups(); }

void CMaterialPanel::SelectItem(int index)
{
    if (index < 0 || index >= m_model.ItemCount()) return;
    m_model.selectedId = index;
    // The group is opened before Layout, since a reveal position depends on the rows the open
    // group takes up.
    if (MaterialGroup* g = m_model.GroupOfIndex(index)) g->open = TRUE;
    Layout(index);
    if (IsWindow()) Invalidate(FALSE);
}

void CMaterialPanel::UpdateLayout()
{
    Layout();
    if (IsWindow()) Invalidate(FALSE);
}

// The pressed pointers refer into the model, so they are dropped along with its contents.
// Resetting m_laidOut makes the next paint compute a fresh layout.
void CMaterialPanel::Clear()
{
    m_model.Clear();
    m_pressedGroup = nullptr;
    m_pressedItem = nullptr;
    m_hotGroup = -1;
    m_laidOut = false;
    g_imageCache.Trim();
}

void CMaterialPanel::SetButtonText(int buttonId, const CString& text)
{
    // Id 0 means no button, so no caption is stored for it.
    if (buttonId) m_buttonTexts[buttonId] = text;
}

CString CMaterialPanel::GetButtonText(int buttonId) const
{
    const auto text = m_buttonTexts.find(buttonId);
    return text == m_buttonTexts.end() ? CString() : text->second;
}

void CMaterialPanel::SetGroupButton(int buttonId, MaterialGroup* group)
{
    // The pointer is looked up in the model before it is written through, so one to a group
    // already gone, or null, is ignored.
    if (m_model.HasGroup(group)) group->buttonId = buttonId;
}

// Recomputes the rectangles, edge zones and scroll range for the present client size; without a
// window it does nothing and m_laidOut stays as it was. The scroll position is set when
// revealIndex yields a position of 0 or more, and is otherwise left to the scroll bar.
void CMaterialPanel::Layout(int revealIndex)
{
    if (!IsWindow()) return;
    CRect client;
    GetClientRect(&client);
    m_topZone = client, m_bottomZone = client;
    m_topZone.bottom = client.top + MaterialLayout::kEdgeZone;
    m_bottomZone.top = client.bottom - MaterialLayout::kEdgeZone;
    m_layout.Lay(m_model, client.Width(), client.Height());
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, m_layout.scrollMax, UINT(client.Height()), 0, 0};
    const int reveal = revealIndex >= 0 ? m_layout.RevealPosition(m_model, revealIndex, client.Height()) : -1;
    if (reveal >= 0) info.fMask |= SIF_POS, info.nPos = reveal;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    m_laidOut = true;
}

int CMaterialPanel::HitTest(CPoint client, MaterialGroup*& group, MaterialItem*& item) const
{
    // Layout rectangles ignore scrolling, so the scroll position is added: a click at y 30 with
    // the list scrolled by 120 tests y 150.
    const CPoint content(client.x, client.y + ::GetScrollPos(m_hWnd, SB_VERT));
    return m_layout.HitTest(m_model, content, group, item);
}

// The button picture holds three frames of equal width side by side, in the order of
// m_buttonState.
int CMaterialPanel::ButtonFrameWidth() const { return m_button ? int(m_button->GetWidth()) / 3 : 0; }

// OnPaint fills the whole client area itself, so erasing first would only cause flicker.
BOOL CMaterialPanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CMaterialPanel::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_canvas.Drop();
    Layout();
}

// Draws one group as seen at scroll position p. Rectangles are compared with the visible band in
// content coordinates, then moved up by p to be drawn.
void CMaterialPanel::PaintGroup(CDC& dc, const MaterialGroup& g, const CRect& client, int p)
{
    const int bandTop = p, bandBottom = p + client.Height();
    // The header's title and the button's caption alike: the device
    // context's own font is far wider than the panel's.
    HFONT font = HFONT(SendMessage(WM_GETFONT));
    CDCSelect select(dc, font ? HGDIOBJ(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    if (Overlaps(g.headerRect, bandTop, bandBottom)) {
        const int y = g.headerRect.top - p;
        CDibImage* header = g.open ? m_headerOpen.get() : m_headerClosed.get();
        if (header && m_headerClosed) {
            // The slices for both states are measured on the closed picture, which is why the open
            // header is not drawn without it.
            const int w = int(m_headerClosed->GetWidth()), h = int(m_headerClosed->GetHeight());
            const int r = client.right;
            // The ends keep their width and the middle stretches: in a client 250 wide the slices
            // cover 0 to 48, 48 to 242 and 242 to 250.
            DrawImagePart(dc.m_hDC, header, 0, 0, kHeaderLeft, h, CRect(0, y, kHeaderLeft, y + 26));
            DrawImagePart(dc.m_hDC, header, kHeaderLeft, 0, w - kHeaderRight, h, CRect(kHeaderLeft, y, r - kHeaderRight, y + 26));
            DrawImagePart(dc.m_hDC, header, w - kHeaderRight, 0, w, h, CRect(r - kHeaderRight, y, r, y + 26));
        }
        CRect title(0, y, client.right, y + 26);
        const CString text = g.Title();
        ::DrawTextW(dc.m_hDC, text, text.GetLength(), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (!g.open || !Overlaps(g.groupRect, bandTop, bandBottom)) return;
    const int cellsTop = g.groupRect.top + MaterialLayout::kDown.margin;
    // Skips rows wholly above the view. With a pitch of 60, cells starting at 50 and p at 200, 150
    // / 60 gives row 2; a p above the cells gives a negative value, raised to 0.
    const int firstRow = std::max(0, (p - cellsTop) / MaterialLayout::kDown.Pitch());
    const int first = firstRow * m_layout.columns;
    // One row more than visibleRows is drawn, because a row cut off at the top leaves room for
    // another at the bottom.
    const int last = std::min(g.ItemCount(), first + (m_layout.visibleRows + 1) * m_layout.columns);
    // selectedId counts through the whole panel while k counts within this group, so the selected
    // item is matched by address.
    const MaterialItem* selected = m_model.GetItemByIndex(m_model.selectedId);
    for (int k = first; k < last; k++) {
        const MaterialItem& item = *g.items[size_t(k)];
        CRect cell = m_layout.Cell(g, k);
        cell.OffsetRect(0, -p);
        CCachedPicture picture(item.path);
        if (CDibImage* pic = picture.Get()) {
            CPen pen(PS_SOLID, 1, kCellFrame);
            CDCSelect selectPen(dc, pen);
            CDCSelect selectBrush(dc, ::GetStockObject(NULL_BRUSH));
            dc.Rectangle(&cell);
            CRect inner = cell;
            inner.DeflateRect(2, 2);
            DrawImageInRect(dc.m_hDC, pic, inner, 1);
        }
        // Outside the picture test, so a selected cell is outlined even when its picture is
        // unavailable.
        if (&item == selected) OutlineCell(dc, cell, 2, kSelectedColour);
    }
    auto caption = m_buttonTexts.find(g.buttonId);
    if (!g.buttonId || caption == m_buttonTexts.end() || !m_button) return;
    const int w = ButtonFrameWidth();
    // Only the hot group's button takes the pressed or hovered frame. With frames 60 wide, state 2
    // copies columns 120 to 180.
    const int frame = m_hotGroup == g.id ? m_buttonState : 0;
    CRect button = m_layout.Button(g, w);
    button.OffsetRect(0, -p);
    DrawImagePart(dc.m_hDC, m_button.get(), frame * w, 0, (frame + 1) * w, int(m_button->GetHeight()), button);
    CRect text = button;
    text.DeflateRect(1, 1);
    // The caption moves a pixel right and down while pressed.
    if (m_hotGroup == g.id && m_buttonState == 1) text.OffsetRect(1, 1);
    ::DrawTextW(dc.m_hDC, caption->second, caption->second.GetLength(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CMaterialPanel::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Groups can be added before the window exists, when Layout does nothing, so the first paint
    // catches up.
    if (!m_laidOut) Layout();
    CDC* dc = m_canvas.Prepare(paint, client.Size());
    if (!dc) return;
    dc->FillSolidRect(&client, kBackground);
    const int p = ::GetScrollPos(m_hWnd, SB_VERT);
    for (int i = 0; i < m_model.GroupCount(); i++) PaintGroup(*dc, *m_model.GroupAt(i), client, p);
    m_canvas.Present(paint);
}

void CMaterialPanel::StopEdgeScroll()
{
    if (m_edge == kEdgeNone) return;
    KillTimer(kTimerScrollUp);
    KillTimer(kTimerScrollDown);
    m_edge = kEdgeNone;
}

void CMaterialPanel::ClearHotButton()
{
    if (m_hotGroup < 0 && m_buttonState == 0) return;
    m_hotGroup = -1;
    m_buttonState = 0;
    Invalidate(FALSE);
}

void CMaterialPanel::OnLButtonDown(UINT, CPoint point)
{
    // A click chooses: the preview would only cover what it brings.
    m_popup.Hide();
    Default();
    SCROLLINFO info;
    if (!ReadVScroll(m_hWnd, info)) return;
    // A press in the zone that is scrolling pauses its timer but keeps m_edge, which is how
    // OnLButtonUp knows to start it again.
    if (m_topZone.PtInRect(point) && m_edge == kEdgeUp)
        KillTimer(kTimerScrollUp);
    else if (m_bottomZone.PtInRect(point) && m_edge == kEdgeDown)
        KillTimer(kTimerScrollDown);
    // HitTest fills both pressed members whatever was hit, and the release compares against them.
    // The group is dereferenced only after a button hit.
    if (HitTest(point, m_pressedGroup, m_pressedItem) == kMaterialButton && m_pressedGroup->buttonId) {
        m_hotGroup = m_pressedGroup->id;
        m_buttonState = 1;
        Invalidate(FALSE);
    }
}

void CMaterialPanel::OnLButtonUp(UINT, CPoint point)
{
    Default();
    // Remembered so that a mouse move repeating this point does not start an edge scroll.
    m_lastUp = point;
    MaterialGroup* group = nullptr;
    MaterialItem* item = nullptr;
    const int hit = HitTest(point, group, item);
    if (hit == kMaterialHeader && group == m_pressedGroup) {
        StopEdgeScroll();
        PostNotify(m_hWnd, WM_MATERIAL_GROUP_CLICKED, WPARAM(group), 0);
        // A group with neither items nor a button has nothing to show: the click is reported but
        // the group is not toggled.
        if (group->ItemCount() == 0 && !group->buttonId) return;
        group->open = !group->open;
        Layout();
        if (group->open) {
            // Read after Layout, so the target is the group's new place. Going from 100 to 500
            // gives a step of 20 per tick.
            m_revealStart = ::GetScrollPos(m_hWnd, SB_VERT);
            m_revealTarget = group->groupRect.top;
            m_revealStep = float(m_revealTarget - m_revealStart) / float(kRevealSteps);
            m_revealSteps = 0;
            SetTimer(kTimerReveal, kTimerMs, nullptr);
        }
        Invalidate(FALSE);
    } else if (hit == kMaterialItem && item == m_pressedItem) {
        StopEdgeScroll();
        m_model.selectedId = m_model.IndexOf(item);
        m_model.selectedPath = item->path;
        Invalidate(FALSE);
        PostNotify(m_hWnd, WM_MATERIAL_CHOSEN, WPARAM(GetDlgCtrlID()), 0);
    } else if (hit == kMaterialButton && group == m_pressedGroup) {
        StopEdgeScroll();
        if (group->buttonId) {
            m_buttonState = 0;
            Invalidate(FALSE);
            PostNotify(m_hWnd, WM_MATERIAL_BUTTON_CLICKED, WPARAM(group->buttonId), 0);
        }
    } else if (m_topZone.PtInRect(point) && m_edge == kEdgeUp) {
        SetTimer(kTimerScrollUp, kTimerMs, nullptr);
    } else if (m_bottomZone.PtInRect(point) && m_edge == kEdgeDown) {
        SetTimer(kTimerScrollDown, kTimerMs, nullptr);
    }
}

void CMaterialPanel::OnMouseMove(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        StopEdgeScroll();
        m_popup.Hide();
        ClearHotButton();
        ::ReleaseCapture();
        return;
    }
    // Captures the mouse so that a move outside the client area still arrives and takes the branch
    // above.
    SetCapture();
    // The button's own click handling releases the capture, after which
    // only this tells that the pointer has left.
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
    // While an edge scroll runs and the pointer stays in its zone, nothing else reacts, so no
    // preview opens over moving cells.
    if ((m_topZone.PtInRect(point) && m_edge == kEdgeUp) || (m_bottomZone.PtInRect(point) && m_edge == kEdgeDown))
        return;
    MaterialGroup* group = nullptr;
    MaterialItem* item = nullptr;
    const int hit = HitTest(point, group, item);
    SCROLLINFO info;
    const bool scrollable = ReadVScroll(m_hWnd, info) && m_layout.visibleRows > 4 && point != m_lastUp;
    // Starts only with more than four visible rows and room left to scroll. A header inside the
    // zone is excepted, so it stays still to be clicked.
    if (scrollable && m_topZone.PtInRect(point) && hit != kMaterialHeader && m_edge != kEdgeUp && info.nPos > info.nMin) {
        m_popup.Hide();
        SetTimer(kTimerScrollUp, kTimerMs, nullptr);
        m_edge = kEdgeUp;
        return;
    }
    if (scrollable && m_bottomZone.PtInRect(point) && hit != kMaterialHeader && m_edge != kEdgeDown &&
        info.nPos < info.nMax - int(info.nPage)) {
        m_popup.Hide();
        SetTimer(kTimerScrollDown, kTimerMs, nullptr);
        m_edge = kEdgeDown;
        return;
    }
    StopEdgeScroll();
    if (hit == kMaterialItem && item) {
        // The pop-up window is created at the first hovered item and reused afterwards.
        if (!m_popup.Exists() && m_popup.CreatePopup(this)) m_popup.SetSize(kPopupSize, kPopupSize);
        CRect screen;
        GetWindowRect(&screen);
        // Half the panel's width below its top, beside its right edge.
        m_popup.ShowAt(screen.right, screen.top + screen.Width() / 2, item->path);
    } else {
        m_popup.Hide();
    }
    if (group && hit == kMaterialButton) {
        // Repaints only when the hover is new, not on each move across the button.
        if (m_hotGroup != group->id || m_buttonState != 2) {
            m_hotGroup = group->id;
            m_buttonState = 2;
            Invalidate(FALSE);
        }
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return;
    }
    if (hit != kMaterialItem) ClearHotButton();
    const bool onHeader = hit == kMaterialHeader;
    HCURSOR cursor = onHeader ? ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_MATERIAL_GROUP)) : nullptr;
    ::SetCursor(cursor ? cursor : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CMaterialPanel::OnKillFocus(CWnd* pNewWnd)
{
    m_popup.Hide();
    CWnd::OnKillFocus(pNewWnd);
}

void CMaterialPanel::OnMouseLeave()
{
    // Not passed on: the button underneath would paint its own face over
    // the panel.
    m_popup.Hide();
}

void CMaterialPanel::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (!bShow) m_popup.Hide();
    CWnd::OnShowWindow(bShow, nStatus);
}

void CMaterialPanel::OnDestroy()
{
    m_popup.Hide();
    CWnd::OnDestroy();
}

// Callers pass positions that may lie past either end, such as p - 10 near the top, and rely on
// the clamp here.
void CMaterialPanel::ScrollTo(int pos)
{
    SetVScrollClamped(m_hWnd, pos);
    Invalidate(FALSE);
}

void CMaterialPanel::OnTimer(UINT_PTR nIDEvent)
{
    SCROLLINFO info;
    if (nIDEvent != kTimerScrollUp && nIDEvent != kTimerScrollDown && nIDEvent != kTimerReveal) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (!ReadVScroll(m_hWnd, info)) return;
    if (nIDEvent == kTimerScrollUp) {
        int pos = info.nPos - kEdgeStep;
        if (pos <= info.nMin) {
            pos = info.nMin;
            KillTimer(kTimerScrollUp);
            m_edge = kEdgeNone;
        }
        ScrollTo(pos);
    } else if (nIDEvent == kTimerScrollDown) {
        int pos = info.nPos + kEdgeStep;
        // The end is reached at nMax less a page; nMax itself is then passed and the clamp cuts it
        // back to the last valid position.
        if (pos >= info.nMax - int(info.nPage)) {
            pos = info.nMax;
            KillTimer(kTimerScrollDown);
            m_edge = kEdgeNone;
        }
        ScrollTo(pos);
    } else {
        // Also ends a reveal that starts at its target, where the step is 0.
        if (std::abs(m_revealTarget - info.nPos) <= 1) {
            KillTimer(kTimerReveal);
            return;
        }
        m_revealSteps++;
        // Computed from the start rather than the current position, so truncation does not add up:
        // from 100 with a step of 7.5, tick 3 gives 100 + 22 = 122.
        int pos = m_revealStart + int(float(m_revealSteps) * m_revealStep);
        if ((m_revealStep > 0 && pos > m_revealTarget) || (m_revealStep < 0 && pos < m_revealTarget)) pos = m_revealTarget;
        // The last step sets the target itself and stops the timer, even if the list is too short
        // to scroll that far.
        if (m_revealSteps >= kRevealSteps) {
            pos = m_revealTarget;
            KillTimer(kTimerReveal);
        }
        ScrollTo(std::max(pos, info.nMin));
    }
}

void CMaterialPanel::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int p = ::GetScrollPos(m_hWnd, SB_VERT);
    switch (nSBCode) {
    case SB_LINEUP:
    case SB_PAGEUP: ScrollTo(p - kScrollStep); break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: ScrollTo(p + kScrollStep); break;
    case SB_THUMBTRACK: ScrollTo(int(nPos)); break;
    default: break;
    }
    Default();
}

BOOL CMaterialPanel::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Moves 10 pixels per message whatever the size of the delta: -120 scrolls down by 10.
    ScrollTo(::GetScrollPos(m_hWnd, SB_VERT) + (zDelta < 0 ? kScrollStep : -kScrollStep));
    Default();
    return TRUE;
}
