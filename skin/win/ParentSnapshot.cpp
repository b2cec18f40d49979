#include "ParentSnapshot.h"

bool SnapshotParent(CWnd& control, CBitmap& snapshot)
{
    CWnd* parent = control.GetParent();
    if (!parent) return false;
    CRect rect;
    control.GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    CClientDC parentDC(parent);
    CBitmap copy;
    if (rect.IsRectEmpty() || !copy.CreateCompatibleBitmap(&parentDC, rect.Width(), rect.Height())) return false;
    {
        CDC memory;
        memory.CreateCompatibleDC(&parentDC);
        CDCSelect keep(memory, copy);
        memory.BitBlt(0, 0, rect.Width(), rect.Height(), &parentDC, rect.left, rect.top, SRCCOPY);
    }
    snapshot.DeleteObject();
    snapshot.Attach(copy.Detach());
    return true;
}

void DrawSnapshot(CDC& dc, CBitmap& snapshot, int width, int height)
{
    if (!snapshot.m_hObject) return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CDCSelect keep(source, snapshot);
    dc.BitBlt(0, 0, width, height, &source, 0, 0, SRCCOPY);
}
