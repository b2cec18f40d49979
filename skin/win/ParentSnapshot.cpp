#include "ParentSnapshot.h"

#include "framework/win/AfxWnd.h"

bool SnapshotParent(CWnd& control, const RECT& rect, CBitmap& snapshot)
{
    CWnd* parent = control.GetParent();
    if (!parent) return false;
    CRect area = rect;
    control.ClientToScreen(&area);
    parent->ScreenToClient(&area);
    CClientDC parentDC(parent);
    CBitmap copy;
    if (area.IsRectEmpty() || !copy.CreateCompatibleBitmap(&parentDC, area.Width(), area.Height())) return false;
    {
        CDC memory;
        memory.CreateCompatibleDC(&parentDC);
        CDCSelect keep(memory, copy);
        memory.BitBlt(0, 0, area.Width(), area.Height(), &parentDC, area.left, area.top, SRCCOPY);
    }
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
