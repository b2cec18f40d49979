#include "ControlHost.h"

#include "win/TestWindow.h"

#include "imagelib/DibImage.h"

#include <cstring>

namespace ctrltest {

CControlHost::CControlHost()
{
    CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), HBRUSH(COLOR_WINDOW + 1)), L"host",
             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 700, 560, nullptr, nullptr);
}

CControlHost::~CControlHost()
{
    if (IsWindow()) DestroyWindow();
}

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

std::vector<Posted> CControlHost::TakePosted()
{
    testsupport::PumpPending();
    std::vector<Posted> out;
    out.swap(m_posted);
    return out;
}

LRESULT CControlHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_USER && message < 0x8000) {
        m_posted.push_back({message, wParam, lParam});
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void Mouse(CWnd& wnd, UINT message, int x, int y, UINT flags)
{
    if (message != WM_LBUTTONUP && message != WM_MOUSEMOVE) flags |= MK_LBUTTON;
    wnd.SendMessage(message, flags, MAKELPARAM(x, y));
}

void Key(CWnd& wnd, UINT key, bool down) { wnd.SendMessage(down ? WM_KEYDOWN : WM_KEYUP, key, down ? 1 : 0xC0000001); }

void Wheel(CWnd& wnd, int delta) { wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(10, 10)); }

void Tick(CWnd& wnd, UINT_PTR timer) { wnd.SendMessage(WM_TIMER, timer, 0); }

CDibImage* NewGradient(int w, int h)
{
    CDibImage* img = new CDibImage(w, h, 24);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const RGBQUAD c = {BYTE(x * 255 / (w - 1)), BYTE(y * 255 / (h - 1)), BYTE((x * 7 + y * 13) & 0xFF), 0};
            img->SetPixelColor(x, y, c);
        }
    return img;
}

bool SamePixels(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBpp() != b.GetBpp()) return false;
    for (DWORD y = 0; y < a.GetHeight(); y++)
        if (memcmp(a.GetBits(y), b.GetBits(y), size_t(a.GetWidth()) * a.GetBpp() / 8) != 0) return false;
    return true;
}

}  // namespace ctrltest
