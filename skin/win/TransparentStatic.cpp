/*
 * Paints a label through a buffer: the parent's background first, then the text over it. A changed
 * text is stored first and then has the parent repaint beneath the label.
 */
#include "TransparentStatic.h"

#include "BufferDC.h"
#include "ParentSnapshot.h"

BEGIN_MESSAGE_MAP(CTransparentStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
}  // namespace

void CTransparentStatic::SetTextColor(COLORREF colour)
{
    m_colour = colour;
    // No erase is needed, because OnPaint covers the whole client area.
    Invalidate(FALSE);
}

HBRUSH CTransparentStatic::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

void CTransparentStatic::OnPaint()
{
    CPaintDC paint(this);
    CString text;
    GetWindowText(text);
    CRect client;
    GetClientRect(&client);
    // The parent's background first: a parent with WS_CLIPCHILDREN never
    // paints under the label, and the screen there may still hold an
    // earlier window's pixels.
    CBufferDC dc(&paint, client);
    PaintParentBackground(*this, dc, client, 0, 0);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_colour);
    const HGDIOBJ font = (HGDIOBJ)SendMessage(WM_GETFONT);
    // A null WM_GETFONT result means no font was set; the buffer then keeps its own.
    const HGDIOBJ old = font ? ::SelectObject(dc.m_hDC, font) : nullptr;
    dc.DrawText(text, &client, kTextFormat);
    if (old) ::SelectObject(dc.m_hDC, old);
}

LRESULT CTransparentStatic::OnSetText(WPARAM, LPARAM)
{
    // The new text must be stored before the repaint, since OnPaint reads it with GetWindowText.
    const LRESULT result = Default();
    RepaintParentUnder(*this);
    return result;
}
