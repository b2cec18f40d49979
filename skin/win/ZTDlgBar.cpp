/*
 * Fills a docking bar with one panel host and keeps the bar's sizes. The constructor makes the
 * host object through the registered factory, Create gives it a window and a scroll skin, and
 * OnSize stretches both over the bar. m_sizes answers the docking layout, and its default size is
 * copied to m_sizeDefault after a change. Without a host the panel calls do nothing.
 */
#include "ZTDlgBar.h"

#include "SkinScrollWnd.h"

IMPLEMENT_DYNAMIC(CZTDlgBar, CDialogBar)

BEGIN_MESSAGE_MAP(CZTDlgBar, CDialogBar)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

DockPanelHostFactory g_hostFactory = nullptr;
// Clears bit 23 of the bar's ID: 0x00800001 becomes 0x00000001.
constexpr UINT kIdMask = 0xFF7FFFFF;

}  // namespace

// Set this before constructing a bar: the host is made in the constructor, so a later factory does
// not reach existing bars.
void SetDockPanelHostFactory(DockPanelHostFactory factory) { g_hostFactory = factory; }

std::unique_ptr<IDockPanelHost> MakeDockPanelHost() { return g_hostFactory ? g_hostFactory() : nullptr; }

CZTDlgBar::CZTDlgBar() : m_host(MakeDockPanelHost()) {}

CZTDlgBar::~CZTDlgBar()
{
    // The skin comes off first, so that the host has its own procedure back
    // before it goes; the bitmap goes after the skin that draws from it.
    if (HostHandle()) UnskinWndScroll(m_host->GetHostWnd());
    m_host.reset();
    m_scrollBitmap.DeleteObject();
}

HWND CZTDlgBar::HostHandle()
{
    CWnd* wnd = m_host ? m_host->GetHostWnd() : nullptr;
    return wnd && ::IsWindow(wnd->m_hWnd) ? wnd->m_hWnd : nullptr;
}

CSkinScrollWnd* CZTDlgBar::GetScrollSkin() { return CSkinScrollWnd::FromTarget(HostHandle()); }

BOOL CZTDlgBar::Create(LPCTSTR, CWnd* parent, int width, int height, int, BOOL keep, UINT id, DWORD style)
{
    BOOL created = CDialogBar::Create(parent, kTemplate, style | CBRS_SIZE_DYNAMIC, id & kIdMask);
    if (!created) return FALSE;
    m_sizes.Reset(CSize(width, height), keep != FALSE);
    m_sizeDefault = m_sizes.defaultSize;

    // A missing host does not fail Create: the bar itself exists and stays empty.
    if (!m_host || !m_host->CreateHost(this)) return created;
    CWnd* host = m_host->GetHostWnd();
    if (!HostHandle()) return created;
    host->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (m_scrollBitmap.LoadBitmap(kScrollSkinBitmap)) {
        // No pointer is kept here; GetScrollSkin finds the skin again from the host's window.
        auto* skin = new CSkinScrollWnd;
        skin->SkinWndScroll(host, m_scrollBitmap);  // on failure it has ended itself
    }
    return created;
}

CSize CZTDlgBar::CalcDynamicLayout(int nLength, DWORD nMode) { return m_sizes.Layout(nLength, nMode); }

void CZTDlgBar::SetBarSize(int size)
{
    CWnd* dockBar = m_hWnd ? GetParent() : nullptr;
    // The parent's control ID tells which side the bar is on; 0 is passed while the bar has no
    // window.
    if (!m_sizes.SetAlongSide(size, dockBar ? (UINT)dockBar->GetDlgCtrlID() : 0)) return;
    m_sizeDefault = m_sizes.defaultSize;
    if (m_pDockSite) m_pDockSite->DelayRecalcLayout(TRUE);
}

void CZTDlgBar::AddPanel(const CString& name, CWnd* page)
{
    if (m_host) m_host->AddPanel(name, page);
}

CWnd* CZTDlgBar::GetActivePanel() { return m_host ? m_host->GetActivePanel() : nullptr; }

void CZTDlgBar::ShowPanel(const CString& name, int command)
{
    if (m_host) m_host->ShowPanel(name, command);
}

void CZTDlgBar::NotifyPanels(int code, void* data)
{
    if (m_host) m_host->Broadcast(code, data);
}

void CZTDlgBar::OnSize(UINT nType, int cx, int cy)
{
    if (!m_hWnd) return;
    CDialogBar::OnSize(nType, cx, cy);
    HWND host = HostHandle();
    // Sizes that arrive before the host has a window leave m_sizes alone; Create sets it
    // afterwards.
    if (!host) return;
    m_sizes.Reset(CSize(cx, cy), m_sizes.keepLength);
    m_sizeDefault = m_sizes.defaultSize;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    if (CSkinScrollWnd* skin = GetScrollSkin()) skin->SetWindowPos(nullptr, 0, 0, cx, cy, flags);
    ::SetWindowPos(host, nullptr, 0, 0, cx, cy, flags);
}

BOOL CZTDlgBar::OnEraseBkgnd(CDC*) { return TRUE; }
