/*
 * Hosts controls under test and keeps a log of what they send. Open creates the window and lets
 * its first messages run; WindowProc then paints the background and fills the log. Take drains the
 * log, so each call starts a new observation period.
 */
#include "ControlHost.h"

#include "win/TestWindow.h"

#include "skin/win/NumberSpin.h"

namespace skintest {

CControlHost::CControlHost(uint32_t colour) : m_colour(colour) {}

CControlHost::~CControlHost()
{
    // Done here because WindowProc's override no longer applies once the base destructor runs.
    if (m_hWnd) DestroyWindow();
}

bool CControlHost::Open(int clientWidth, int clientHeight)
{
    CRect rect(0, 0, clientWidth, clientHeight);
    ::AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 40,
                  40, rect.Width(), rect.Height(), nullptr, nullptr))
        return false;
    UpdateWindow();
    testsupport::PumpPending();
    return true;
}

std::vector<Received> CControlHost::Take(std::initializer_list<UINT> kinds)
{
    testsupport::PumpPending();
    std::vector<Received> out;
    for (const Received& r : m_received)
        for (UINT kind : kinds)
            if (r.message == kind) out.push_back(r);
    // Drops the messages of other kinds too, so ask for every kind of interest in one call.
    m_received.clear();
    return out;
}

LRESULT CControlHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        CRect r;
        GetClientRect(&r);
        // COLORREF keeps red in its low byte, so 0x339966 is taken apart into 0x33, 0x99 and 0x66.
        const COLORREF colour = RGB(m_colour >> 16, (m_colour >> 8) & 0xFF, m_colour & 0xFF);
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect((HDC)wParam, &r, brush);
        ::DeleteObject(brush);
        return 1;
    }
    if (message >= WM_USER || message == WM_HSCROLL || message == WM_VSCROLL || message == WM_COMMAND) {
        Received r{message, wParam, lParam, CString()};
        // The text is copied now because the pointer is good only during the call.
        if (message == WM_SPIN_CHANGED && lParam) r.text = *reinterpret_cast<const CString*>(lParam);
        m_received.push_back(r);
        if (message >= WM_USER) return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void Redraw(CWnd& wnd)
{
    wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpPending();
}

}  // namespace skintest
