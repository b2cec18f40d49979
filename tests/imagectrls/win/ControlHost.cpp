#include "ControlHost.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class CImageCtrlsTestApp : public CWinApp {
public:
    CImageCtrlsTestApp() : CWinApp(L"Tulvane") {}
    int DoMessageBox(LPCTSTR, UINT, UINT) override { return IDOK; }
};

CImageCtrlsTestApp g_app;

// The controls read their skin pictures and texts from the program folder
// this build wrote.
class ProgramFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_strAppFolder = CString::FromUtf8(ctrltest::ProgramFolder().c_str());
        g_dialogText.SetFile(g_strAppFolder + L"\\FRAME.ini");
        g_dialogText.SetSection(L"HEAD");
        g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
        g_messageText.SetSection(L"TULVANE");
    }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ProgramFolderEnvironment);

}  // namespace

namespace ctrltest {

std::string ProgramFolder()
{
    const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER");
    return folder ? folder : ".";
}

CControlHost::CControlHost(int clientWidth, int clientHeight, const RECT& buttonRect)
{
    CRect frame(0, 0, clientWidth, clientHeight);
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)), L"host",
             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 30, 30, frame.Width(), frame.Height(), nullptr,
             nullptr);
    ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, buttonRect.left, buttonRect.top,
                      buttonRect.right - buttonRect.left, buttonRect.bottom - buttonRect.top, m_hWnd,
                      (HMENU)(UINT_PTR)kControlId, ::GetModuleHandleW(nullptr), nullptr);
    testsupport::PumpPending();
}

CControlHost::~CControlHost()
{
    if (m_hWnd) DestroyWindow();
}

std::vector<CControlHost::Received> CControlHost::Messages(UINT message) const
{
    std::vector<Received> found;
    for (const Received& r : m_received)
        if (r.message == message) found.push_back(r);
    return found;
}

LRESULT CControlHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND || message == WM_HSCROLL || (message >= WM_USER && message < 0xC000))
        m_received.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

void SendMouse(HWND wnd, UINT message, int x, int y, WPARAM keys)
{
    ::SendMessageW(wnd, message, keys, MAKELPARAM(x, y));
}

testsupport::Capture PaintAndCapture(HWND wnd)
{
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpPending();
    return testsupport::CaptureClient(wnd);
}

CDibImage CoordinatePicture(int w, int h, BYTE blue)
{
    CDibImage picture(DWORD(w), DWORD(h), 24);
    for (int yTop = 0; yTop < h; ++yTop)
        for (int x = 0; x < w; ++x) picture.SetPixelColor(x, h - 1 - yTop, RGBQUAD{blue, BYTE(yTop), BYTE(x), 0});
    return picture;
}

}  // namespace ctrltest
