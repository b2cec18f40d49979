/*
 * Creates the one CWinApp object MFC needs and builds the shared test helpers around it and the
 * program's global settings. A frame registers itself as that application's main window while it
 * is constructed, so code asking for the main window finds it, and its OnCmdMsg sorts routed
 * commands from update queries. A page only writes its calls to a log the test owns, which must
 * outlive the page. The folder guard swaps the global program folder and puts the old one back at
 * its end.
 */
#include "SidebarTestApp.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageCache.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>

namespace {

class CSidebarTestApp : public CWinApp {
public:
    CSidebarTestApp() : CWinApp(L"Tulvane") {}
    // Answers OK at once, so that a message box cannot stop an unattended test.
    int DoMessageBox(LPCTSTR, UINT, UINT) override { return IDOK; }
};

CSidebarTestApp g_app;

}  // namespace

namespace sidebartest {

CRecordingFrame::CRecordingFrame()
{
    Create(nullptr, L"sidebars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480));
    g_app.m_pMainWnd = this;
}

CRecordingFrame::~CRecordingFrame()
{
    // A frame made later may have taken the place already; its entry is left alone.
    if (g_app.m_pMainWnd == this) g_app.m_pMainWnd = nullptr;
    if (m_hWnd) DestroyWindow();
}

LRESULT CRecordingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && m_onMenuIdle) m_onMenuIdle();
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CRecordingFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == int(CN_UPDATE_COMMAND_UI)) {
        m_updateQueries.push_back(nID);
        return FALSE;
    }
    if (nCode != CN_COMMAND) return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // Every command has a handler here, so that no menu item is greyed.
    if (pHandlerInfo) return TRUE;
    // MFC passes pHandlerInfo when it only looks for a handler, so just the commands really run
    // get this far.
    m_commands.push_back(nID);
    return TRUE;
}

CLogPage::CLogPage(const wchar_t* name, std::vector<std::string>& log, CSize minSize)
    : CSideBarDlg(IDD_DLGBAR, nullptr), m_minSize(minSize), m_log(log)
{
    m_strName = name;
}

void CLogPage::Log(const char* call)
{
    std::string name;
    // Each wide character is cut to one char, so names must be plain ASCII to be readable in the
    // log.
    for (int i = 0; i < m_strName.GetLength(); ++i) name += char(m_strName[i]);
    m_log.push_back(name + ":" + call);
}

CRect CLogPage::Place(int left, int top, int right, int bottom)
{
    Log("Place");
    if (!m_hWnd) return CRect();
    // A minimum of (0, 1000) turns a bottom of 150 into 1000, while (0, 0) leaves the rectangle as
    // given.
    CRect r(left, top, std::max(right, left + int(m_minSize.cx)), std::max(bottom, top + int(m_minSize.cy)));
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    return r;
}

void CLogPage::OnDocUpdate(unsigned nCode, CDemoDoc*) { Log(("Update" + std::to_string(nCode)).c_str()); }
void CLogPage::OnShow() { Log("Show"); }
void CLogPage::Reset() { Log("Reset"); }

CString ProgramFolder()
{
    const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER");
    wchar_t full[MAX_PATH] = {};
    ::GetFullPathNameW(CString::FromUtf8(folder ? folder : "."), MAX_PATH, full, nullptr);
    return full;
}

CProgramFolderInUse::CProgramFolderInUse() : m_saved(g_strAppFolder)
{
    g_strAppFolder = ProgramFolder();
    g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
    g_messageText.SetSection(L"TULVANE");
}

CProgramFolderInUse::~CProgramFolderInUse()
{
    g_imageCache.Trim();
    g_strAppFolder = m_saved;
}

}  // namespace sidebartest
