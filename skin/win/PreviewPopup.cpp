/*
 * Paints one picture, looked up by m_path, over a filled background and under a frame. OnPaint
 * covers the whole client area, so the erase handler does nothing. Hiding empties m_path, which
 * lets ShowAt accept the same path again.
 */
#include "PreviewPopup.h"

#include "CachedPicture.h"

#include "document/win/DrawImage.h"

BEGIN_MESSAGE_MAP(CPreviewPopup, CHoverPopup)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBackground = 0xBABABA, kFrame = 0x7D7D7D;

}  // namespace

CPreviewPopup::~CPreviewPopup() { g_imageCache.Trim(); }

BOOL CPreviewPopup::CreatePopup(CWnd* owner) { return CreateHidden(owner, WS_POPUP | WS_CHILD); }

void CPreviewPopup::ShowAt(int x, int y, const CString& path)
{
    if (!Exists() || path == m_path) return;
    // Stored before the window is shown, because OnPaint reads it.
    m_path = path;
    PlaceAndShow(x, y, m_width, m_height);
}

void CPreviewPopup::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
    // Before creation the size is only remembered, for ShowAt to use.
    if (!Exists()) return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CPreviewPopup::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
    {
        CCachedPicture picture(m_path);
        if (picture.Get()) DrawImageFit(dc.m_hDC, picture.Get(), client);
    }
    dc.Draw3dRect(&client, kFrame, kFrame);
}
