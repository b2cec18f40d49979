#include "TestWindow.h"

#include <algorithm>
#include <cstdio>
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
// A pump that still has work after this long has met a window that keeps
// invalidating or posting to itself.
const ULONGLONG kPumpBoundMs = 5000;
const size_t kTimerBound = 64;
// WM_SYSTIMER, which the headers do not name.
const UINT kSystemTimer = 0x0118;
// Notices posted while handling posted messages (a pop-up's release posted to
// its button, which posts its own notice to its parent) are handled as a
// next generation, up to this many: a window that posts to itself on every
// message does not hold the pump.
const int kGenerations = 8;
const DWORD kRoundMs = 10;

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

// Dispatches the message; false once the pump's time is up, said on stderr
// with the message that was still coming.
bool DispatchInTime(const Dispatcher& dispatch, MSG& msg, ULONGLONG deadline)
{
    dispatch(msg);
    if (GetTickCount64() < deadline) return true;
    wchar_t className[64] = L"?";
    if (msg.hwnd) GetClassNameW(msg.hwnd, className, 64);
    std::fprintf(stderr, "PumpPending: still busy after %llu s (message 0x%04X to a %ls window); the rest waits\n",
                 kPumpBoundMs / 1000, msg.message, className);
    return false;
}

}  // namespace

void PumpPending() { PumpPending(Dispatch); }

void PumpPending(const Dispatcher& dispatch)
{
    const ULONGLONG deadline = GetTickCount64() + kPumpBoundMs;
    MSG msg;
    for (int generation = 0; generation < kGenerations; ++generation) {
        // The posted messages, up to the marker behind them; input and paints
        // come after posted messages in the queue's order, timers after all.
        HWND marker = MarkerWindow();
        const WPARAM token = ++t_marker.posted;
        if (marker && PostMessageW(marker, kMarker, token, 0)) {
            while (t_marker.seen < token && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | kAllButTimers))
                if (!DispatchInTime(dispatch, msg, deadline)) return;
        }
        // A quit comes out only once no posted message is left.
        if (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) dispatch(msg);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | kInputAndPaint))
            if (!DispatchInTime(dispatch, msg, deadline)) return;
        if (!(HIWORD(GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE)) break;
    }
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
            if (!DispatchInTime(dispatch, msg, deadline)) return;
        }
    }
}

bool PumpUntil(const std::function<bool()>& pred, int maxRounds)
{
    const ULONGLONG until = GetTickCount64() + ULONGLONG(std::max(maxRounds, 0)) * kRoundMs;
    for (int round = 0; round < maxRounds || GetTickCount64() < until; ++round) {
        PumpPending();
        if (pred())
            return true;
        // Lets the X server deliver exposure events; not a timing dependency.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kRoundMs, QS_ALLINPUT);
    }
    PumpPending();
    return pred();
}

void Mouse(HWND wnd, UINT message, int x, int y, WPARAM keys)
{
    if (message == WM_LBUTTONDOWN) keys |= MK_LBUTTON;
    SendMessageW(wnd, message, keys, MAKELPARAM(x, y));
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
