/*
 * Supplies the one application object and the bounded pump that the window tests share. Each round
 * of the pump drains the queue through the application's pre-translation, runs idle time and only
 * then tests the caller's condition, so whatever idle work updates is current when it is read. The
 * object is a function static, so its log and counters carry over from one user to the next.
 */
#include "FrameworkTestApp.h"

#include "win/TestWindow.h"

BEGIN_MESSAGE_MAP(CFrameworkTestApp, CWinApp)
    ON_COMMAND(ID_TEST_APPONLY, OnAppOnly)
    ON_UPDATE_COMMAND_UI(ID_TEST_ROUTE, OnUpdateRouteProbe)
END_MESSAGE_MAP()

void CFrameworkTestApp::OnUpdateRouteProbe(CCmdUI* pCmdUI) {
    m_log.push_back(L"app");
    pCmdUI->ContinueRouting();
}

CFrameworkTestApp& TestApp() {
    static CFrameworkTestApp app;
    return app;
}

bool PumpApp(const std::function<bool()>& pred, int maxRounds) {
    CWinApp& app = TestApp();
    const testsupport::Dispatcher dispatch = [&app](MSG& msg) {
        if (msg.message == WM_QUIT) return;  // a main frame that closed
        if (!app.PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    };
    for (int round = 0; round < maxRounds; ++round) {
        testsupport::PumpPending(dispatch);
        app.OnIdle(0);
        app.OnIdle(1);
        if (pred()) return true;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);  // yield to the X server
    }
    // With the default of 300 rounds the waits of up to 10 ms add up to about 3 seconds.
    return pred();
}

BOOL CreateTestPopup(CWnd& wnd, const CRect& rect, DWORD dwExStyle) {
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    return wnd.CreateEx(dwExStyle, cls, L"test", WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.Width(), rect.Height(),
                        nullptr, nullptr);
}
