/*
 * Shows two pictures with a shared layout model that decides the panes, navigator, buttons, zoom
 * and scroll, while this class draws them and feeds it the mouse. Setting a picture passes its
 * size to the model; setting a zoom or resizing recalculates the layout for the client area. Each
 * mouse move also samples the source under the pointer and stores point and colour together, valid
 * while m_hasPick is true. The handlers update the model first and call the button's own handler
 * last, so a click reported to the panel finds the new state.
 */
#include "DoubleImgPanel.h"

#include "imagectrls/EyedropperMasks.h"
#include "imagectrls/win/ControlCursor.h"

#include "app/win/LangText.h"
#include "document/win/DrawImage.h"
#include "res/resource.h"
#include "skin/win/SkinPainter.h"
#include "skin/win/SkinPicture.h"

namespace {

constexpr COLORREF kBackground = RGB(0xCA, 0xCA, 0xCA);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr int kStripFrames = 8;
// The navigator's title bar: 21 pixels above it, caps of 4.
constexpr int kTitleHeight = 21, kTitleCap = 4;
constexpr int kCaptionHeight = 20;

// In the order of the Skin enum: the constructor loads by index and the drawing code picks by enum
// name, so the two must change together.
const wchar_t* const kSkinFiles[] = {L"TRAN_BG.bmp",     L"NavitonBG.png",  L"NavitonTopBG.png",
                                     L"DoubleImgBG.png", L"LeftImgBG.png", L"RightImgBG.png"};

void FrameWhite(CDC& dc, const CRect& r)
{
    CBrush white(kWhite);
    CRect frame = r;
    // The one-pixel frame lies just outside the rectangle and covers none of the picture's edge.
    frame.InflateRect(1, 1);
    dc.FrameRect(frame, &white);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDoubleImgPanel, CButton)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDoubleImgPanel::CDoubleImgPanel()
{
    for (int i = 0; i < kSkins; ++i) m_skins[i] = LoadSkinPicture(kSkinFiles[i]);
    m_captions[0] = g_dialogText.GetText(L"DoubleImgPanelSource");
    m_captions[1] = g_dialogText.GetText(L"DoubleImgPanelEffect");
    m_tip.m_nHideCheck = 2500;
}

CDoubleImgPanel::~CDoubleImgPanel()
{
    // Only the eyedropper cursor is destroyed, as it was made with CreateCursor; the hand cursors
    // are shared resources.
    if (m_pickCursor) ::DestroyCursor(m_pickCursor);
}

CRect CDoubleImgPanel::Client() const
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return client;
}

void CDoubleImgPanel::SetLeftImage(CDibImage* picture, int mode)
{
    // The model hears of a new size only when the picture was taken, so a refused one leaves the
    // layout as it was.
    if (m_left.Set(picture, mode)) m_model.SetLeftSize(m_left.Width(), m_left.Height());
}

void CDoubleImgPanel::SetRightImage(CDibImage* picture, int mode)
{
    if (m_right.Set(picture, mode)) m_model.SetRightSize(m_right.Width(), m_right.Height());
}

void CDoubleImgPanel::ClearImages()
{
    m_left.Clear();
    m_right.Clear();
    m_model.SetLeftSize(0, 0);
    m_model.SetRightSize(0, 0);
    if (m_hWnd) Invalidate(FALSE);
}

void CDoubleImgPanel::ZoomToFit()
{
    m_model.ZoomToFit(Client());
    if (m_hWnd) Invalidate(FALSE);
}

void CDoubleImgPanel::SetZoom(float zoom)
{
    m_model.SetZoom(zoom, Client());
    if (m_hWnd) Invalidate(FALSE);
}

void CDoubleImgPanel::ResetViewButtons()
{
    m_model.ResetViewButtons();
    if (m_hWnd) Invalidate(FALSE);
}

void CDoubleImgPanel::EnablePickCursor(int on)
{
    // Only 1 has an effect, and the cursor is built once and kept until the panel goes. If no mask
    // comes back, none is made and a later call tries again.
    if (on != 1 || m_pickCursor) return;
    const CursorMasks masks = EyedropperMasks(::GetSystemMetrics(SM_CXCURSOR), ::GetSystemMetrics(SM_CYCURSOR));
    if (masks.andMask.empty()) return;
    m_pickCursor = ::CreateCursor(AfxGetInstanceHandle(), kEyedropperHotSpot.x, kEyedropperHotSpot.y, masks.width,
                                  masks.height, masks.andMask.data(), masks.xorMask.data());
}

// Red ends up in the high byte, the reverse of a COLORREF: red 0x10, green 0x20, blue 0x30 give
// 0x102030.
BOOL CDoubleImgPanel::GetPickedColor(int* colour) const
{
    if (!m_hasPick) return FALSE;
    *colour = m_pickedColor.rgbBlue | m_pickedColor.rgbGreen << 8 | m_pickedColor.rgbRed << 16;
    return TRUE;
}

BOOL CDoubleImgPanel::GetPickedPoint(int* x, int* y) const
{
    *x = m_hasPick ? m_picked.x : -1;
    *y = m_hasPick ? m_picked.y : -1;
    return m_hasPick;
}

RECT* CDoubleImgPanel::GetVisibleRect(RECT* out) const
{
    *out = m_model.VisibleRect();
    return out;
}

RECT* CDoubleImgPanel::GetImageRect(RECT* out) const
{
    *out = m_model.ImageRect();
    return out;
}

RECT* CDoubleImgPanel::GetImageExtent(RECT* out) const
{
    *out = m_model.ImageExtent();
    return out;
}

void CDoubleImgPanel::SetScrollPos(int bar, int pos, int redraw)
{
    m_model.SetScrollPos(bar, pos);
    if (redraw == 1 && m_hWnd) Invalidate(FALSE);
}

BOOL CDoubleImgPanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CDoubleImgPanel::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // The kept canvas has the old size, so it is dropped; setting the current zoom again then lays
    // everything out for the new client area.
    m_canvas.Drop();
    SetZoom(m_model.GetZoom());
}

void CDoubleImgPanel::OnPaint()
{
    m_canvas.PaintWindow(*this, [this](CDC& dc, const CRect& client) { Draw(dc, client); });
}

void CDoubleImgPanel::Draw(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(client, kBackground);
    if (!m_model.HasBoth()) return;
    // Covers pictures that were set without a zoom. It must come before any rectangle is read from
    // the model, including the navigator's on the next line.
    if (m_model.GetZoom() <= 0.0f) m_model.ZoomToFit(client);
    CRect navigator = m_model.Navigator();
    // The checker goes down first, so it stays visible wherever a picture does not cover its area.
    for (CRect area : {m_model.Pane(1), m_model.Pane(2), navigator}) m_skins[kChecker]->Tile(dc, &area);
    DrawImageStretchClipped(dc, m_left.Get(), m_model.Left().rect, m_model.Pane(1));
    DrawImageStretchClipped(dc, m_right.Get(), m_model.Right().rect, m_model.Pane(2));
    if (m_model.GetLayout() == CDoubleImgModel::kNavigator) DrawNavigator(dc);
    FrameWhite(dc, m_model.Pane(1));
    FrameWhite(dc, m_model.Pane(2));
    if (!navigator.IsRectEmpty()) FrameWhite(dc, navigator);
    DrawCaptions(dc);
}

void CDoubleImgPanel::DrawNavigator(CDC& dc)
{
    const CRect& nav = m_model.Navigator();
    const CRect& frame = m_model.ViewFrame();
    DrawImageStretch(dc, (m_model.NavigatesLeft() ? m_left : m_right).Get(), nav);
    // The shade over the navigator outside the view frame.
    const CRect bands[] = {{nav.left, nav.top, nav.right, frame.top},
                           {nav.left, frame.bottom, nav.right, nav.bottom},
                           {nav.left, frame.top, frame.left, frame.bottom},
                           {frame.right, frame.top, nav.right, frame.bottom}};
    // The four bands do not overlap, so no part is shaded twice. For a 100 x 80 navigator with the
    // view frame from (20, 10) to (60, 50), they measure 100 x 10, 100 x 30, 20 x 40 and 40 x 40.
    // A band is empty where the frame touches the navigator's edge.
    for (const CRect& band : bands)
        if (!band.IsRectEmpty()) DrawImageStretch(dc, m_skins[kShade].get(), band);
    FrameWhite(dc, frame);
    const CRect title(nav.left, nav.top - kTitleHeight, nav.right, nav.top);
    DrawCornerCut(dc, m_skins[kTitle].get(), 1, 0, {kTitleCap, 0, kTitleCap, 0}, title);
    // Buttons count from 1 and their skins follow one another in the enum: button 2 takes
    // kSourceButton.
    for (int b = 1; b <= CDoubleImgModel::kButtons; ++b)
        DrawStripFrame(dc, m_skins[kBothButton + b - 1].get(), kStripFrames, m_model.Face(b), m_model.ButtonRect(b));
}

void CDoubleImgPanel::DrawCaptions(CDC& dc)
{
    if (CFont* font = GetFont()) dc.SelectObject(font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    for (int pane = 1; pane <= 2; ++pane) {
        const CRect& p = m_model.Pane(pane);
        CRect line(p.left, p.top - kCaptionHeight, p.right, p.top);
        dc.DrawText(m_captions[pane - 1], &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CDoubleImgPanel::PickAt(CPoint point)
{
    int x = 0, yFromTop = 0;
    m_hasPick = m_model.Pick(point, x, yFromTop);
    if (!m_hasPick) {
        // The old colour stays in m_pickedColor, but GetPickedColor() does not hand it out while
        // m_hasPick is false.
        m_picked = CPoint(-1, -1);
        return;
    }
    m_picked = CPoint(x, yFromTop);
    // The picture's rows run from the bottom.
    m_pickedColor = m_left.Get()->GetPixelColor(x, m_left.Height() - 1 - yFromTop);
}

void CDoubleImgPanel::ShowTip(int button)
{
    if (!button) {
        if (m_tip.m_hWnd) m_tip.Hide();
        return;
    }
    // The tip window is created at the first button hovered; if that fails, the panel just goes
    // without a tip.
    if (!m_tip.m_hWnd && !m_tip.Create(this)) return;
    const CRect& r = m_model.ButtonRect(button);
    CPoint anchor((r.left + r.right) / 2, r.top);
    ClientToScreen(&anchor);
    CString key;
    // Button 2 looks up the text "DoubleImgPanel2".
    key.Format(L"DoubleImgPanel%d", button);
    m_tip.Show(g_messageText.GetText(key), &anchor);
}

void CDoubleImgPanel::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_model.OnViewFrame(point)) ::SetCursor(LoadControlCursor(IDC_NAVIGATOR_GRAB));
    // A press picks nothing itself: the point and colour a click reports are those of the last
    // mouse move.
    m_model.Press(point);
    Invalidate(FALSE);
    CButton::OnLButtonDown(nFlags, point);
}

void CDoubleImgPanel::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_model.Release(point, Client());
    // Repaints after every release, since it may have changed the selected view or ended a
    // navigator drag.
    Invalidate(FALSE);
    CButton::OnLButtonUp(nFlags, point);
}

void CDoubleImgPanel::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_model.OnViewFrame(point) && !m_model.IsDraggingNavigator())
        ::SetCursor(LoadControlCursor(IDC_OPEN_HAND));
    ShowTip(m_model.Hover(point));
    if (m_model.IsDraggingNavigator()) {
        ::SetCursor(LoadControlCursor(IDC_NAVIGATOR_GRAB));
        m_model.DragNavigator(point);
    }
    // The last SetCursor wins, so over the source pane the eyedropper replaces a hand cursor set
    // above.
    if (m_model.Pane(1).PtInRect(point) && m_pickCursor) ::SetCursor(m_pickCursor);
    PickAt(point);
    Invalidate(FALSE);
    CButton::OnMouseMove(nFlags, point);
}
