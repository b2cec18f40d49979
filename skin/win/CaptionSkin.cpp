/*
 * Paints a window's non-client area and turns mouse events there into caption commands. Paint lays
 * out the bands from the window's style and size and the system metrics, lets the system draw what
 * lies outside them, then draws borders, picture, text and buttons into m_buffer and copies the
 * bands out. Painting also stores the button and icon rectangles in m_buttons and m_menuIcon, and
 * the mouse methods test against those, so hit testing follows the last paint. Points arrive in
 * screen coordinates and go through ToWindow first. DropBuffer must follow a resize, or the bitmap
 * keeps its old size.
 */
#include "CaptionSkin.h"

#include "SkinPainter.h"
#include "SkinPicture.h"

#include "document/win/DrawImage.h"

namespace {

// Caption buttons are strips of four frames, one per state.
constexpr int kButtonFrames = 4;
constexpr COLORREF kTextShadow = RGB(0x0A, 0x18, 0x83);
constexpr COLORREF kTextColour = RGB(0xFF, 0xFF, 0xFF);

// Indexed by button id in the constructor, so the order must follow the ids.
const wchar_t* const kButtonFiles[kCaptionButtonCount] = {L"Close.png", L"Maximize.png", L"Minimize.png"};

// A missing or unreadable strip counts as an empty frame.
CSize FrameSizeOf(const CDibImage* strip)
{
    if (!strip || !strip->IsValid()) return CSize(0, 0);
    return StripFrameSize(int(strip->GetWidth()), int(strip->GetHeight()), kButtonFrames);
}

}  // namespace

// Paint calls this each time, so changed system metrics take effect at the next paint.
FrameMetrics SystemFrameMetrics()
{
    FrameMetrics m;
    m.cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    m.cyFrame = ::GetSystemMetrics(SM_CYFRAME);
    m.cxDlgFrame = ::GetSystemMetrics(SM_CXDLGFRAME);
    m.cyDlgFrame = ::GetSystemMetrics(SM_CYDLGFRAME);
    m.cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    m.cyBorder = ::GetSystemMetrics(SM_CYBORDER);
    m.cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    return m;
}

// Keeps a reference to the window, which must outlive this object. The window needs no handle yet:
// Paint returns early until there is one.
CCaptionSkin::CCaptionSkin(CWnd& wnd, const CaptionLook& look, TextSource text)
    : m_wnd(wnd), m_look(look), m_text(std::move(text)), m_buttons(look.hiddenHoverIgnored)
{
    m_font.CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, 0,
                      ANTIALIASED_QUALITY, 0x50, L"宋体");
    m_activeCaption = LoadSkinPicture(look.activePicture);
    m_inactiveCaption = LoadSkinPicture(look.inactivePicture);
    for (int id = 0; id < kCaptionButtonCount; ++id) m_strips.button[id] = LoadSkinPicture(kButtonFiles[id]);
    m_strips.restore = LoadSkinPicture(L"Restore.png");
}

CCaptionSkin::~CCaptionSkin()
{
    if (m_hIcon) ::DestroyIcon(m_hIcon);
}

void CCaptionSkin::LoadIcon(UINT nIDResource)
{
    if (m_hIcon) ::DestroyIcon(m_hIcon);
    // Loaded without LR_SHARED, so the icon is ours to destroy, on a reload and in the destructor.
    m_hIcon = (HICON)::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(nIDResource), IMAGE_ICON,
                                  ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR);
}

void CCaptionSkin::SetButtonsShown(bool close, bool maximize, bool minimize)
{
    m_buttons[kCloseButton].shown = close;
    m_buttons[kMaximizeButton].shown = maximize;
    m_buttons[kMinimizeButton].shown = minimize;
}

// The rectangles kept from the last paint count from the window's corner: with the window at (200,
// 100), the screen point (210, 105) becomes (10, 5).
CPoint CCaptionSkin::ToWindow(CPoint screen) const
{
    CRect window;
    m_wnd.GetWindowRect(&window);
    return screen - window.TopLeft();
}

void CCaptionSkin::Paint()
{
    if (!::IsWindow(m_wnd.GetSafeHwnd())) return;
    CRect window;
    m_wnd.GetWindowRect(&window);
    const NonClientBands bands = LayoutNonClient(m_wnd.GetStyle(), window.Width(), window.Height(), SystemFrameMetrics());
    // This runs even when no bands are ours; the system then paints the whole non-client area.
    LetSystemPaintTheRest(bands, window);
    if (!bands.painted) return;

    // A window DC has its origin at the window's top-left corner, so the bands serve as
    // coordinates unchanged, both here and in the buffer.
    CWindowDC dc(&m_wnd);
    if (!m_bBufferReady) {
        m_bufferBitmap.DeleteObject();
        m_buffer.DeleteDC();
        m_bBufferReady = m_buffer.CreateCompatibleDC(&dc) &&
                         m_bufferBitmap.CreateCompatibleBitmap(&dc, window.Width(), window.Height());
        if (m_bBufferReady) m_buffer.SelectObject(&m_bufferBitmap);
    }
    // Without an off-screen copy (a window too large for one) the bands are
    // painted straight on the window: a flicker, not a missing caption.
    CDC& target = m_bBufferReady ? m_buffer : dc;

    const CRect* const borders[] = {&bands.top, &bands.left, &bands.bottom, &bands.right};
    const COLORREF border = m_bActive ? m_look.activeBorder : m_look.inactiveBorder;
    for (const CRect* band : borders) target.FillSolidRect(band, border);
    if (bands.hasCaption) {
        DrawImageInRect(target, (m_bActive ? m_activeCaption : m_inactiveCaption).get(), bands.caption, kDrawStretch);
    }
    // The close button decides for the whole content: with it hidden, the caption shows no text or
    // icon either, whatever the other two buttons are.
    if (bands.hasCaption && m_buttons[kCloseButton].shown) {
        PaintCaptionContent(target, bands.caption);
    } else {
        // Nothing drawn there, so nothing there to click.
        for (int id = 0; id < kCaptionButtonCount; ++id) m_buttons[id].rect.SetRectEmpty();
        m_menuIcon.SetRectEmpty();
    }

    if (!m_bBufferReady) return;
    for (const CRect* band : borders)
        dc.BitBlt(band->left, band->top, band->Width(), band->Height(), &m_buffer, band->left, band->top, SRCCOPY);
    if (bands.hasCaption) {
        const CRect& c = bands.caption;
        dc.BitBlt(c.left, c.top, c.Width(), c.Height(), &m_buffer, c.left, c.top, SRCCOPY);
    }
}

void CCaptionSkin::LetSystemPaintTheRest(const NonClientBands& bands, const CRect& window)
{
    // The non-client area less the client area and our bands: a menu bar,
    // scroll bars. The system paints them, clipped to that region.
    CRect client;
    m_wnd.GetClientRect(&client);
    m_wnd.ClientToScreen(&client);
    CRgn rest, cut;
    // WM_NCPAINT expects its region in screen coordinates. The client rectangle and the bands are
    // therefore moved there: a band starting at x = 0 in a window at x = 100 is cut out at 100.
    rest.CreateRectRgnIndirect(&window);
    cut.CreateRectRgnIndirect(&client);
    rest.CombineRgn(&rest, &cut, RGN_DIFF);
    if (bands.painted) {
        const CRect* const ours[] = {&bands.top, &bands.left, &bands.bottom, &bands.right, &bands.caption};
        for (const CRect* band : ours) {
            if (band == &bands.caption && !bands.hasCaption) continue;
            CRect onScreen = *band;
            onScreen.OffsetRect(window.TopLeft());
            cut.SetRectRgn(&onScreen);
            rest.CombineRgn(&rest, &cut, RGN_DIFF);
        }
    }
    CRect box;
    if (rest.GetRgnBox(&box) == NULLREGION) return;
    m_wnd.DefWindowProc(WM_NCPAINT, (WPARAM)(HRGN)rest, 0);
}

void CCaptionSkin::PaintCaptionContent(CDC& dc, const CRect& caption)
{
    const CString text = m_text();
    CDCSelect font(dc, m_font);
    const CSize textSize = dc.GetTextExtent(text);
    // An icon source, once set, wins over the loaded icon, even when it returns null.
    const HICON icon = m_iconSource ? m_iconSource() : m_hIcon;
    const CSize iconSize = icon ? CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)) : CSize(0, 0);
    const CaptionTextPlacement place = PlaceCaptionText(caption, textSize, iconSize, m_look.align);

    // An empty rectangle contains no point, so the icon can't be hit when it isn't a menu target.
    m_menuIcon = m_look.iconOpensSystemMenu ? place.icon : CRect();
    if (icon) ::DrawIconEx(dc, place.icon.left, place.icon.top, icon, iconSize.cx, iconSize.cy, 0, nullptr, DI_NORMAL);
    if (!text.IsEmpty()) {
        dc.SetBkMode(TRANSPARENT);
        // DrawText needs writable rectangles, hence the copies. The shadow is drawn first so that
        // the front text covers it.
        CRect shadow = place.shadow, front = place.text;
        dc.SetTextColor(kTextShadow);
        dc.DrawText(text, &shadow, DT_SINGLELINE | DT_END_ELLIPSIS);
        dc.SetTextColor(kTextColour);
        dc.DrawText(text, &front, DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    PaintButtons(dc, caption);
}

void CCaptionSkin::PaintButtons(CDC& dc, const CRect& caption)
{
    CSize frameSize[kCaptionButtonCount];
    // The layout measures the normal strips only; the restore strip is later drawn into the
    // rectangle made for the maximize or minimize frame.
    for (int id = 0; id < kCaptionButtonCount; ++id) frameSize[id] = FrameSizeOf(m_strips.button[id].get());
    CRect rects[kCaptionButtonCount];
    LayoutCaptionButtons(caption, frameSize, rects);
    for (int id = 0; id < kCaptionButtonCount; ++id) m_buttons[id].rect = rects[id];

    auto draw = [&](int id, CDibImage* strip) {
        DrawStripFrame(dc, strip, kButtonFrames, m_buttons[id].state, m_buttons[id].rect);
    };
    // A button that is not there but whose neighbour is shows its disabled
    // frame in its place; the place of a minimized or maximized window's
    // button shows the restore strip.
    auto drawPair = [&](int id, int neighbour, bool restored) {
        if (!m_buttons[id].shown) return;
        if (!m_buttons[neighbour].shown) {
            // Marked first, because draw picks the frame from the button's state.
            m_buttons.MarkDisabled(neighbour);
            draw(neighbour, m_strips.button[neighbour].get());
        }
        draw(id, restored ? m_strips.restore.get() : m_strips.button[id].get());
    };
    draw(kCloseButton, m_strips.button[kCloseButton].get());
    // With maximize shown and minimize hidden, the first call draws minimize disabled and maximize
    // as usual, and the second returns at once. With both hidden, neither place is drawn.
    drawPair(kMaximizeButton, kMinimizeButton, m_wnd.IsZoomed() != FALSE);
    drawPair(kMinimizeButton, kMaximizeButton, m_wnd.IsIconic() != FALSE);
}

void CCaptionSkin::MouseMove(CPoint screen)
{
    if (m_buttons.MouseMove(ToWindow(screen))) Paint();
}

CaptionAction CCaptionSkin::ButtonDown(CPoint screen)
{
    const CPoint p = ToWindow(screen);
    // A press on the icon only waits for the release; a button lying over the icon goes first.
    if (m_buttons.HitButton(p) < 0 && m_menuIcon.PtInRect(p)) return CaptionAction::None;
    CaptionAction action;
    if (m_buttons.ButtonDown(p, action)) Paint();
    return action;
}

CaptionAction CCaptionSkin::ButtonUp(CPoint screen)
{
    const CPoint p = ToWindow(screen);
    if (m_buttons.HitButton(p) < 0 && m_menuIcon.PtInRect(p)) {
        // A window without a system menu has none to show.
        if (HMENU menu = ::GetSystemMenu(m_wnd.GetSafeHwnd(), FALSE)) {
            CWnd* owner = AfxGetMainWnd();
            ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                             owner ? owner->GetSafeHwnd() : m_wnd.GetSafeHwnd(), nullptr);
        }
        return CaptionAction::SystemMenu;
    }
    CaptionAction action;
    // The repaint comes before the command, because a Close may destroy this object.
    if (m_buttons.ButtonUp(p, action)) Paint();
    if (action == CaptionAction::Maximize) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        if (m_wnd.GetWindowPlacement(&placement)) {
            const bool maximized = placement.showCmd == SW_SHOWMAXIMIZED || placement.showCmd == SW_RESTORE;
            m_wnd.SendMessage(WM_SYSCOMMAND, maximized ? SC_RESTORE : SC_MAXIMIZE);
        }
        Paint();
    } else if (action == CaptionAction::Minimize) {
        // Same test as in PaintButtons, so the command matches the strip shown.
        m_wnd.SendMessage(WM_SYSCOMMAND, m_wnd.IsIconic() ? SC_RESTORE : SC_MINIMIZE);
    } else if (action == CaptionAction::Close) {
        // Last: the window, and this object with it, may be gone after it.
        if (m_close)
            m_close();
        else
            m_wnd.SendMessage(WM_CLOSE);
    }
    return action;
}

bool CCaptionSkin::IsOnTarget(CPoint screen) const
{
    const CPoint p = ToWindow(screen);
    return m_buttons.HitButton(p) >= 0 || m_menuIcon.PtInRect(p);
}
