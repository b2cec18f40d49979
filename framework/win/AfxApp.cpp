/*
 * Runs the application: start-up, the message loop with its idle work, the command line, document
 * opening, stored settings and message boxes. The CWinApp constructor records the object in one
 * shared pointer, which AfxGetApp and the other free functions read, so it must exist before
 * AfxWinMain is called. AfxWinMain initialises it and enters Run, which alternates OnIdle with
 * PumpMessage until WM_QUIT arrives. Documents are reached through the list of templates, which
 * the application owns. Settings go to the registry once SetRegistryKey has been given a key, and
 * to a profile file otherwise.
 */
#include "win/AfxApp.h"
#include "win/AfxDlgs.h"
#include "win/AfxModal.h"
#include "AfxTextWrap.h"

#include <ole2.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
// The pointer is a local static, so it is ready even when an application object that is itself a
// global is constructed before this file's own globals.
CWinApp*& TheApp() {
    static CWinApp* p = nullptr;
    return p;
}
}  // namespace

CWinApp* AfxGetApp() { return TheApp(); }

CWnd* AfxGetMainWnd() {
    CWinApp* p = TheApp();
    return p ? p->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandleW(nullptr); }
HINSTANCE AfxGetResourceHandle() { return ::GetModuleHandleW(nullptr); }

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType) {
    HINSTANCE h = AfxGetResourceHandle();
    // The handle is returned only if the resource exists in the module; null therefore means "not
    // found".
    return ::FindResourceW(h, lpszName, lpszType) ? h : nullptr;
}

LPCTSTR AfxGetAppName() {
    CWinApp* p = TheApp();
    // The result is never null, so callers can format it or use it as a caption without a check.
    return (p && p->m_pszAppName) ? p->m_pszAppName : L"";
}

namespace {

// The width the system's message box gives its text: 176 dialog units of
// its own font, where Wine keeps a line of Chinese and breaks a longer one
// anywhere (inside a name or a number too). The box widens only for a
// word longer than that, which a path can be; Windows' box is wider.
int MessageBoxTextWidth(HDC dc) {
    LOGFONTW face = {};
    face.lfHeight = -::MulDiv(8, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    face.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(face.lfFaceName, L"MS Shell Dlg", LF_FACESIZE);
    const HFONT font = ::CreateFontIndirectW(&face);
    const HGDIOBJ old = ::SelectObject(dc, font);
    // A dialog unit across is a quarter of the font's mean letter width.
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, kLetters, 52, &size);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    // The 52 letters' width is halved in two steps to round the mean: 312 pixels give 312 / 26 =
    // 12, then (12 + 1) / 2 = 6 for a letter, and 176 * 6 / 4 = 264 pixels for the text.
    return ::MulDiv(176, (size.cx / 26 + 1) / 2, 4);
}

}  // namespace

// Measures the text in the system's message font and breaks its long lines before the system's box
// gets it. A null owner selects the primary monitor, and null text or caption is shown as empty.
int AfxShowMessageBox(HWND hOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(hOwner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    // The font must stay selected in dc for as long as this is called, so the old one is put back
    // only after BreakLongLines returns.
    const auto width = [dc](const CString& s) {
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, s, s.GetLength(), &size);
        return int(size.cx);
    };
    // The smaller limit holds: a work area 1920 pixels across allows 960, but a text width of 264
    // wins. On a very narrow monitor half the work area takes over.
    const int most = std::min(int(monitor.rcWork.right - monitor.rcWork.left) / 2, MessageBoxTextWidth(dc));
    const CString text = BreakLongLines(lpszText ? lpszText : L"", most, width);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(font);
    return ::MessageBoxW(hOwner, text, lpszCaption ? lpszCaption : L"", nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
    // With an application object the call goes through its DoMessageBox, which supplies an owner
    // and the application's name as caption; without one the box has neither.
    if (CWinApp* pApp = AfxGetApp()) return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return AfxShowMessageBox(nullptr, lpszText, L"", nType);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
    const HWND hOwner = AfxGetSafeOwner(nullptr);
    // The scope lasts until the box has closed, since the return value is computed before the
    // local object is destroyed.
    CModalScope scope(hOwner);
    return AfxShowMessageBox(hOwner, lpszPrompt, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString s;
    s.LoadString(nIDPrompt);
    return AfxMessageBox(s, nType, nIDHelp);
}

void AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

BOOL AfxOleInit() {
    // S_FALSE, which OLE returns when the thread is already initialised, also passes SUCCEEDED, so
    // a second call still reports TRUE.
    HRESULT hr = ::OleInitialize(nullptr);
    return SUCCEEDED(hr);
}

void AfxEnableControlContainer() {}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    // InitInstance is not called if InitApplication fails. When either returns FALSE the loop is
    // never entered: a main window that was already created is destroyed, and ExitInstance gives
    // the process its result.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd) pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

// ------------------------------------------------------ CCommandLineInfo ---

void CCommandLineInfo::ParseParam(const wchar_t* pszParam, BOOL bFlag, BOOL bLast) {
    // Takes one argument at a time, with its switch character already removed. Switches are
    // compared whole and without regard to case, so "PT" matches "pt" and never "p"; an unknown
    // switch changes nothing.
    if (bFlag) {
        if (lstrcmpiW(pszParam, L"pt") == 0) m_nShellCommand = FilePrintTo;
        else if (lstrcmpiW(pszParam, L"p") == 0) m_nShellCommand = FilePrint;
        else if (lstrcmpiW(pszParam, L"Unregister") == 0 || lstrcmpiW(pszParam, L"Unregserver") == 0) m_nShellCommand = AppUnregister;
        else if (lstrcmpiW(pszParam, L"dde") == 0) m_nShellCommand = FileDDE;
        else if (lstrcmpiW(pszParam, L"Embedding") == 0) m_bRunEmbedded = TRUE;
        else if (lstrcmpiW(pszParam, L"Automation") == 0) m_bRunAutomated = TRUE;
    } else if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
    } else if (m_nShellCommand == FilePrintTo) {
        // After "pt" the plain arguments fill fixed places in order: in "/pt a.txt P D X" the file
        // is a.txt, the printer P, the driver D and the port X. Further ones are ignored, and
        // without "pt" so is everything after the file name.
        if (m_strPrinterName.IsEmpty()) m_strPrinterName = pszParam;
        else if (m_strDriverName.IsEmpty()) m_strDriverName = pszParam;
        else if (m_strPortName.IsEmpty()) m_strPortName = pszParam;
    }
    if (bLast) {
        // This waits for the last argument because a switch may follow the file name. Only a
        // command that is still FileNew turns into FileOpen, so "a.txt /p" stays a print command.
        if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
        m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
    }
}

// --------------------------------------------------------------- CWinApp ---

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName) m_strAppName = lpszAppName;
    // This points into m_strAppName's own buffer, so the string must not be changed without
    // setting the pointer again.
    m_pszAppName = m_strAppName.IsEmpty() ? nullptr : (LPCTSTR)m_strAppName;
    m_hInstance = ::GetModuleHandleW(nullptr);
    TheApp() = this;
}

CWinApp::~CWinApp() {
    // GetNext moves pos on before the template it returned is deleted, so the walk never depends
    // on a deleted object.
    for (POSITION pos = m_templateList.GetHeadPosition(); pos;) delete (CDocTemplate*)m_templateList.GetNext(pos);
    m_templateList.RemoveAll();
    // The pointer is cleared only if it still names this object; a later application object may
    // have replaced it.
    if (TheApp() == this) TheApp() = nullptr;
}

// The last message fetched is WM_QUIT when Run ends, and its wParam carries the code given to
// PostQuitMessage.
int CWinApp::ExitInstance() { return (int)m_msgCur.wParam; }

BOOL CWinApp::PumpMessage() {
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0)) return FALSE;
    // A message that PreTranslateMessage takes is not dispatched, yet the result stays TRUE: FALSE
    // is kept for WM_QUIT.
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

// Tells whether a message should start a new round of idle work. A mouse move that repeats the
// last one at the same point does not, nor do paint and caret timer messages, which would
// otherwise keep waking the idle work while nothing changes.
BOOL CWinApp::IsIdleMessage(MSG* pMsg) {
    static POINT lastPt = {-1, -1};
    static UINT lastMsg = 0;
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (pMsg->message == lastMsg && pMsg->pt.x == lastPt.x && pMsg->pt.y == lastPt.y) return FALSE;
        lastPt = pMsg->pt;
        lastMsg = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;  // WM_SYSTIMER (caret blink)
}

int CWinApp::Run() {
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // Peeking without removal leaves the message for PumpMessage. In a quiet spell OnIdle(0)
        // returns TRUE and OnIdle(1) returns FALSE, which ends the idle round; GetMessageW then
        // blocks until something arrives.
        while (bIdle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++)) bIdle = FALSE;
        }
        // The queue is drained before idle work runs again, so a burst of input costs one round of
        // updates and not one for each message.
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // The first step refreshes the command state of a visible main window and its descendants, and
    // asks for another call. The second step clears the temporary maps and ends the round.
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd && pMainWnd->m_hWnd && ::IsWindowVisible(pMainWnd->m_hWnd)) {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    if (lCount == 1) AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    CWnd* pMainWnd = m_pMainWnd;
    HWND hMain = pMainWnd ? pMainWnd->m_hWnd : nullptr;
    // The windows themselves get the first chance at the message; the code below is reached only
    // if none of them took it.
    if (CWnd::WalkPreTranslateTree(hMain, pMsg)) return TRUE;
    if (hMain && pMsg->hwnd) {
        HWND hTop = pMsg->hwnd;
        while ((::GetWindowLongPtrW(hTop, GWL_STYLE) & WS_CHILD) && ::GetParent(hTop)) hTop = ::GetParent(hTop);
        // The climb ends at the first window that is not a child. If that is not the main window,
        // as with a separate popup, the main window is offered the message as well.
        if (hTop != hMain) return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (!pTemplate) return;
    pTemplate->LoadTemplate();
    // From here on the list owns the template, and the application's destructor deletes it, so it
    // must come from new and not be deleted by the caller.
    m_templateList.AddTail(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    CString name(lpszFileName ? lpszFileName : L"");
    // A name may arrive quoted, as from a shell command: the leading quote goes first, then the
    // last one left. A name of nothing but quotes ends up empty and opens nothing.
    if (name.Left(1) == L"\"") name.Delete(0);
    int q = name.ReverseFind(L'"');
    if (q >= 0) name.Delete(q);
    if (name.IsEmpty()) return nullptr;
    CDocTemplate* pBest = nullptr;
    CDocTemplate::Confidence best = CDocTemplate::noAttempt;
    CDocument* pOpen = nullptr;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* t = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        CDocTemplate::Confidence c = t->MatchDocType(name, pMatch);
        // The comparison is strict, so of two equally confident templates the one added first
        // wins, and one that answers noAttempt is never chosen.
        if (c > best) {
            best = c;
            pBest = t;
            if (c == CDocTemplate::yesAlreadyOpen) pOpen = pMatch;
        }
        if (c == CDocTemplate::yesAlreadyOpen) break;
    }
    // A document that is already open is not loaded again: the frame of its first view is brought
    // forward and the same document is returned.
    if (pOpen) {
        POSITION pos = pOpen->GetFirstViewPosition();
        if (pos) {
            CView* v = pOpen->GetNextView(pos);
            CFrameWnd* f = v->GetParentFrame();
            if (f) f->ActivateFrame();
        }
        return pOpen;
    }
    return pBest ? pBest->OpenDocumentFile(name) : nullptr;
}

BOOL CWinApp::SaveAllModified() {
    // The first template that reports FALSE stops the walk, so those after it are not asked.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() const {
    int n = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* t = GetNextDocTemplate(pos);
        // GetNextDoc is called only to advance d; the document it returns is not needed for the
        // count.
        for (POSITION d = t->GetFirstDocPosition(); d; t->GetNextDoc(d)) ++n;
    }
    return n;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate*) {
    CFileDialog dlg(bOpenFileDialog, nullptr, fileName, lFlags, L"*.*|*.*||");
    // On cancel fileName keeps the value it came in with, which also served as the dialog's
    // starting name.
    if (dlg.DoModal() != IDOK) return FALSE;
    fileName = dlg.GetPathName();
    return TRUE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv) return;
    // Argument 0 is the program itself. With no further arguments ParseParam is never called and
    // rCmdInfo keeps its initial values.
    for (int i = 1; i < argc; ++i) {
        const wchar_t* p = argv[i];
        BOOL bFlag = (*p == L'-' || *p == L'/');
        // One switch character is dropped, so "/p" and "-p" both arrive as "p", while "--p"
        // arrives as "-p" and matches no switch.
        if (bFlag) ++p;
        rCmdInfo.ParseParam(p, bFlag, i == argc - 1);
    }
    ::LocalFree(argv);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The command is first routed as if chosen from a menu, so a handler in a message map can
        // take it; OnFileNew is the fallback when none does.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
        return TRUE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
    // A non-null pointer here is what switches the profile methods below from the profile file to
    // the registry. It points into m_strRegistryKey, so the two are set together.
    m_pszRegistryKey = m_strRegistryKey;
}

namespace {
// Opens Software\key\application\section under the current user. Writers pass create to have
// missing levels made; readers do not, so looking up a setting leaves no empty keys behind. The
// caller closes the handle, and null means failure.
HKEY OpenSectionKey(const CString& regKey, LPCTSTR app, LPCTSTR section, bool create) {
    CString path;
    path.Format(L"Software\\%s\\%s\\%s", (LPCTSTR)regKey, app, section);
    HKEY h = nullptr;
    LONG r = create ? ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &h, nullptr)
                    : ::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &h);
    return r == ERROR_SUCCESS ? h : nullptr;
}
}  // namespace

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    if (m_pszRegistryKey) {
        HKEY h = OpenSectionKey(m_strRegistryKey, AfxGetAppName(), lpszSection, false);
        if (!h) return (UINT)nDefault;
        DWORD value = 0, size = sizeof value, type = 0;
        LONG r = ::RegQueryValueExW(h, lpszEntry, nullptr, &type, (LPBYTE)&value, &size);
        ::RegCloseKey(h);
        // A value of another type, or one too large for a DWORD, yields the default.
        return (r == ERROR_SUCCESS && type == REG_DWORD) ? value : (UINT)nDefault;
    }
    return ::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    if (m_pszRegistryKey) {
        HKEY h = OpenSectionKey(m_strRegistryKey, AfxGetAppName(), lpszSection, true);
        if (!h) return FALSE;
        DWORD v = (DWORD)nValue;
        LONG r = ::RegSetValueExW(h, lpszEntry, 0, REG_DWORD, (const BYTE*)&v, sizeof v);
        ::RegCloseKey(h);
        return r == ERROR_SUCCESS;
    }
    CString s;
    // A profile file holds text only, so the number is stored in decimal, the form
    // GetPrivateProfileIntW reads back.
    s.Format(L"%d", nValue);
    return ::WritePrivateProfileStringW(lpszSection, lpszEntry, s, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    if (m_pszRegistryKey) {
        HKEY h = OpenSectionKey(m_strRegistryKey, AfxGetAppName(), lpszSection, false);
        if (!h) return CString(lpszDefault);
        DWORD type = 0, size = 0;
        CString out(lpszDefault);
        // The first query fetches only the type and the size in bytes; the second reads the text.
        // A size of 10 bytes gives a buffer of 10 / 2 + 1 = 6 characters. If either query fails or
        // the type is not REG_SZ, the default stands.
        if (::RegQueryValueExW(h, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
            CString v;
            wchar_t* p = v.GetBufferSetLength((int)(size / sizeof(wchar_t)) + 1);
            if (::RegQueryValueExW(h, lpszEntry, nullptr, &type, (LPBYTE)p, &size) == ERROR_SUCCESS) {
                v.ReleaseBuffer();
                out = v;
            }
        }
        ::RegCloseKey(h);
        return out;
    }
    wchar_t buf[4096] = {};
    ::GetPrivateProfileStringW(lpszSection, lpszEntry, lpszDefault ? lpszDefault : L"", buf, 4096, m_pszProfileName);
    // A value from the profile file is limited by the buffer to 4095 characters and its
    // terminator.
    return CString(buf);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    if (m_pszRegistryKey) {
        HKEY h = OpenSectionKey(m_strRegistryKey, AfxGetAppName(), lpszSection, true);
        if (!h) return FALSE;
        // A null value deletes the entry. Otherwise the stored size is in bytes and includes the
        // terminator: "ab" takes (2 + 1) * 2 = 6.
        LONG r = lpszValue ? ::RegSetValueExW(h, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                              (DWORD)((lstrlenW(lpszValue) + 1) * sizeof(wchar_t)))
                           : ::RegDeleteValueW(h, lpszEntry);
        ::RegCloseKey(h);
        return r == ERROR_SUCCESS;
    }
    return ::WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

void CWinApp::DoWaitCursor(int nCode) {
    ::SetCursor(::LoadCursorW(nullptr, nCode > 0 ? IDC_WAIT : IDC_ARROW));
}

void CWinApp::HideApplication() {
    if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->ShowWindow(SW_HIDE);
}

void CWinApp::OnFileNew() {
    POSITION pos = GetFirstDocTemplatePosition();
    if (!pos) return;
    // New documents come from the template that was added first, and the null name tells it that
    // there is no file to open.
    GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString name;
    if (!DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
    OpenDocumentFile(name);
}

void CWinApp::OnAppExit() {
    // Sending WM_CLOSE, rather than destroying the window, lets its own close handling run and
    // refuse.
    if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}
