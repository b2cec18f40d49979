/*
 * Scrolling here works from the window's live scroll information, so a control must set its range
 * before it sets a position.
 */
#include "ControlNotify.h"

#include "skin/win/SkinScrollWnd.h"

#include <algorithm>

HWND NotifyTarget(HWND control)
{
    if (CSkinScrollWnd* frame = CSkinScrollWnd::FromTarget(control)) return ::GetParent(frame->m_hWnd);
    return ::GetParent(control);
}

void PostNotify(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HWND target = NotifyTarget(control)) ::PostMessageW(target, message, wParam, lParam);
}

bool ReadVScroll(HWND wnd, SCROLLINFO& info)
{
    info = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    return ::GetScrollInfo(wnd, SB_VERT, &info) != FALSE;
}

int LastVScrollPos(const SCROLLINFO& info)
{
    // With nMin 0, nMax 99 and nPage 10 the last position is 90; a page larger than the range
    // falls back to nMin.
    const int last = info.nPage ? info.nMax - int(info.nPage) + 1 : info.nMax;
    return std::max(info.nMin, last);
}

int SetVScrollClamped(HWND wnd, int pos)
{
    SCROLLINFO info;
    if (!ReadVScroll(wnd, info)) return 0;
    pos = std::min(LastVScrollPos(info), std::max(info.nMin, pos));
    ::SetScrollPos(wnd, SB_VERT, pos, TRUE);
    return ::GetScrollPos(wnd, SB_VERT);
}
