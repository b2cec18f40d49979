// The one application object of the framework's window tests, and a message
// pump that goes through the application's pre-translation and idle time as
// CWinApp::Run does, but bounded so that a test never hangs.
#pragma once

#include "win/AfxWin.h"

#include <functional>
#include <string>
#include <vector>

class CFrameworkTestApp : public CWinApp {
public:
    CFrameworkTestApp() : CWinApp(L"Tulvane") {}

    std::vector<std::wstring> m_log;  // routing visits, in order
    int m_appCommands = 0;

    int m_idleCalls = 0;
    int m_quitOnIdle = -1;  // >= 0: the next idle time posts WM_QUIT with this code

    BOOL OnIdle(LONG lCount) override {
        ++m_idleCalls;
        if (m_quitOnIdle >= 0) {
            ::PostQuitMessage(m_quitOnIdle);
            m_quitOnIdle = -1;
        }
        return CWinApp::OnIdle(lCount);
    }

    // Message boxes are recorded and answered IDOK: a test never waits on one.
    std::vector<std::wstring> m_messageBoxes;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override {
        m_messageBoxes.push_back(lpszPrompt);
        return IDOK;
    }

    afx_msg void OnAppOnly() { ++m_appCommands; }
    afx_msg void OnUpdateRouteProbe(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

CFrameworkTestApp& TestApp();

// Pumps messages (with PreTranslateMessage and one idle pass per round)
// until pred() holds or maxRounds rounds have gone; returns pred().
bool PumpApp(const std::function<bool()>& pred, int maxRounds = 300);

// Makes wnd a visible top-level popup window of a framework class at rect
// (screen coordinates), for tests that need a plain window to hold things.
BOOL CreateTestPopup(CWnd& wnd, const CRect& rect, DWORD dwExStyle = 0);

// Command ids used by the tests.
enum : UINT {
    ID_TEST_FLIP = 32800,     // handled by the document, enabled by its flag
    ID_TEST_NOHANDLER = 32801,
    ID_TEST_CHECKED = 32802,  // checked by the view's update handler
    ID_TEST_TEXT = 32803,     // text set by the main frame's update handler
    ID_TEST_ROUTE = 32804,    // update handlers everywhere, each continues routing
    ID_TEST_APPONLY = 32805,  // handled only by the application
    ID_TEST_FRAMEONLY = 32806,
    ID_TEST_RANGE_FIRST = 32810,
    ID_TEST_RANGE_LAST = 32819,
};
