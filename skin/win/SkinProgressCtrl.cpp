/*
 * Paints a progress bar from a frame and a fill picture, using a range, position and fraction kept
 * beside the platform control's own. The setters store the values first and pass them on only once
 * the window exists. Painting draws the frame into a buffer, then the fill over it, laid out from
 * the stored fraction.
 */
#include "SkinProgressCtrl.h"

#include "BufferDC.h"
#include "CachedPicture.h"
#include "SkinPainter.h"

#include "document/ImageCache.h"
#include "document/win/DrawImage.h"
#include "skin/ProgressFill.h"

BEGIN_MESSAGE_MAP(CSkinProgressCtrl, CProgressCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The caps are on the left and right only; the frame has no top or bottom margin.
constexpr int kCap = 4;

}  // namespace

CSkinProgressCtrl::CSkinProgressCtrl() = default;

CSkinProgressCtrl::~CSkinProgressCtrl() { g_imageCache.Trim(); }

void CSkinProgressCtrl::SetRange(int lower, int upper)
{
    if (lower == m_lower && upper == m_upper) return;
    m_lower = lower;
    m_upper = upper;
    if (m_hWnd) SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
}

int CSkinProgressCtrl::SetPos(int pos)
{
    if (pos == m_pos) return pos;
    m_pos = pos < m_upper ? pos : m_upper;
    m_fraction = ProgressFraction(pos, m_upper);
    return m_hWnd ? (int)SendMessage(PBM_SETPOS, (WPARAM)pos) : 0;
}

// Reports the background as erased, so the platform does not clear it before each paint and cause
// flicker.
BOOL CSkinProgressCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CSkinProgressCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CBufferDC dc(&paint, client);
    {
        CCachedPicture frame(L"\\data\\images\\progressBG.png");
        if (frame.Get()) DrawCornerCut(dc.m_hDC, frame.Get(), 1, 0, CornerMargins{kCap, 0, kCap, 0}, client);
    }
    CCachedPicture fill(L"\\data\\images\\progressFG.png");
    if (!fill.Get()) return;
    const int width = int(fill.Get()->GetWidth()), height = int(fill.Get()->GetHeight());
    const ProgressFillLayout layout = LayOutProgressFill(client, m_fraction, width);
    if (!layout.dest.IsRectEmpty())
        DrawImagePart(dc.m_hDC, fill.Get(), layout.sourceLeft, 0, width, height, layout.dest);
}
