#include "ControlLooks.h"


namespace testsupport {

namespace {

std::wstring ClassOf(HWND wnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(wnd, name, 63);
    return name;
}

std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size > 0 ? size : 0), '\0');
    if (size > 0) ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

std::string Describe(HWND control)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(control, text, 63);
    return Utf8(ClassOf(control)) + " " + std::to_string(::GetDlgCtrlID(control)) + " \"" + Utf8(text) + "\"";
}

// A visible control and where it shows, in the window's client coordinates
// (its frame included), within the window.
struct Control {
    HWND wnd;
    RECT shown;
};

std::vector<Control> VisibleControls(HWND window)
{
    struct Walk {
        HWND window;
        std::vector<Control> controls;
    } walk{window, {}};
    ::EnumChildWindows(
        window,
        [](HWND wnd, LPARAM param) -> BOOL {
            Walk& w = *reinterpret_cast<Walk*>(param);
            if (!::IsWindowVisible(wnd)) return TRUE;
            RECT shown = {}, client = {};
            ::GetWindowRect(wnd, &shown);
            ::MapWindowPoints(nullptr, w.window, reinterpret_cast<POINT*>(&shown), 2);
            ::GetClientRect(w.window, &client);
            if (::IntersectRect(&shown, &shown, &client)) w.controls.push_back({wnd, shown});
            return TRUE;
        },
        LPARAM(&walk));
    return walk.controls;
}

// The pixels of `r` that differ, those of `left` out.
int Differing(const Capture& a, const Capture& b, const RECT& r, const RECT& left)
{
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const POINT at = {x, y};
            count += a.At(x, y) != b.At(x, y) && !::PtInRect(&left, at);
        }
    return count;
}

// Where the window holding the thread's caret stands, in the window's
// client coordinates: the caret blinks by itself.
RECT CaretIn(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &info) || !info.hwndCaret) return RECT{};
    RECT holder = {};
    ::GetWindowRect(info.hwndCaret, &holder);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&holder), 2);
    return holder;
}

bool OneColour(const Capture& shot, const RECT& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (shot.At(x, y) != shot.At(r.left, r.top)) return false;
    return true;
}

// Controls whose look is always a face with a text, a value or arrows.
bool ShowsAFace(HWND control)
{
    const std::wstring name = ClassOf(control);
    if (name == L"ComboBox" || name == L"Edit" || name == L"msctls_updown32" || name == L"ListBox") return true;
    if (name != L"Button") return false;
    const LONG_PTR type = ::GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

}  // namespace

void PointerAway()
{
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

Capture ScreenOfClient(HWND wnd)
{
    RECT rc = {};
    ::GetClientRect(wnd, &rc);
    ::MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    // Wine keeps what a window draws in memory and hands it to the display
    // when the thread next waits, at the latest 50 ms later: a wait of no
    // time hands it over now, without handling a message.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    HDC screen = ::GetDC(nullptr);
    Capture shot = CaptureDC(screen, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    ::ReleaseDC(nullptr, screen);
    return shot;
}

std::vector<std::string> UndrawnControls(HWND window, const std::string& name, bool skinned)
{
    const Capture opened = ScreenOfClient(window);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpPending();
    const Capture painted = ScreenOfClient(window);
    const RECT caret = CaretIn(window);
    std::vector<std::string> undrawn;
    if (opened.width != painted.width || opened.height != painted.height) {
        undrawn.push_back(name + ": the window changed its size");
        return undrawn;
    }
    for (const Control& c : VisibleControls(window)) {
        const int off = Differing(opened, painted, c.shown, caret);
        const int all = (c.shown.right - c.shown.left) * (c.shown.bottom - c.shown.top);
        if (off)
            undrawn.push_back(name + ": " + Describe(c.wnd) + " showed " + std::to_string(off) + " of its " +
                              std::to_string(all) + " pixels otherwise than it paints them");
        else if (skinned && ShowsAFace(c.wnd) && OneColour(painted, c.shown))
            undrawn.push_back(name + ": " + Describe(c.wnd) + " is one colour");
    }
    if (!undrawn.empty()) {
        opened.SaveBmp(name + "_opened.bmp");
        painted.SaveBmp(name + "_painted.bmp");
    }
    return undrawn;
}

}  // namespace testsupport
