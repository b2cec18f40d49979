/*
 * Paints the frame and arrow box of combo-like controls straight onto the client area, and polls
 * the cursor for their hover state. Both frame painters take the same path: enabled flag, focus
 * and state choose the border colour, then enabled flag and state choose the look of the arrow
 * box, with disabled before everything else. One fetches its pictures from the cache at each
 * paint, the other uses a set that its caller keeps. The poll only reports a changed look;
 * repainting is left to the caller.
 */
#include "ArrowBoxPaint.h"

#include "CachedPicture.h"

#include "app/AppFolder.h"
#include "document/win/DrawImage.h"
#include "imagelib/DibFormat.h"
#include "imagelib/DibImage.h"

const wchar_t kArrowBackgroundStrip[] = L"\\data\\images\\ComboBoxArrorBGImg.png";
const wchar_t kArrowStrip[] = L"\\data\\images\\ComboBoxArrowImg.png";

namespace {

// A COLORREF is 0xBBGGRR, so this is blue FF, green BC, red 28.
constexpr COLORREF kHighlight = 0xFFBC28;
constexpr COLORREF kBorderDisabled = 0xC8C8C8, kBorderLit = kHighlight, kBorder = 0x7C7C7C;
constexpr COLORREF kLineNormal = 0x8F8F8F;
// Often enough for the look to follow the hand.
constexpr UINT kComboHoverPollMs = 10;

void DrawCell(CDC& dc, CDibImage* strip, const CRect& source, const CRect& dest)
{
    DrawImagePart(dc.m_hDC, strip, source.left, source.top, source.right, source.bottom, dest);
}

}  // namespace

bool DrawArrowStrips(CDC& dc, const CRect& box, ArrowLook look)
{
    CCachedPicture background(kArrowBackgroundStrip), arrow(kArrowStrip);
    // Both strips are checked before the first is drawn, so a box never shows a background without
    // its arrow.
    if (!background.Get() || !arrow.Get()) return false;
    const ArrowCells cells = ArrowCellsOf(look);
    CRect arrowRect = CentredArrow(box);
    // The shift comes after the centring, so a look can move its arrow sideways from the middle.
    arrowRect.OffsetRect(cells.arrowShift, 0);
    DrawCell(dc, background.Get(), cells.background, box);
    DrawCell(dc, arrow.Get(), cells.arrow, arrowRect);
    return true;
}

CStateArrowImages::CStateArrowImages()
{
    // The order has to follow the Look enum, backgrounds first: Arrow(kDown) reads index 4 + 1 =
    // 5, which is fgDown.
    const wchar_t* const names[] = {L"bgNormal", L"bgDown", L"bgDisabled", L"bgOver",
                                    L"fgNormal", L"fgDown", L"fgDisabled", L"fgOver"};
    for (int i = 0; i < 2 * kLooks; ++i) {
        m_images[i] = std::make_unique<CDibImage>();
        // The result of loading is not kept. A picture that failed stays in its slot as an invalid
        // image, and DrawStateArrowBox leaves it out.
        m_images[i]->Load(g_strAppFolder + L"\\data\\images\\" + names[i] + L".png", kDibAnyFormat);
    }
}

CStateArrowImages::~CStateArrowImages() = default;

void DrawStateArrowBox(CWnd& wnd, const CStateArrowImages& images, int state, const StateBoxColors& colors)
{
    CRect client;
    wnd.GetClientRect(&client);
    CClientDC dc(&wnd);
    if (!dc.m_hDC) return;

    const bool disabled = !wnd.IsWindowEnabled();
    const bool focused = ::GetFocus() == wnd.m_hWnd;
    // The focus lights the border alone; the separator line and the arrow pictures below follow
    // only the state and the enabled flag.
    const bool lit = focused || state == kComboHover || (colors.highlightWhenDropped && state == kComboDropped);
    const COLORREF border = disabled ? colors.borderDisabled : lit ? kHighlight : colors.border;
    // Both edge colours are the same, which makes a plain one pixel frame.
    dc.Draw3dRect(&client, border, border);
    CRect inner = client;
    inner.DeflateRect(1, 1);
    dc.Draw3dRect(&inner, 0xFFFFFF, 0xFFFFFF);

    CRect box = inner;
    // One pixel wider than the scroll thumb, to hold the separator line: a thumb of 17 gives a box
    // of 18.
    box.left = box.right - ::GetSystemMetrics(SM_CXHTHUMB) - 1;
    int look = CStateArrowImages::kNormal;
    COLORREF line = kLineNormal;
    if (disabled)
        look = CStateArrowImages::kDisabled, line = colors.lineDisabled;
    else if (state == kComboHover)
        look = CStateArrowImages::kOver, line = kHighlight;
    else if (state == kComboDropped)
        look = CStateArrowImages::kDown, line = kHighlight;

    // A client 2 pixels high or less leaves the box no height, and there is nothing to buffer.
    if (!box.IsRectEmpty()) {
        CDC memory;
        CBitmap bitmap;
        if (memory.CreateCompatibleDC(&dc) && bitmap.CreateCompatibleBitmap(&dc, box.Width(), box.Height())) {
            CDCSelect keep(memory, bitmap);
            memory.PatBlt(0, 0, box.Width(), box.Height(), BLACKNESS);
            // Maps the box's corner to pixel (0, 0) of the bitmap, so that the drawing below and
            // the final copy can go on using client coordinates.
            memory.SetWindowOrg(box.left, box.top);
            CDibImage* background = images.Background(look);
            if (background && background->IsValid())
                background->Draw(memory.m_hDC, box.left, box.top, box.Width(), box.Height(), nullptr);
            CPen pen(PS_SOLID, 1, line);
            CDCSelect keepPen(memory, pen);
            // The line runs one pixel past the box at both ends and the bitmap clips it; LineTo
            // does not draw its end point.
            memory.MoveTo(box.left, box.top - 1);
            memory.LineTo(box.left, box.bottom + 1);
            CDibImage* arrow = images.Arrow(look);
            if (arrow && arrow->IsValid()) {
                const int w = int(arrow->GetWidth()), h = int(arrow->GetHeight());
                // Centred, then one pixel right for the separator and one down: an 8 pixel arrow
                // in an 18 pixel box starts at left + 1 + 5.
                arrow->Draw(memory.m_hDC, box.left + 1 + (box.Width() - w) / 2, box.top + 1 + (box.Height() - h) / 2, w,
                            h, nullptr);
            }
            dc.BitBlt(box.left, box.top, box.Width(), box.Height(), &memory, box.left, box.top, SRCCOPY);
        }
    }
}

void CComboHoverPoll::Start(CWnd& wnd)
{
    if (m_running) return;
    // If no timer could be set, m_running stays false and the next move tries again.
    m_running = wnd.SetTimer(m_timer, kComboHoverPollMs, nullptr) != 0;
}

bool CComboHoverPoll::Poll(CWnd& wnd, CComboHover& hover)
{
    POINT cursor;
    CRect window;
    // Without a cursor position nothing is decided; the timer runs on and the next tick asks
    // again.
    if (!::GetCursorPos(&cursor)) return false;
    wnd.GetWindowRect(&window);
    const bool over = window.PtInRect(cursor) != FALSE;
    // An open list keeps the timer going even with the pointer elsewhere, so that the hover state
    // is still followed when it closes.
    if (!over && !wnd.SendMessage(CB_GETDROPPEDSTATE)) {
        wnd.KillTimer(m_timer);
        m_running = false;
    }
    // Reached on the tick that stops the timer too, so the pointer's leaving is still reported.
    return hover.Update(over);
}

void DrawStripComboFrame(CWnd& wnd, int state)
{
    CClientDC dc(&wnd);
    if (!dc.m_hDC) return;
    CRect client;
    wnd.GetClientRect(&client);
    const bool disabled = !wnd.IsWindowEnabled();
    // An open list lights this border in every case, where the state-image box leaves that to its
    // colours.
    const bool lit = ::GetFocus() == wnd.m_hWnd || state == kComboHover || state == kComboDropped;
    const COLORREF border = disabled ? kBorderDisabled : lit ? kBorderLit : kBorder;
    dc.Draw3dRect(&client, border, border);
    CRect inner = client;
    inner.DeflateRect(1, 1);
    dc.Draw3dRect(&inner, 0xFFFFFF, 0xFFFFFF);

    const int thumb = ::GetSystemMetrics(SM_CXHTHUMB);
    // The outline includes a border pixel on each side of the box: in a 100 pixel client with a
    // thumb of 17 it spans 81 to 100 and the box 82 to 99.
    CRect outline(client.right - thumb - 2, client.top, client.right, client.bottom);
    dc.Draw3dRect(&outline, border, border);

    CRect box = inner;
    box.left = box.right - thumb;
    ArrowLook look = ArrowLook::Normal;
    if (disabled)
        look = ArrowLook::Disabled;
    else if (state == kComboHover)
        look = ArrowLook::Hover;
    else if (state == kComboDropped)
        look = ArrowLook::Pressed;
    // With a strip missing the frame stays, only without its arrow.
    DrawArrowStrips(dc, box, look);
}
