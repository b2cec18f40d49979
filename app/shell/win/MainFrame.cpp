#include "MainFrame.h"

#include "SplashDlg.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocShell.h"
#include "res/resource.h"

#include <shellapi.h>

#include <algorithm>

namespace {

// Change codes of the bars.
const int kNoDocumentLeft = 0x1;
const int kDocumentClosing = 0x4;

const int kMinWidth = 800;
const int kMinHeight = 570;

}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CZTMainFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CZTMainFrame)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_DROPFILES()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND(ID_WINDOW_MAXIMIZE, OnMaximizeImageWindow)
    ON_COMMAND(ID_WINDOW_MINIMIZE_ALL, OnMinimizeAllImageWindows)
    ON_COMMAND(ID_WINDOW_RESTORE_ALL, OnRestoreAllImageWindows)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_MAXIMIZE, OnUpdateNeedsDocument)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_MINIMIZE_ALL, OnUpdateNeedsDocument)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_RESTORE_ALL, OnUpdateNeedsDocument)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(BOOL showSplash) : m_bShowSplash(showSplash) {}

CMainFrame::~CMainFrame()
{
    if (GetMainFrameLink() == this) SetMainFrameLink(nullptr);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_docs.clear();
    m_nImageAreaWidth = m_nImageAreaHeight = 0;
    if (CZTMainFrame::OnCreate(lpCreateStruct) == -1) return -1;
    SetMainFrameLink(this);
    CenterWindow();
    if (m_bShowSplash) {
        CSplashDlg splash;
        splash.DoModal();
    }
    ShowWindow(SW_SHOWMAXIMIZED);
    return 0;
}

void CMainFrame::OnDestroy()
{
    if (GetMainFrameLink() == this) SetMainFrameLink(nullptr);
    CZTMainFrame::OnDestroy();
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CZTMainFrame::OnCreateClient(lpcs, pContext)) return FALSE;
    m_wndLogo.SubclassWindow(m_hWndMDIClient);
    // Double clicks on the empty area open the File Open prompt.
    ::SetClassLongPtrW(m_hWndMDIClient, GCL_STYLE, ::GetClassLongPtrW(m_hWndMDIClient, GCL_STYLE) | CS_DBLCLKS);
    return TRUE;
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = kMinWidth;
    lpMMI->ptMinTrackSize.y = kMinHeight;
    CZTMainFrame::OnGetMinMaxInfo(lpMMI);
}

void CMainFrame::OnClose()
{
    const int answer = GetAppShell().MessageBox(g_messageText.GetText(L"MainFrame6"),
                                                MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
                                                g_messageText.GetText(L"MainFrame7"));
    if (answer == IDCANCEL) return;
    CZTMainFrame::OnClose();
}

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    const UINT count = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(hDropInfo, i, nullptr, 0);
        CString path;
        ::DragQueryFileW(hDropInfo, i, path.GetBufferSetLength(int(length)), length + 1);
        path.ReleaseBuffer();
        AfxGetApp()->OpenDocumentFile(path);
    }
    ::DragFinish(hDropInfo);
}

void CMainFrame::AddDocument(CDemoDoc* doc)
{
    if (!doc) return;
    m_docs.push_back(doc);
    // The logo gives way to the plain grey background.
    if (m_docs.size() == 1 && m_wndLogo.m_hWnd) m_wndLogo.Invalidate(TRUE);
}

void CMainFrame::RemoveDocument(CDemoDoc* doc)
{
    auto it = std::find(m_docs.begin(), m_docs.end(), doc);
    if (!doc || it == m_docs.end()) return;
    m_docs.erase(it);
    if (!m_docs.empty()) {
        BroadcastToBars(kDocumentClosing, doc);
        return;
    }
    BroadcastToBars(kNoDocumentLeft, nullptr);
    if (m_wndLogo.m_hWnd) m_wndLogo.Invalidate(TRUE);
}

void CMainFrame::BroadcastToBars(int, CDemoDoc*)
{
    // The bars' pages take the change codes; the frame has no bars yet.
}

void CMainFrame::BroadcastActiveDoc(int code)
{
    CDemoDoc* doc = m_docs.empty() ? nullptr : DYNAMIC_DOWNCAST(CDemoDoc, GetActiveDocument());
    BroadcastToBars(code, doc);
}

void CMainFrame::ShowPanel(int, int)
{
    // Kinds name bars and pages; the frame has none yet.
}

BOOL CMainFrame::IsFunctionBarVisible() { return FALSE; }

CPreviewZoom* CMainFrame::GetActivePanelZoom() { return nullptr; }

void CMainFrame::SetProgress(int)
{
    // Shown by the photo pool's page of the bottom bar, which is not there yet.
}

CSize CMainFrame::GetImageAreaSize()
{
    CRect client;
    GetClientRect(&client);
    m_nImageAreaWidth = client.Width() - 2 * ::GetSystemMetrics(SM_CXFRAME);
    m_nImageAreaHeight = client.Height() - 2 * ::GetSystemMetrics(SM_CYFRAME) - ::GetSystemMetrics(SM_CYMENU);
    return CSize(m_nImageAreaWidth, m_nImageAreaHeight);
}

std::vector<CWnd*> CMainFrame::ImageWindowsFromActive()
{
    std::vector<CWnd*> windows;
    CMDIChildWnd* active = MDIGetActive();
    for (HWND wnd = active ? active->m_hWnd : nullptr; wnd; wnd = ::GetWindow(wnd, GW_HWNDNEXT))
        windows.push_back(CWnd::FromHandle(wnd));
    return windows;
}

void CMainFrame::OnMaximizeImageWindow()
{
    if (CMDIChildWnd* active = MDIGetActive()) active->ShowWindow(SW_SHOWMAXIMIZED);
}

void CMainFrame::OnMinimizeAllImageWindows()
{
    CMDIChildWnd* active = MDIGetActive();
    for (CWnd* wnd : ImageWindowsFromActive())
        if (!wnd->IsIconic()) wnd->ShowWindow(SW_MINIMIZE);
    if (active) MDIActivate(active);
}

void CMainFrame::OnRestoreAllImageWindows()
{
    CMDIChildWnd* active = MDIGetActive();
    for (CWnd* wnd : ImageWindowsFromActive())
        if (wnd->IsIconic() || wnd->IsZoomed()) wnd->ShowWindow(SW_RESTORE);
    if (active) MDIActivate(active);
}

void CMainFrame::OnUpdateNeedsDocument(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_docs.empty()); }
