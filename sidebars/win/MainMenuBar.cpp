/*
 * Draws a menu bar from a loaded menu and runs its pop-ups, using m_nHover, m_nOpen and m_bOpen as
 * the state that painting and input share. SetMenuId must load the menu first, since hit testing
 * and painting work on the item rectangles it lays out. A click opens a pop-up directly through
 * OpenMenu, which blocks until the pop-up closes. Meanwhile a message hook passes pointer and key
 * messages to FilterMenuMessage, which can end the pop-up and post WM_OPEN_MENU for a neighbouring
 * item. Separately, document updates show or hide the caption buttons to match the active window's
 * maximised state.
 */
#include "MainMenuBar.h"

#include "app/AppFolder.h"
#include "document/ImageCache.h"
#include "document/win/DemoDoc.h"
#include "document/win/DrawImage.h"
#include "framework/win/AfxWin.h"
#include "skin/win/BufferDC.h"
#include "skin/win/CachedPicture.h"
#include "skin/win/SkinPainter.h"

#include <algorithm>

namespace {

const UINT kMinimizeButton = 1686;
const UINT kRestoreButton = 1135;
const UINT kCloseButton = 1685;

const wchar_t kBackground[] = L"\\data\\images\\menubarBG.png";
const wchar_t kHoverPicture[] = L"\\data\\images\\MenuHover.png";
const wchar_t kOpenPicture[] = L"\\data\\images\\MenuHit.png";
// Corners of the item pictures kept unscaled: 4 across, 2 down.
const CornerMargins kItemCorners = {4, 2, 4, 2};

// OnInitDialog pairs these entries with CaptionButtons() by index, so both must keep the same
// order and length.
const struct {
    UINT id;
    const wchar_t* skin;
} kCaptionButtons[] = {
    {kMinimizeButton, L"\\data\\images\\MenuBar_MinBtn.png"},
    {kRestoreButton, L"\\data\\images\\MenuBar_RestoreBtn.png"},
    {kCloseButton, L"\\data\\images\\MenuBar_CloseBtn.png"},
};

// The bar tracking a pop-up, for the message hook; one at a time.
CMainMenuBar* s_pTracking = nullptr;
// Set only while OpenMenu is inside TrackPopupMenu; the hook procedure hands it on to
// CallNextHookEx.
HHOOK s_hHook = nullptr;

// Returns null when the main window is missing or is no MDI frame. *pMaximized is then left
// untouched, so callers must give it a value first.
CMDIChildWnd* ActiveDocumentWindow(BOOL* pMaximized = nullptr)
{
    CMDIFrameWnd* main = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    return main && main->m_hWnd ? main->MDIGetActive(pMaximized) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainMenuBar, CSideBarDlg)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_OPEN_MENU, OnOpenMenu)
    ON_BN_CLICKED(kMinimizeButton, OnMinimizeDocument)
    ON_BN_CLICKED(kRestoreButton, OnRestoreDocument)
    ON_BN_CLICKED(kCloseButton, OnCloseDocument)
END_MESSAGE_MAP()

CMainMenuBar::CMainMenuBar(CWnd* pParent) : CSideBarDlg(IDD, pParent)
{
    m_strName = L"MainMenuBar";
    m_font.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x50, L"宋体");
}

CMainMenuBar::~CMainMenuBar()
{
    // Keeps the hook procedure from calling into a destroyed bar.
    if (s_pTracking == this) s_pTracking = nullptr;
    g_imageCache.Trim();
}

BOOL CMainMenuBar::OnInitDialog()
{
    CSideBarDlg::OnInitDialog();
    const auto buttons = CaptionButtons();
    for (size_t i = 0; i < std::size(kCaptionButtons); ++i) {
        CSkinButton& button = *buttons[i];
        // Created without WS_VISIBLE, so the buttons start hidden, in step with m_bButtonsShown
        // below. The position is provisional until LayoutButtons runs.
        button.Create(L"", WS_CHILD, CRect(0, 0, menubar::kButtonSize, menubar::kButtonSize), this, kCaptionButtons[i].id);
        button.SetSkin(g_strAppFolder + kCaptionButtons[i].skin, 3, 2);
        button.SetFrameMap(0, 1, 0, 2, 0, 0, 1, 0);
    }
    m_bButtonsShown = FALSE;
    return TRUE;
}

CRect CMainMenuBar::Place(int left, int top, int right, int bottom)
{
    if (!m_hWnd) return CRect();
    const CRect rect(left, top, right, bottom);
    SetWindowPos(nullptr, left, top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Must follow SetWindowPos, because the button places are worked out from the new client
    // rectangle.
    LayoutButtons();
    Invalidate(FALSE);
    return rect;
}

void CMainMenuBar::LayoutButtons()
{
    CRect client;
    GetClientRect(&client);
    const MenuBarButtons places = LayOutMenuBarButtons(client);
    const CRect* rects[] = {&places.minimise, &places.restore, &places.close};
    const auto buttons = CaptionButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->m_hWnd) buttons[i]->MoveWindow(rects[i], FALSE);
}

void CMainMenuBar::OnDocUpdate(unsigned nCode, CDemoDoc*)
{
    // Either of the two low bits makes sure the menu is loaded, and a code with bit 0x1 alone also
    // hides the caption buttons. The check further down may show them again in the same call: code
    // 1 with a maximised document hides them, then finds the flag FALSE and shows them.
    if (nCode & 0x3) {
        if (m_nMenuId != kDocumentMenu) {
            SetMenuId(kDocumentMenu);
            if (m_hWnd) Invalidate(FALSE);
        }
        if (!(nCode & 0x2)) ShowCaptionButtons(FALSE);
    }
    BOOL maximized = FALSE;
    // Without an active document window the buttons keep their present state.
    if (ActiveDocumentWindow(&maximized)) {
        if (maximized && !m_bButtonsShown) ShowCaptionButtons(TRUE);
        if (!maximized && m_bButtonsShown) ShowCaptionButtons(FALSE);
    }
}

void CMainMenuBar::SetMenuId(UINT nMenuId)
{
    m_nMenuId = nMenuId;
    m_menu.LoadMenu(nMenuId);
    RecalcItems();
}

void CMainMenuBar::RecalcItems()
{
    if (!m_menu.m_hMenu) return;
    // The hover and open values are indexes into m_items and would point at the wrong entries once
    // the list is rebuilt.
    ResetState();
    m_items.clear();
    CClientDC dc(this);
    // Measured in the same font that OnPaint uses, or the texts would not fit their rectangles.
    CDCSelect font(dc, m_font);
    std::vector<int> widths;
    for (int i = 0; i < m_menu.GetMenuItemCount(); ++i) {
        // GetMenuItemID gives -1 for an entry that has a pop-up. Any other entry gets the width
        // -1, which keeps the widths in line with the menu positions.
        if (m_menu.GetMenuItemID(i) != UINT(-1)) {
            widths.push_back(-1);
            continue;
        }
        CString text;
        m_menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
        CRect measured;
        dc.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE);
        widths.push_back(measured.Width());
    }
    m_items = LayOutMenuBar(widths);
}

void CMainMenuBar::ResetState()
{
    m_nHover = m_nOpen = -1;
    m_bOpen = FALSE;
}

// An index outside the list, such as the -1 for no item, gives an empty rectangle. RepaintItems
// relies on this, since a union ignores empty rectangles.
CRect CMainMenuBar::ItemRect(int item) const
{
    return item >= 0 && item < int(m_items.size()) ? m_items[size_t(item)].rect : CRect();
}

CString CMainMenuBar::ItemText(int item) const
{
    CString text;
    if (item >= 0 && item < int(m_items.size()))
        m_menu.GetMenuString(UINT(m_items[size_t(item)].position), text, MF_BYPOSITION);
    return text;
}

void CMainMenuBar::RepaintItems(std::initializer_list<int> items)
{
    CRect area;
    for (int item : items) area.UnionRect(&area, ItemRect(item));
    if (m_hWnd && !area.IsRectEmpty()) InvalidateRect(&area, FALSE);
}

void CMainMenuBar::ShowCaptionButtons(BOOL bShow)
{
    for (CSkinButton* button : CaptionButtons())
        if (button->m_hWnd) button->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    m_bButtonsShown = bShow;
}

void CMainMenuBar::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { m_menu.MeasureItem(lpMeasureItemStruct); }

void CMainMenuBar::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // Pop-ups that are not a CMenuEx are left alone.
    if (CMenuEx* popup = DYNAMIC_DOWNCAST(CMenuEx, pPopupMenu)) CMenuEx::InitMenuPopup(popup, nIndex, bSysMenu);
}

// ---- pop-ups

void CMainMenuBar::OpenMenu(int item)
{
    if (item < 0 || item >= int(m_items.size())) return;
    CMenuEx* popup = m_menu.GetSubMenuEx(UINT(m_items[size_t(item)].position));
    CWnd* main = AfxGetMainWnd();
    // A bar that is already tracking refuses a second pop-up, because the hook and the tracking
    // pointer are shared statics.
    if (!popup || !main || !main->m_hWnd || s_pTracking) return;
    CRect rect = ItemRect(item);
    ClientToScreen(&rect);
    s_pTracking = this;
    // The pop-up runs its own message loop and takes the pointer input, so OnMouseMove can't
    // follow the pointer along the bar. The hook sees that loop's messages; it is limited to this
    // thread and therefore needs no module handle.
    s_hHook = ::SetWindowsHookExW(WH_MSGFILTER, MenuBarHookProc, nullptr, ::GetCurrentThreadId());
    // Blocks until the pop-up closes. An item starting left of screen x 0 opens its pop-up at 2: a
    // left edge of -8 becomes 2.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, rect.left < 0 ? 2 : rect.left, rect.bottom, main);
    if (s_hHook) ::UnhookWindowsHookEx(s_hHook);
    s_hHook = nullptr;
    // Cleared before the message loop resumes, or OpenMenu would turn down the posted request for
    // the next item.
    s_pTracking = nullptr;
    // The pop-up is gone, however its loop ended (the filter sees no loop
    // ended from elsewhere). The item stays open only when the pointer moved
    // the menu on to another item, whose pop-up is posted, or when a click on
    // the bar ended it: that click, still queued, closes or switches it.
    MSG click;
    if (m_nOpen == item && !::PeekMessageW(&click, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE)) {
        ResetState();
        RepaintItems({item});
    }
}

LRESULT CALLBACK CMainMenuBar::MenuBarHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The message is only watched: it goes on to the next hook, whose result is returned.
    if (nCode == MSGF_MENU && s_pTracking) s_pTracking->FilterMenuMessage(*reinterpret_cast<const MSG*>(lParam));
    return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
}

void CMainMenuBar::FilterMenuMessage(const MSG& msg)
{
    // The message carries screen coordinates, while the item rectangles are in client coordinates.
    CPoint point = msg.pt;
    ScreenToClient(&point);
    const int item = MenuBarItemAt(m_items, point);
    switch (msg.message) {
    case WM_KEYDOWN:
        // Other keys, the arrows among them, are left to the pop-up. Return and Escape go on to
        // reset the bar's state.
        if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) return;
        break;
    case WM_MOUSEMOVE:
        if (item < 0 || item == m_nOpen) return;
        {
            const int hover = m_nHover, open = m_nOpen;
            // The open pop-up closes; the one under the pointer opens after it.
            ::EndMenu();
            // Changed before the hook returns and the pop-up's loop can end. OpenMenu then finds
            // m_nOpen different from its own item and leaves the new state standing.
            m_nOpen = item;
            m_nHover = -1;
            m_bOpen = TRUE;
            RepaintItems({item, hover, open});
            // Posted, not called: OpenMenu is still on the stack with s_pTracking set, so a direct
            // call would return without opening anything.
            PostMessage(WM_OPEN_MENU);
        }
        return;
    case WM_LBUTTONDOWN:
        // A press on a bar item is left for OnLButtonDown to judge; one elsewhere resets the bar.
        if (item >= 0) return;
        break;
    case WM_KILLFOCUS:
        break;
    default:
        return;
    }
    const int hover = m_nHover, open = m_nOpen;
    ResetState();
    RepaintItems({hover, open});
}

LRESULT CMainMenuBar::OnOpenMenu(WPARAM, LPARAM)
{
    // Reads m_nOpen when the message arrives, so the item reached last is the one opened.
    OpenMenu(WrapMenuBarIndex(m_nOpen, int(m_items.size())));
    return 0;
}

// ---- the pointer on the bar

void CMainMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int item = MenuBarItemAt(m_items, point);
    // A press on a closed item opens it. A press on the open item, or beside the items while one
    // is open, closes it and leaves the item under the pointer, if there is one, as the hover
    // item.
    if (item >= 0 && item != m_nOpen) {
        const int hover = m_nHover;
        m_nHover = -1;
        m_nOpen = item;
        m_bOpen = TRUE;
        RepaintItems({item, hover});
        // Paints the open look now, before OpenMenu blocks in the pop-up's loop.
        UpdateWindow();
        OpenMenu(item);
    } else if (m_nOpen >= 0 || m_bOpen) {
        const int open = m_nOpen;
        m_nOpen = -1;
        m_bOpen = FALSE;
        m_nHover = item;
        RepaintItems({open, item});
    }
    CSideBarDlg::OnLButtonDown(nFlags, point);
}

void CMainMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (InMenuBarHoverArea(client, point)) {
        const int item = MenuBarItemAt(m_items, point);
        if (item < 0 && m_nHover >= 0) {
            const int hover = m_nHover;
            m_nHover = -1;
            RepaintItems({hover});
        } else if (item >= 0 && item != m_nOpen && item != m_nHover) {
            const int hover = m_nHover;
            m_nHover = item;
            RepaintItems({item, hover, m_nOpen});
        }
        // Captured so that the move that leaves the bar still arrives here; without it the hover
        // look would stay behind.
        if (GetCapture() != this) SetCapture();
    } else if (!m_bOpen) {
        const int hover = m_nHover;
        m_nHover = -1;
        RepaintItems({hover});
        if (GetCapture() == this) ::ReleaseCapture();
    }
    CSideBarDlg::OnMouseMove(nFlags, point);
}

// ---- painting

BOOL CMainMenuBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CMainMenuBar::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CBufferDC dc(&paint, client);
    {
        CCachedPicture background(g_strAppFolder + kBackground);
        if (background.Get()) DrawImageInRect(dc.GetSafeHdc(), background.Get(), client, kDrawStretch);
    }
    if (!m_menu.m_hMenu) return;
    CCachedPicture hover(g_strAppFolder + kHoverPicture);
    CCachedPicture open(g_strAppFolder + kOpenPicture);
    CDCSelect font(dc, m_font);
    dc.SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < m_items.size(); ++i) {
        CRect rect = m_items[i].rect;
        CDibImage* look = nullptr;
        if (int(i) == m_nHover) look = hover.Get();
        // Tested after the hover look, so the open look wins when an item is both.
        if (int(i) == m_nOpen && m_bOpen) look = open.Get();
        if (look) DrawCornerCut(dc.GetSafeHdc(), look, 1, 0, kItemCorners, rect);
        dc.DrawText(ItemText(int(i)), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// ---- the document window's caption buttons

void CMainMenuBar::OnMinimizeDocument()
{
    if (CMDIChildWnd* child = ActiveDocumentWindow()) child->ShowWindow(SW_MINIMIZE);
    // Hidden at once, without waiting for an update; OnDocUpdate shows them again when it finds a
    // maximised window.
    ShowCaptionButtons(FALSE);
}

void CMainMenuBar::OnRestoreDocument()
{
    if (CMDIChildWnd* child = ActiveDocumentWindow()) child->ShowWindow(SW_RESTORE);
    ShowCaptionButtons(FALSE);
}

void CMainMenuBar::OnCloseDocument()
{
    CMDIChildWnd* child = ActiveDocumentWindow();
    if (!child) return;
    CView* view = child->GetActiveView();
    CDemoDoc* doc = view ? DYNAMIC_DOWNCAST(CDemoDoc, view->GetDocument()) : nullptr;
    // An open effect panel closes alone; the document stays.
    if (doc && doc->m_nPanelId != 0) {
        doc->CloseEffectPanel();
        return;
    }
    // Goes through the window's own close handling, which can still refuse, where destroying it
    // directly could not.
    child->SendMessage(WM_CLOSE);
}
