#include "TestWindow.h"

#include <cstdio>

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

void PumpPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& pred, int maxRounds)
{
    for (int round = 0; round < maxRounds; ++round) {
        PumpPending();
        if (pred())
            return true;
        // Lets the X server deliver exposure events; not a timing dependency.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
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
