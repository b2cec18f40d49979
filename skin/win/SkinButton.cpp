/*
 * Runs an owner-drawn button from its own hover, press and check flags. Mouse, capture, focus and
 * enable messages change the flags and invalidate the window; DrawItem then turns them into one
 * state, looks up the skin and icon frames for it and composes everything in a memory bitmap
 * before copying it out. The bitmap and the layout are kept between paints until OnSize marks them
 * stale. A press takes the mouse capture, and a release inside the client posts the click to the
 * parent.
 */
#include "SkinButton.h"

#include "CachedPicture.h"
#include "HoverTracking.h"
#include "ParentSnapshot.h"
#include "SkinPainter.h"
#include "SkinPicture.h"

#include "document/ImageCache.h"
#include "framework/win/AfxApp.h"
#include "skin/CheckBoxLogic.h"

IMPLEMENT_DYNAMIC(CSkinButton, CButton)

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_MOUSELEAVE()
    ON_WM_SHOWWINDOW()
    ON_WM_ENABLE()
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kDisabledText = 0xC0C0C0;
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr int kResizeSlack = 10;

FrameMap MapOf(int a, int b, int c, int d, int e, int f, int g, int h) { return FrameMap{{a, b, c, d, e, f, g, h}}; }

// Measures with the font selected in dc at the time; the size stays zero if the call fails.
CSize TextSize(CDC& dc, const CString& text)
{
    SIZE size = {};
    ::GetTextExtentPoint32W(dc.m_hDC, text, text.GetLength(), &size);
    return size;
}

}  // namespace

CSkinButton::CSkinButton() = default;

CSkinButton::~CSkinButton()
{
    ReleaseIcon();
    g_imageCache.Trim();
    if (m_hoverCursor) ::DestroyCursor(m_hoverCursor);
    if (m_pressCursor) ::DestroyCursor(m_pressCursor);
}

BOOL CSkinButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // OR-ing 0xB over a push button's 0 or a default button's 1 gives 0xB, so a button made here
    // never counts as a template's push button and m_dialogPush stays false.
    if (!CButton::Create(caption, style | BS_OWNERDRAW, rect, parent, id)) return FALSE;
    SendMessage(BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    return TRUE;
}

void CSkinButton::PreSubclassWindow()
{
    const DWORD style = GetStyle();
    const DWORD type = style & BS_TYPEMASK;
    // Read before the style is rewritten below: owner draw replaces the type bits, and from then
    // on these two flags are the only record of what the template asked for.
    m_dialogPush = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
    m_default = type == BS_DEFPUSHBUTTON;
    if (m_dialogPush) ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (LONG_PTR)OwnerDrawButtonStyle(style));
    CButton::PreSubclassWindow();
}

LRESULT CSkinButton::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    // The dialog manager restyles push buttons as the default one moves
    // with the focus: the button stays owner-drawn and keeps the part.
    if (!m_dialogPush && (GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW) return Default();
    if (m_dialogPush) m_default = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    return DefWindowProc(BM_SETSTYLE, OwnerDrawButtonStyle(DWORD(wParam)), lParam);
}

UINT CSkinButton::OnGetDlgCode()
{
    // A template's push button answers as one, so that Enter clicks the
    // focused or default button, not the dialog's first default.
    if (!m_dialogPush) return UINT(Default());
    return DLGC_BUTTON | (m_default ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void CSkinButton::SetSkin(const CString& path, int frames, int corner)
{
    m_skinPath = path;
    m_skinFrames = frames;
    m_corner = corner;
    // This replaces the whole map, so SetFrameMap has to come after SetSkin to have an effect.
    m_skinMap = DefaultSkinFrameMap(frames);
}

void CSkinButton::SetFrameMap(int normal, int pressed, int focused, int hover, int disabled, int checked,
                              int checkedPressed, int checkedHover)
{
    m_skinMap = MapOf(normal, pressed, focused, hover, disabled, checked, checkedPressed, checkedHover);
}

void CSkinButton::ReleaseIcon()
{
    // The cache is told by path, so this has to run before m_iconPath changes. Clearing the
    // pointer keeps a second call from releasing twice.
    if (m_icon) g_imageCache.Release(m_iconPath);
    m_icon = nullptr;
}

void CSkinButton::SetIcon(const CString& path, int frames)
{
    // The icon before is given back: one picture held at a time.
    ReleaseIcon();
    m_iconPath = path;
    m_icon = path.IsEmpty() ? nullptr : g_imageCache.Get(path);
    m_iconFrames = frames;
    m_iconOn = true;
    // As with the skin, a custom icon map has to be set after the icon.
    DefaultIconFrameMap(frames, m_iconMap);
}

void CSkinButton::SetIconFrameMap(int normal, int pressed, int focused, int hover, int disabled, int checked,
                                  int checkedPressed, int checkedHover)
{
    m_iconMap = MapOf(normal, pressed, focused, hover, disabled, checked, checkedPressed, checkedHover);
}

void CSkinButton::SetIconLayout(int layout, int x, int y)
{
    m_iconLayout = layout;
    m_iconX = x;
    m_iconY = y;
}

void CSkinButton::SetToggle(BOOL on)
{
    m_toggle = on != FALSE;
    Repaint();
}

void CSkinButton::SetSelected(BOOL on)
{
    // TRUE makes a locked toggle: OnLButtonUp still reports the click but leaves the check alone,
    // so clicking the chosen tool cannot clear it. FALSE also takes away a toggle set through
    // SetToggle.
    m_toggle = m_locked = on != FALSE;
    m_checked = on != FALSE;
    Repaint();
}

void CSkinButton::SetCheck(BOOL checked)
{
    m_checked = checked;
    Repaint();
}

void CSkinButton::SetHoverCursor(UINT cursorId)
{
    if (m_hoverCursor) ::DestroyCursor(m_hoverCursor);
    m_hoverCursor = LoadSkinCursor(cursorId);
}

void CSkinButton::SetPressCursor(UINT cursorId)
{
    if (m_pressCursor) ::DestroyCursor(m_pressCursor);
    m_pressCursor = LoadSkinCursor(cursorId);
}

void CSkinButton::DropMemory()
{
    // The DC goes first because GDI does not delete a bitmap that is still selected into one.
    m_memDC.DeleteDC();
    m_memBitmap.DeleteObject();
    m_memReady = false;
}

bool CSkinButton::PrepareMemory(CDC& target, const CRect& local)
{
    if (m_memReady) return true;
    DropMemory();
    // The bitmap is made to match the target: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would be monochrome too. On failure m_memReady stays false, so the next
    // paint tries again.
    if (!m_memDC.CreateCompatibleDC(&target) ||
        !m_memBitmap.CreateCompatibleBitmap(&target, local.Width(), local.Height()))
        return false;
    m_memDC.SetBkMode(TRANSPARENT);
    m_memDC.SelectObject(&m_memBitmap);
    m_memReady = true;
    return true;
}

void CSkinButton::LayOut(CDC& measure, const CRect& local, CSize caption)
{
    ButtonLayoutInput in;
    in.client = local;
    in.iconOn = m_iconOn;
    if (m_iconOn && m_icon && m_icon->IsValid()) {
        // The strip's width is shared among its frames: 64 pixels over 4 frames make an icon 16
        // wide.
        in.iconWidth = int(m_icon->GetWidth()) / UsableFrameCount(m_iconFrames);
        in.iconHeight = int(m_icon->GetHeight());
    }
    in.iconX = m_iconX, in.iconY = m_iconY;
    in.layout = m_iconLayout;
    in.gap = m_gap;
    in.caption = caption;
    m_layout = LayOutButton(in, m_layout.icon);

    // The narrowest a caption can be shown: its first character and "...".
    CString text;
    GetWindowText(text);
    // OnSize measures new sizes against this width and the caption height. Both are zero until the
    // first layout.
    m_minWidth = TextSize(measure, L"...").cx + (text.IsEmpty() ? 0 : TextSize(measure, text.Left(1)).cx);
    m_captionHeight = caption.cy;
    m_layoutDone = true;
}

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* itemDC = CDC::FromHandle(dis->hDC);
    CRect local;
    GetClientRect(&local);
    if (local.IsRectEmpty() || !PrepareMemory(*itemDC, local)) return;

    CString caption;
    GetWindowText(caption);
    CFont* font = GetFont();
    // Selected before measuring, so that the layout and the drawn caption use the same font.
    CGdiObject* oldFont = font ? m_memDC.SelectObject(font) : nullptr;
    CSize captionSize = TextSize(m_memDC, caption);
    if (!m_layoutDone) LayOut(m_memDC, local, captionSize);

    // The memory bitmap still holds the last paint, so the background is laid down anew each time.
    PaintParentBackground(*this, m_memDC, local, 0, 0);

    // Disabled and focused come from the system's item state. Pressed and hover come from the
    // members, because OnLButtonDown does not pass the press on to the system button.
    SkinButtonFlags flags;
    flags.disabled = (dis->itemState & ODS_DISABLED) != 0;
    flags.focused = (dis->itemState & ODS_FOCUS) != 0;
    flags.pressed = m_pressed, flags.hover = m_hover;
    flags.toggle = m_toggle, flags.checked = m_checked != FALSE;
    const int state = ChooseButtonState(flags);
    m_shownFrame = FrameForState(m_skinMap, state);

    {
        CCachedPicture skin(m_skinPath);
        if (skin.Get())
            DrawCornerCut(m_memDC.m_hDC, skin.Get(), UsableFrameCount(m_skinFrames), m_shownFrame,
                          CornerMargins::Uniform(m_corner), local);
    }
    if (!caption.IsEmpty()) {
        m_memDC.SetTextColor(flags.disabled ? kDisabledText : ::GetSysColor(COLOR_WINDOWTEXT));
        CRect rect = m_layout.caption;
        m_memDC.DrawText(caption, &rect, kCaptionFormat);
    }
    // The memory DC lives on between paints, so the control's font must not stay selected in it.
    if (oldFont) m_memDC.SelectObject(oldFont);
    if (m_iconOn && m_layout.iconFits && m_icon && m_icon->IsValid())
        DrawStripFrame(m_memDC.m_hDC, m_icon, UsableFrameCount(m_iconFrames), FrameForState(m_iconMap, state),
                       m_layout.icon);

    // One copy of the finished picture, so no half-drawn stage reaches the screen.
    itemDC->BitBlt(0, 0, local.Width(), local.Height(), &m_memDC, 0, 0, SRCCOPY);
}

// DrawItem covers the whole client; erasing first would only flicker.
BOOL CSkinButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CSkinButton::OnSize(UINT nType, int cx, int cy)
{
    // Too small a size keeps the last memory bitmap and layout.
    if (cx <= m_minWidth + kResizeSlack || cy <= m_captionHeight + kResizeSlack) return;
    CButton::OnSize(nType, cx, cy);
    // Only marked stale here; the next DrawItem rebuilds both. With a minimum width of 20, a new
    // width of 30 has returned above and 31 gets this far, if the height passes as well.
    m_memReady = false;
    m_layoutDone = false;
}

void CSkinButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!Active()) {
        // Hidden or disabled while it was hovered or pressed (its page
        // went, its command greyed it): nothing is left held.
        LetGo();
        return;
    }
    CRect client;
    GetClientRect(&client);
    // During a press the capture also brings points outside the client.
    bool over = client.PtInRect(point) != FALSE;
    if (over && (m_hover || m_pressed)) {
        // A window that covers the button ends hover and cancels a press.
        CPoint screen = point;
        ClientToScreen(&screen);
        over = ::WindowFromPoint(screen) == m_hWnd;
    }
    if (over) {
        if (m_hoverCursor) ::SetCursor(m_hoverCursor);
        // Tracking is armed once, as hover begins, not at every move. While pressed, hover is left
        // alone.
        if (!m_hover && !m_pressed) {
            m_hover = true;
            Repaint();
            TrackMouseLeave(m_hWnd);
        }
    } else if (m_hover || m_pressed) {
        // Dragging off cancels the press for good: coming back shows hover only, and a release
        // there is no click.
        LetGo();
        Repaint();
    }
    CButton::OnMouseMove(nFlags, point);
}

void CSkinButton::OnMouseLeave()
{
    // While pressed the capture brings the moves that end the press.
    if (m_pressed) return;
    // Invalidating only queues the paint, so it will see the flag cleared below.
    if (m_hover) Repaint();
    m_hover = false;
}

void CSkinButton::OnLButtonDown(UINT, CPoint point)
{
    // The client, not the layout: a press before the first paint counts.
    CRect client;
    GetClientRect(&client);
    if (!Active() || !client.PtInRect(point)) return;
    if (m_pressCursor) SendMessage(BM_SETIMAGE, IMAGE_CURSOR, (LPARAM)m_pressCursor);
    // The base handler is not called, so the system button does not begin a press of its own
    // beside this one.
    m_pressed = true;
    // The release comes back here wherever it happens.
    SetCapture();
    Repaint();
}

// A double click is a second press.
void CSkinButton::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CSkinButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!Active()) return;
    CRect client;
    GetClientRect(&client);
    const bool clicked = m_pressed && client.PtInRect(point);
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // OnCaptureChanged would take a press still set for a cancelled one.
    m_pressed = false;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (clicked) {
        // The check changes before the command is posted, so the parent reads the new state from
        // GetCheck.
        if (m_toggle && !m_locked) m_checked = !m_checked;
        if (CWnd* parent = GetParent()) {
            // The control losing the focus handles that before the parent sees the click, since
            // the command is posted and waits in the queue until it is retrieved.
            SetFocus();
            parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
        }
        // The mouse is over the button.
        m_hover = true;
        // OnMouseMove arms tracking only when it turns hover on itself; hover was set directly
        // here, so the leave message has to be asked for.
        TrackMouseLeave(m_hWnd);
    }
    Repaint();
    CButton::OnLButtonUp(nFlags, point);
}

void CSkinButton::LetGo()
{
    // Flags first, for the same reason as in OnLButtonUp: OnCaptureChanged then finds no press to
    // cancel.
    m_hover = m_pressed = false;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CSkinButton::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (!bShow) LetGo();
    CButton::OnShowWindow(bShow, nStatus);
}

void CSkinButton::OnEnable(BOOL bEnable)
{
    if (!bEnable) LetGo();
    CButton::OnEnable(bEnable);
}

void CSkinButton::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse during a press: it can no longer end here.
    if (m_pressed && (!pWnd || pWnd->m_hWnd != m_hWnd)) {
        // The capture is already gone, so only the flags are left to clear.
        m_pressed = m_hover = false;
        Repaint();
    }
    CButton::OnCaptureChanged(pWnd);
}

void CSkinButton::OnKillFocus(CWnd* pNewWnd)
{
    LetGo();
    Repaint();
    CButton::OnKillFocus(pNewWnd);
}
