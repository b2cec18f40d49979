/*
 * Finds another process's windows by walking the live window tree, and reads and drives them
 * through messages and injected mouse input. No window handle is remembered between calls: a
 * search starts from a process id or a parent window, so the waits simply repeat a search inside
 * PumpUntil until it succeeds or the rounds run out. Texts are asked with SendBounded, while
 * closing and button presses are posted and not waited for. A pointer move counts once the
 * position read back agrees, and presses built by SinglePress share one record of the last press,
 * which spaces them apart.
 */
#include "ProgramWindows.h"

#include "win/TestWindow.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace e2e {

namespace {

const int kFirstPaneId = 0xE900;
// Bounds one send, not one call: TextOf sends twice and can take up to twice this.
const UINT kSendBoundMs = 5000;
const int kPointerStillRounds = 5;

void ForEachDescendant(HWND parent, const std::function<void(HWND)>& visit)
{
    // Reaches grandchildren and deeper without recursion. The callback's address can be passed
    // because the enumeration ends before this call returns.
    EnumChildWindows(
        parent,
        [](HWND wnd, LPARAM param) -> BOOL {
            (*reinterpret_cast<const std::function<void(HWND)>*>(param))(wnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
}

HWND FindDescendantIf(HWND parent, const std::function<bool(HWND)>& match)
{
    HWND found = nullptr;
    // The walk cannot be cut short, so `!found` keeps the first match and spares later windows the
    // test.
    ForEachDescendant(parent, [&](HWND wnd) {
        if (!found && match(wnd)) found = wnd;
    });
    return found;
}

bool IsControl(HWND wnd, int id, const wchar_t* className)
{
    return GetDlgCtrlID(wnd) == id && (!className || _wcsicmp(ClassOf(wnd).c_str(), className) == 0);
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId)
{
    std::vector<HWND> windows;
    // Goes down the Z order from the top, so FindDialog meets the upper of two boxes first.
    for (HWND wnd = GetTopWindow(nullptr); wnd; wnd = GetWindow(wnd, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(wnd, &owner);
        if (owner == processId && IsWindowVisible(wnd)) windows.push_back(wnd);
    }
    return windows;
}

HWND FindMainWindow(DWORD processId)
{
    // Told by its content: a window shown before its MDI client exists does not match yet, and
    // WaitForMainWindow goes on waiting.
    for (HWND wnd : TopLevelWindows(processId))
        if (FindMdiClient(wnd)) return wnd;
    return nullptr;
}

HWND FindDialog(DWORD processId)
{
    for (HWND wnd : TopLevelWindows(processId))
        if (ClassOf(wnd) == L"#32770") return wnd;
    return nullptr;
}

size_t PhotoCount(HWND mainWindow)
{
    HWND client = FindMdiClient(mainWindow);
    return client ? DocumentWindows(client).size() : 0;
}

HWND FindMdiClient(HWND mainWindow)
{
    return FindDescendantIf(mainWindow, [](HWND wnd) { return _wcsicmp(ClassOf(wnd).c_str(), L"MDIClient") == 0; });
}

std::vector<HWND> DocumentWindows(HWND mdiClient)
{
    std::vector<HWND> windows;
    for (HWND wnd = GetWindow(mdiClient, GW_CHILD); wnd; wnd = GetWindow(wnd, GW_HWNDNEXT))
        if (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_MDICHILD) windows.push_back(wnd);
    return windows;
}

HWND FindView(HWND documentWindow) { return FindDescendant(documentWindow, kFirstPaneId); }

HWND FindDescendant(HWND parent, int id, const wchar_t* className)
{
    return FindDescendantIf(parent, [=](HWND wnd) { return IsControl(wnd, id, className); });
}

HWND FindShownDescendant(HWND parent, int id, const wchar_t* className)
{
    return FindDescendantIf(parent, [=](HWND wnd) { return IsControl(wnd, id, className) && IsWindowVisible(wnd); });
}

namespace {

BOOL CALLBACK NotePaintPending(HWND child, LPARAM pending)
{
    // Sets the flag but never clears it, so a later child with nothing to paint does not hide an
    // earlier one.
    if (GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(pending) = true;
    return TRUE;
}

}  // namespace

bool PaintPending(HWND wnd)
{
    bool pending = GetUpdateRect(wnd, nullptr, FALSE) != FALSE;
    EnumChildWindows(wnd, NotePaintPending, reinterpret_cast<LPARAM>(&pending));
    return pending;
}

std::wstring ClassOf(HWND wnd)
{
    wchar_t name[256] = {0};
    GetClassNameW(wnd, name, 256);
    return name;
}

LRESULT SendBounded(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(wnd, msg, wp, lp, SMTO_ABORTIFHUNG, kSendBoundMs, &result) ? LRESULT(result) : -1;
}

std::wstring TextOf(HWND wnd)
{
    const LRESULT length = SendBounded(wnd, WM_GETTEXTLENGTH);
    if (length <= 0) return L"";
    std::wstring text(size_t(length) + 1, L'\0');
    // The system carries this buffer across processes. For a text of 5 characters the size passed
    // is 6, with the terminator, and the answer 5, so the resize drops the terminator.
    const LRESULT copied = SendBounded(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(copied > 0 ? size_t(copied) : 0);
    return text;
}

bool SetTextOf(HWND wnd, const std::wstring& text)
{
    // Compared with TRUE itself, as SendBounded's -1 for no answer would pass a plain truth test.
    return SendBounded(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) == TRUE;
}

std::wstring DescribeControls(HWND parent)
{
    std::wstring lines;
    ForEachDescendant(parent, [&](HWND wnd) {
        lines += std::to_wstring(GetDlgCtrlID(wnd)) + L" " + ClassOf(wnd) + L" \"" + TextOf(wnd) + L"\"" +
                 (IsWindowVisible(wnd) ? L"\n" : L" (hidden)\n");
    });
    return lines;
}

std::wstring DescribeTopLevelWindows(DWORD processId)
{
    std::wstring lines;
    for (HWND wnd : TopLevelWindows(processId)) lines += ClassOf(wnd) + L" \"" + TextOf(wnd) + L"\"\n";
    return lines;
}

HWND WaitForMainWindow(DWORD processId, int rounds)
{
    HWND main = nullptr;
    testsupport::PumpUntil([&] { return (main = FindMainWindow(processId)) != nullptr; }, rounds);
    return main;
}

HWND WaitForDialog(DWORD processId, int rounds)
{
    HWND dialog = nullptr;
    testsupport::PumpUntil([&] { return (dialog = FindDialog(processId)) != nullptr; }, rounds);
    return dialog;
}

std::vector<HWND> WaitForDocuments(HWND mainWindow, size_t count, int rounds)
{
    std::vector<HWND> documents;
    const bool found = testsupport::PumpUntil(
        [&] {
            HWND client = FindMdiClient(mainWindow);
            documents = client ? DocumentWindows(client) : std::vector<HWND>();
            // More windows than asked fail as well as fewer.
            if (documents.size() != count) return false;
            for (HWND document : documents)
                if (!FindView(document)) return false;
            return true;
        },
        rounds);
    // After a timeout `documents` still holds the last round's windows, so the partial set is
    // dropped here.
    return found ? documents : std::vector<HWND>();
}

HWND AskToClose(HWND mainWindow, DWORD processId, int rounds)
{
    // No dialog may be open beforehand: the wait would take it for the confirmation.
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    return WaitForDialog(processId, rounds);
}

HWND ShownPanel(HWND view)
{
    // A panel another replaced may linger hidden until its end is handled,
    // before or after the new one among the view's children.
    for (HWND panel = FindWindowExW(view, nullptr, L"#32770", nullptr); panel;
         panel = FindWindowExW(view, panel, L"#32770", nullptr))
        if (IsWindowVisible(panel)) return panel;
    return nullptr;
}

void PressButton(HWND dialog, int id)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

INPUT MouseInput(POINT at, DWORD flags)
{
    // Absolute positions run from 0 to 65535 across the screen.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Rounded up so that the system's way back to pixels, rounding down, gives the same pixel. On
    // a screen 1920 wide, x = 100 gives 3414, which is pixel 100 again; rounding down would give
    // 3413, pixel 99. The product is 64-bit because a 32-bit one overflows from x = 32768.
    input.mi.dx = LONG((at.x * 65536LL + w - 1) / w);
    input.mi.dy = LONG((at.y * 65536LL + h - 1) / h);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return input;
}

namespace {

// Where and when the left button was last pressed.
struct LastPress {
    bool made = false;
    POINT at = {};
    DWORD time = 0;
};
LastPress g_lastPress;

}  // namespace

INPUT SinglePress(POINT at)
{
    if (g_lastPress.made) {
        // The double-click rectangle is centred on the first press, so half its size counts on
        // either side.
        const bool nearby = std::abs(at.x - g_lastPress.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                          std::abs(at.y - g_lastPress.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        const DWORD since = GetTickCount() - g_lastPress.time, span = GetDoubleClickTime() + 50;
        // With a double-click time of 500 ms and a press 200 ms ago, span is 550 and the wait 350.
        // The test also keeps the unsigned difference from wrapping into a huge wait.
        if (nearby && since < span) Sleep(span - since);
    }
    // Recorded when the press is built, not when it is sent, so the caller should send it at once.
    g_lastPress = {true, at, GetTickCount()};
    return MouseInput(at, MOUSEEVENTF_LEFTDOWN);
}

bool KeepPointerAt(POINT to, int rounds, const std::function<void(POINT)>& move)
{
    // Wine moves the display's pointer only when a move changes its own,
    // and reads the display's back once its own has been still for a tenth
    // of a second. A move the display refused (another program held the
    // pointer for a moment) leaves the two apart, and the same point sent
    // again changes nothing: the reads would turn between the point and
    // where the display stayed for good. Each move therefore goes by a
    // neighbouring point, so that the display is asked again.
    const POINT aside = {to.x > 0 ? to.x - 1 : to.x + 1, to.y};
    const auto moveThere = [&] {
        move(aside);
        move(to);
    };
    moveThere();
    int still = 0;
    POINT at = {};
    const bool kept = testsupport::PumpUntil(
        [&] {
            GetCursorPos(&at);
            // One reading at the target is not enough: a reading elsewhere sets the count back to
            // zero and moves the pointer again.
            if (at.x == to.x && at.y == to.y) return ++still >= kPointerStillRounds;
            still = 0;
            moveThere();
            return false;
        },
        rounds);
    if (!kept) {
        // What held the pointer back: a clip, where it was put back to, or
        // a program in a menu or a move that holds the display's pointer.
        RECT clip = {};
        GetClipCursor(&clip);
        HWND under = WindowFromPoint(to);
        wchar_t className[64] = L"";
        if (under) GetClassNameW(under, className, 64);
        GUITHREADINFO front = {};
        front.cbSize = sizeof(front);
        GetGUIThreadInfo(0, &front);
        fprintf(stderr,
                "pointer: asked for (%ld, %ld), rests at (%ld, %ld); clip (%ld, %ld, %ld, %ld); under the point: %ls, "
                "id %d; foreground thread flags 0x%lx, capture %p\n",
                to.x, to.y, at.x, at.y, clip.left, clip.top, clip.right, clip.bottom, className,
                under ? GetDlgCtrlID(under) : 0, front.flags, static_cast<void*>(front.hwndCapture));
    }
    return kept;
}

bool MovePointer(POINT to, int rounds)
{
    return KeepPointerAt(to, rounds, [](POINT p) { SetCursorPos(p.x, p.y); });
}

void ClickAt(POINT at)
{
    // Braces evaluate in order, so a wait in SinglePress is over before the release is built. One
    // SendInput call for both keeps other input from coming between them.
    INPUT inputs[2] = {SinglePress(at), MouseInput(at, MOUSEEVENTF_LEFTUP)};
    SendInput(2, inputs, sizeof(INPUT));
}

}  // namespace e2e
