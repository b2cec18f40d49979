/*
 * Has a parent window draw its own background into a context the caller supplies, by shifting that
 * context's origin and sending the parent its erase and client paint messages. SnapshotParent
 * wraps this in a new bitmap, which DrawBitmapAt can later copy out. RepaintParentUnder works on
 * the screen instead.
 */
#include "ParentSnapshot.h"

#include "framework/win/AfxWnd.h"

bool PaintParentBackground(CWnd& control, CDC& dc, const RECT& rect, int x, int y)
{
    CWnd* parent = control.GetParent();
    if (!parent) return false;
    CRect area = rect;
    control.ClientToScreen(&area);
    parent->ScreenToClient(&area);
    // A parent that paints nothing there leaves the dialog colour, not
    // whatever the bitmap held.
    dc.FillSolidRect(CRect(x, y, x + area.Width(), y + area.Height()), ::GetSysColor(COLOR_3DFACE));
    // The clip is set before the origin moves, since x and y are in the unshifted coordinates.
    // With area.left 30 and x 0 the shift is -30, so the parent's pixel 30 lands on 0.
    const int saved = ::SaveDC(dc.m_hDC);
    ::IntersectClipRect(dc.m_hDC, x, y, x + area.Width(), y + area.Height());
    ::OffsetViewportOrgEx(dc.m_hDC, x - area.left, y - area.top, nullptr);
    parent->SendMessage(WM_ERASEBKGND, WPARAM(dc.m_hDC), 0);
    parent->SendMessage(WM_PRINTCLIENT, WPARAM(dc.m_hDC), PRF_CLIENT);
    ::RestoreDC(dc.m_hDC, saved);
    return true;
}

bool SnapshotParent(CWnd& control, const RECT& rect, CBitmap& snapshot)
{
    if (!control.GetParent()) return false;
    const CRect area = rect;
    CClientDC controlDC(&control);
    CBitmap copy;
    if (area.IsRectEmpty() || !copy.CreateCompatibleBitmap(&controlDC, area.Width(), area.Height())) return false;
    {
        // This scope ends the selection and the memory context before the bitmap is handed over.
        CDC memory;
        memory.CreateCompatibleDC(&controlDC);
        CDCSelect keep(memory, copy);
        PaintParentBackground(control, memory, area, 0, 0);
    }
    // The old snapshot is dropped only now, when its replacement exists.
    snapshot.DeleteObject();
    snapshot.Attach(copy.Detach());
    return true;
}

bool SnapshotParent(CWnd& control, CBitmap& snapshot)
{
    CRect client;
    control.GetClientRect(&client);
    return SnapshotParent(control, client, snapshot);
}

void DrawBitmapAt(CDC& dc, CBitmap& bitmap, int x, int y)
{
    if (!bitmap.m_hObject) return;
    BITMAP info = {};
    bitmap.GetObject(sizeof(info), &info);
    CDC source;
    source.CreateCompatibleDC(&dc);
    CDCSelect keep(source, bitmap);
    dc.BitBlt(x, y, info.bmWidth, info.bmHeight, &source, 0, 0, SRCCOPY);
}

void RepaintParentUnder(CWnd& child)
{
    CWnd* parent = child.GetParent();
    if (!parent) return;
    CRect rect;
    child.GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    parent->InvalidateRect(&rect, TRUE);
    parent->UpdateWindow();
}
