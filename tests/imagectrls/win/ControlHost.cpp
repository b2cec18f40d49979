/*
 * Supplies the application object, program folder and host window the control tests run against.
 * The global objects are set up before main, and the environment's SetUp points the controls at
 * the folder before the first test. A host window then carries a control, input helpers send
 * messages to that control, and what it reports back arrives in the host's WindowProc, which logs
 * it for the tests to read. Posted messages reach that log only once the queue is pumped, so the
 * helpers pump after creating or painting windows.
 */
#include "ControlHost.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class CImageCtrlsTestApp : public CWinApp {
public:
    CImageCtrlsTestApp() : CWinApp(L"Tulvane") {}
    // Answers at once, so a message box routed through here cannot hold up an unattended run.
    int DoMessageBox(LPCTSTR, UINT, UINT) override { return IDOK; }
};

CImageCtrlsTestApp g_app;

// The controls read their skin pictures and texts from the program folder
// this build wrote.
class ProgramFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Comes first because both text files' paths are built from it.
        g_strAppFolder = CString::FromUtf8(ctrltest::ProgramFolder().c_str());
        g_dialogText.SetFile(g_strAppFolder + L"\\FRAME.ini");
        g_dialogText.SetSection(L"HEAD");
        g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
        g_messageText.SetSection(L"TULVANE");
    }
};

// Initialising this constant registers the environment before main, as it must be before the tests
// run; googletest takes ownership and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ProgramFolderEnvironment);

}  // namespace

namespace ctrltest {

std::string ProgramFolder()
{
    const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER");
    // getenv gives null for an unset variable, from which no std::string may be built.
    return folder ? folder : ".";
}

CControlHost::CControlHost(int clientWidth, int clientHeight)
{
    // Grown by the caption and borders, the rectangle starts at negative coordinates, so only its
    // width and height are used below.
    CRect frame(0, 0, clientWidth, clientHeight);
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)), L"host",
             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 30, 30, frame.Width(), frame.Height(), nullptr,
             nullptr);
    testsupport::PumpPending();
}

// The delegated constructor has made the host window by the time the button needs it as parent.
CControlHost::CControlHost(int clientWidth, int clientHeight, const RECT& buttonRect)
    : CControlHost(clientWidth, clientHeight)
{
    ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, buttonRect.left, buttonRect.top,
                      buttonRect.right - buttonRect.left, buttonRect.bottom - buttonRect.top, m_hWnd,
                      (HMENU)(UINT_PTR)kControlId, ::GetModuleHandleW(nullptr), nullptr);
    testsupport::PumpPending();
}

CControlHost::~CControlHost()
{
    // Done here, while m_received still exists, because messages sent during destruction can pass
    // through WindowProc.
    if (m_hWnd) DestroyWindow();
}

// With a class name, the window is created first and then taken over, as with a template button;
// without one, the control creates its own. False means that creation or takeover failed.
bool CControlHost::Place(CWnd& control, const wchar_t* className, DWORD style, const RECT& rect, UINT id)
{
    if (className) {
        HWND child = ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                       rect.right - rect.left, rect.bottom - rect.top, m_hWnd, HMENU(UINT_PTR(id)),
                                       ::GetModuleHandleW(nullptr), nullptr);
        if (!child || !control.SubclassWindow(child)) return false;
    } else if (!control.Create(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW)), L"",
                               WS_CHILD | WS_VISIBLE | style, rect, this, id)) {
        return false;
    }
    control.UpdateWindow();
    testsupport::PumpPending();
    return true;
}

std::vector<Received> CControlHost::Messages(UINT message) const
{
    // The log is left as it is, so counts add up over a test's successive drags.
    std::vector<Received> found;
    for (const Received& r : m_received)
        if (r.message == message) found.push_back(r);
    return found;
}

std::vector<Received> CControlHost::TakePosted()
{
    // Posted messages are logged only when dispatched, so the pump precedes the scan.
    testsupport::PumpPending();
    std::vector<Received> posted;
    for (const Received& r : m_received)
        if (r.message >= WM_USER) posted.push_back(r);
    m_received.clear();
    return posted;
}

LRESULT CControlHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Registered window messages start at 0xC000 and are left out.
    if (message == WM_COMMAND || message == WM_HSCROLL || (message >= WM_USER && message < 0xC000))
        m_received.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

void Mouse(CWnd& wnd, UINT message, int x, int y, WPARAM keys)
{
    // The send returns after the handler does, so a press that opens a modal loop needs its moves
    // and release posted beforehand.
    if (message == WM_LBUTTONDOWN) keys |= MK_LBUTTON;
    ::SendMessageW(wnd.m_hWnd, message, keys, MAKELPARAM(x, y));
}

// A key-up carries bits 30 and 31, previously down and now released, beside the repeat count of 1.
void Key(CWnd& wnd, UINT key, bool down) { wnd.SendMessage(down ? WM_KEYDOWN : WM_KEYUP, key, down ? 1 : 0xC0000001); }

void Wheel(CWnd& wnd, int delta) { wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(10, 10)); }

void Tick(CWnd& wnd, UINT_PTR timer) { wnd.SendMessage(WM_TIMER, timer, 0); }

testsupport::Capture PaintAndCapture(HWND wnd)
{
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpPending();
    return testsupport::CaptureClient(wnd);
}

CDibImage CoordinatePicture(int w, int h, BYTE blue)
{
    CDibImage picture(DWORD(w), DWORD(h), 24);
    // Rows are stored bottom up, so the top row goes to h - 1. The casts wrap: x = 305 gives red
    // 49.
    for (int yTop = 0; yTop < h; ++yTop)
        for (int x = 0; x < w; ++x) picture.SetPixelColor(x, h - 1 - yTop, RGBQUAD{blue, BYTE(yTop), BYTE(x), 0});
    return picture;
}

CDibImage* NewGradient(int w, int h)
{
    CDibImage* picture = new CDibImage(w, h, 24);
    // Both sizes must be at least 2, as w - 1 and h - 1 are divisors; x = w - 1 then gives exactly
    // 255. The caller owns the picture.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const RGBQUAD c = {BYTE(x * 255 / (w - 1)), BYTE(y * 255 / (h - 1)), BYTE((x * 7 + y * 13) & 0xFF), 0};
            picture->SetPixelColor(x, y, c);
        }
    return picture;
}

bool SamePixels(const CDibImage& a, const CDibImage& b)
{
    // Sizes must agree before rows are compared, since a's width sets the byte count for both. Row
    // padding stays out: 5 pixels of 24 bits compare 15 bytes of a 16-byte row.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBpp() != b.GetBpp()) return false;
    for (DWORD y = 0; y < a.GetHeight(); y++)
        if (std::memcmp(a.GetBits(y), b.GetBits(y), size_t(a.GetWidth()) * a.GetBpp() / 8) != 0) return false;
    return true;
}

}  // namespace ctrltest
