#include "TestWindow.h"

#include "Waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace testsupport {

namespace {

const wchar_t kClassName[] = L"TulvaneTestWindow";

void RegisterTestClass(WNDPROC proc)
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    registered = RegisterClassExW(&wc) != 0;
}

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

bool Capture::SaveBmp(const std::string& path) const
{
    const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * uint32_t(height);
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    PutLE(out, 54 + imageBytes, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, uint32_t(width), 4);
    PutLE(out, uint32_t(height), 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, imageBytes, 4);
    PutLE(out, 3780, 4);
    PutLE(out, 3780, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            PutLE(out, At(x, y), 3);
        for (uint32_t pad = uint32_t(width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

namespace {

// A message-only window behind which PumpPending posts its marker: once the
// marker is dispatched (by the pump, or by a modal loop a message entered),
// every message posted before it has been.
const wchar_t kMarkerClass[] = L"TulvaneTestPumpMarker";
const UINT kMarker = WM_APP + 0x3F00;
// Sent, posted, input and paint messages: everything but timer ticks.
const UINT kAllButTimers = PM_QS_SENDMESSAGE | PM_QS_INPUT | PM_QS_PAINT | ((QS_POSTMESSAGE | QS_HOTKEY) << 16);
const UINT kInputAndPaint = PM_QS_SENDMESSAGE | PM_QS_INPUT | PM_QS_PAINT;
// A pump ends after this long with the rest of its work left for the next.
const ULONGLONG kPumpBoundMs = 5000;
// A window that had one message this many times in a pump that ran out of
// time, or one posted anew in each generation, and kept the pumps busy so
// for this long, keeps itself busy: a slow machine alone does not.
const int kBusyCount = 100;
const ULONGLONG kBusyMs = 2 * kPumpBoundMs;
const size_t kTimerBound = 64;
// WM_SYSTIMER, which the headers do not name.
const UINT kSystemTimer = 0x0118;
// Notices posted while handling posted messages (a pop-up's release posted to
// its button, which posts its own notice to its parent) are handled as a
// next generation, up to this many: a window that posts to itself on every
// message does not hold the pump.
const int kGenerations = 8;
const DWORD kRoundMs = 10;
// A wait of n rounds ends after n times this, and the slack, at most.
const ULONGLONG kLongestRoundMs = 40, kWaitSlackMs = 5000;

struct Marker {
    HWND wnd = nullptr;
    WPARAM posted = 0, seen = 0;
};
thread_local Marker t_marker;

LRESULT CALLBACK MarkerProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != kMarker) return DefWindowProcW(wnd, msg, wp, lp);
    t_marker.seen = wp;
    return 0;
}

HWND MarkerWindow()
{
    if (t_marker.wnd && IsWindow(t_marker.wnd)) return t_marker.wnd;
    static const bool registered = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = MarkerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kMarkerClass;
        return RegisterClassExW(&wc) != 0;
    }();
    t_marker.wnd = registered ? CreateWindowExW(0, kMarkerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                                GetModuleHandleW(nullptr), nullptr)
                              : nullptr;
    return t_marker.wnd;
}

void Dispatch(MSG& msg)
{
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// The name of a message for a failure: the system's own by name where a
// busy window is likely to repeat them, else its number.
std::string MessageName(UINT message)
{
    switch (message) {
    case WM_PAINT: return "WM_PAINT";
    case WM_NCPAINT: return "WM_NCPAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_TIMER: return "WM_TIMER";
    case WM_SIZE: return "WM_SIZE";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_NOTIFY: return "WM_NOTIFY";
    }
    char text[32];
    if (message >= WM_APP) std::snprintf(text, sizeof text, "WM_APP+0x%X", message - WM_APP);
    else if (message >= WM_USER) std::snprintf(text, sizeof text, "WM_USER+0x%X", message - WM_USER);
    else std::snprintf(text, sizeof text, "message 0x%04X", message);
    return text;
}

// "a CLASS window "TEXT" (id N)", or that it is gone.
std::string WindowName(HWND wnd)
{
    if (!wnd) return "the thread (no window)";
    if (!IsWindow(wnd)) return "a window now destroyed";
    wchar_t className[64] = L"?", text[64] = L"";
    GetClassNameW(wnd, className, 64);
    GetWindowTextW(wnd, text, 64);
    char name[256];
    std::snprintf(name, sizeof name, "a %ls window \"%ls\" (id %d)", className, text, GetDlgCtrlID(wnd));
    return name;
}

// The message that came most often to one window in one pump.
struct Arrival {
    HWND wnd = nullptr;
    UINT message = 0;
    int count = 0;
    // The generations of posted messages, in a row up to the last, in which
    // it came.
    int generations = 0, lastGeneration = -1;
};

// The window that kept the pumps busy from a time on: the same message to
// it was still coming when each pump since then ended unfinished.
struct Busy {
    HWND wnd = nullptr;
    UINT message = 0;
    ULONGLONG since = 0;
    const ::testing::TestInfo* test = nullptr;
    bool failed = false;
};
thread_local Busy t_busy;

// What one pump dispatches; a window that keeps itself busy (invalidates
// or posts to itself as it handles its messages, so that the pumps never
// end with its messages handled) fails the test, named with its message.
class PumpLog {
public:
    explicit PumpLog(const Dispatcher& dispatch)
        : m_dispatch(dispatch), m_start(GetTickCount64()), m_deadline(m_start + kPumpBoundMs)
    {
    }

    // Dispatches the message; false once the pump's time is up.
    bool Dispatch(MSG& msg, int generation)
    {
        Arrival& arrival = Find(msg.hwnd, msg.message);
        m_dispatch(msg);
        ++arrival.count;
        if (arrival.lastGeneration != generation)
            arrival.generations = arrival.lastGeneration == generation - 1 ? arrival.generations + 1 : 1;
        arrival.lastGeneration = generation;
        if (GetTickCount64() < m_deadline) return true;
        // A few slow messages on a busy machine are not a busy window.
        const auto busiest = std::max_element(m_arrivals.begin(), m_arrivals.end(),
                                              [](const Arrival& a, const Arrival& b) { return a.count < b.count; });
        Unfinished(busiest->count >= kBusyCount ? &*busiest : nullptr);
        return false;
    }
    // The pump ends with every generation of posted messages handled but
    // posted messages still queued: a message that came in every one of
    // them is posted anew as it is handled.
    void PostsLeft(int generations)
    {
        const Arrival* again = nullptr;
        for (const Arrival& arrival : m_arrivals)
            if (arrival.generations == generations && arrival.lastGeneration == generations - 1) again = &arrival;
        Unfinished(again);
    }
    // The pump has handled everything that was not a timer.
    void Finished() { t_busy = Busy(); }

private:
    Arrival& Find(HWND wnd, UINT message)
    {
        for (Arrival& arrival : m_arrivals)
            if (arrival.wnd == wnd && arrival.message == message) return arrival;
        m_arrivals.emplace_back();
        m_arrivals.back().wnd = wnd;
        m_arrivals.back().message = message;
        return m_arrivals.back();
    }

    // A pump left work behind, `busiest` the message that kept it busy if
    // one did: once the same one has done so for the pump's bound, the
    // test fails, once.
    void Unfinished(const Arrival* busiest)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!busiest) {
            t_busy = Busy();
            return;
        }
        if (t_busy.wnd != busiest->wnd || t_busy.message != busiest->message || t_busy.test != test)
            t_busy = Busy{busiest->wnd, busiest->message, m_start, test, false};
        const ULONGLONG busyMs = GetTickCount64() - t_busy.since;
        if (t_busy.failed || busyMs < kBusyMs) return;
        t_busy.failed = true;
        ADD_FAILURE() << WindowName(t_busy.wnd) << " keeps itself busy: " << MessageName(t_busy.message)
                      << " to it kept coming for " << busyMs / 1000.0 << " s of pumping (" << busiest->count
                      << " in the last pump), as it invalidates or posts to itself while it handles them";
    }

    const Dispatcher& m_dispatch;
    const ULONGLONG m_start, m_deadline;
    std::vector<Arrival> m_arrivals;
};

}  // namespace

void PumpPending() { PumpPending(Dispatch); }

void PumpPending(const Dispatcher& dispatch)
{
    PumpLog log(dispatch);
    MSG msg;
    int generation = 0;
    for (; generation < kGenerations; ++generation) {
        // The posted messages, up to the marker behind them; input and paints
        // come after posted messages in the queue's order, timers after all.
        HWND marker = MarkerWindow();
        const WPARAM token = ++t_marker.posted;
        if (marker && PostMessageW(marker, kMarker, token, 0)) {
            while (t_marker.seen < token && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | kAllButTimers))
                if (!log.Dispatch(msg, generation)) return;
        }
        // A quit comes out only once no posted message is left.
        if (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) dispatch(msg);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | kInputAndPaint))
            if (!log.Dispatch(msg, generation)) return;
        if (!(HIWORD(GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE)) break;
    }
    if (generation == kGenerations)
        log.PostsLeft(kGenerations);
    else
        log.Finished();
    // Each timer due now, once: one due again after its tick is left for the
    // next pump (due timers come out in the order they fell due). The
    // system's own timers (the pointer's leave check, the caret's blink) come
    // as their own message and are handled alike.
    for (const UINT kind : {UINT(WM_TIMER), kSystemTimer}) {
        std::vector<std::pair<HWND, WPARAM>> ticked;
        while (ticked.size() < kTimerBound && PeekMessageW(&msg, nullptr, kind, kind, PM_NOREMOVE)) {
            if (std::find(ticked.begin(), ticked.end(), std::make_pair(msg.hwnd, msg.wParam)) != ticked.end()) break;
            if (!PeekMessageW(&msg, msg.hwnd, kind, kind, PM_REMOVE)) break;
            ticked.emplace_back(msg.hwnd, msg.wParam);
            if (!log.Dispatch(msg, generation)) return;
        }
    }
}

bool PumpUntil(const std::function<bool()>& pred, int maxRounds, const char* file, int line)
{
    WaitNote note(file, line);
    const ULONGLONG start = GetTickCount64(), rounds = ULONGLONG(std::max(maxRounds, 0));
    const ULONGLONG until = start + rounds * kRoundMs, latest = until + rounds * kLongestRoundMs + kWaitSlackMs;
    for (int round = 0; (round < maxRounds || GetTickCount64() < until) && GetTickCount64() < latest; ++round) {
        PumpPending();
        if (pred()) {
            note.End(true);
            return true;
        }
        note.Round();
        // Lets the X server deliver exposure events; not a timing dependency.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kRoundMs, QS_ALLINPUT);
    }
    PumpPending();
    const bool met = pred();
    note.End(met);
    return met;
}

void Mouse(HWND wnd, UINT message, int x, int y, WPARAM keys)
{
    if (message == WM_LBUTTONDOWN) keys |= MK_LBUTTON;
    SendMessageW(wnd, message, keys, MAKELPARAM(x, y));
}

bool PressKeys(const std::vector<WORD>& keys, bool shift)
{
    std::vector<INPUT> inputs;
    const auto event = [&inputs](WORD key, DWORD flags) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        in.ki.dwFlags = flags;
        inputs.push_back(in);
    };
    if (shift) event(VK_SHIFT, 0);
    for (const WORD key : keys) {
        event(key, 0);
        event(key, KEYEVENTF_KEYUP);
    }
    if (shift) event(VK_SHIFT, KEYEVENTF_KEYUP);
    return SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool SelectTextByKeys(HWND edit)
{
    SetFocus(edit);
    if (GetFocus() != edit || !PressKeys({VK_HOME}) || !PressKeys({VK_END}, true)) return false;
    const LRESULT all = MAKELRESULT(0, GetWindowTextLengthW(edit));
    return PumpUntil([edit, all] { return SendMessageW(edit, EM_GETSEL, 0, 0) == all; });
}

Capture CaptureClient(HWND wnd)
{
    RECT rc;
    GetClientRect(wnd, &rc);
    HDC wndDC = GetDC(wnd);
    Capture cap = CaptureDC(wndDC, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
    ReleaseDC(wnd, wndDC);
    return cap;
}

Capture CaptureDC(HDC dc, int x, int y, int width, int height)
{
    Capture cap;
    if (width <= 0 || height <= 0)
        return cap;
    cap.width = width;
    cap.height = height;

    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cap.width;
    bi.bmiHeader.biHeight = -cap.height;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;

    HDC memDC = CreateCompatibleDC(dc);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memDC, dib);
    BitBlt(memDC, 0, 0, cap.width, cap.height, dc, x, y, SRCCOPY);
    GdiFlush();
    const uint32_t* px = static_cast<const uint32_t*>(bits);
    cap.pixels.assign(px, px + size_t(cap.width) * cap.height);
    SelectObject(memDC, old);
    DeleteObject(dib);
    DeleteDC(memDC);
    return cap;
}

TestWindow::TestWindow(int clientWidth, int clientHeight, Painter painter, const wchar_t* title)
    : m_painter(std::move(painter))
{
    RegisterTestClass(&TestWindow::WndProc);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT rc = {0, 0, clientWidth, clientHeight};
    AdjustWindowRect(&rc, style, FALSE);
    m_wnd = CreateWindowExW(0, kClassName, title, style, 40, 40, rc.right - rc.left, rc.bottom - rc.top,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
    ShowWindow(m_wnd, SW_SHOWNORMAL);
    UpdateWindow(m_wnd);
    PumpUntil([this] { return m_paints > 0; });
}

TestWindow::~TestWindow()
{
    if (m_wnd)
        DestroyWindow(m_wnd);
    PumpPending();
}

bool TestWindow::Repaint()
{
    const int before = m_paints;
    InvalidateRect(m_wnd, nullptr, TRUE);
    return PumpUntil([this, before] { return m_paints > before; });
}

LRESULT CALLBACK TestWindow::WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (self && msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT rc;
        GetClientRect(wnd, &rc);
        if (self->m_painter)
            self->m_painter(dc, rc);
        EndPaint(wnd, &ps);
        ++self->m_paints;
        return 0;
    }
    if (self && msg == WM_NCDESTROY)
        self->m_wnd = nullptr;
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace testsupport
