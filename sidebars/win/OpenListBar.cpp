/*
 * Runs the bottom bar's strip from one table: a row of kButtons gives a button its id, skin,
 * command and place, and the row's index is also the button's index in m_buttons. DoDataExchange
 * attaches the controls, OnInitDialog dresses them, Layout positions them and OnButton turns a
 * click into the row's command. OnDocUpdate brings the document's and the frame's state back into
 * the slider, the toggles and the picture pool. SetProgress and Layout share one piece of state,
 * the progress bar's visibility, which decides whether the zoom controls may show.
 */
#include "OpenListBar.h"

#include "NavigableView.h"
#include "SideBarFrame.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DrawImage.h"
#include "res/resource.h"
#include "sidebars/BottomBarRules.h"
#include "sidebars/InfoPageRules.h"
#include "skin/win/CachedPicture.h"
#include "skin/win/SkinScrollWnd.h"

using namespace bottombar;

namespace {

// The before-and-after comparison, a document command.
const UINT kCompareCommand = 32986;

enum ButtonKind { kLeftToggle, kRightToggle, kFileButton, kToolButton };

// The strip's buttons: control, kind, skin, frames, icon of a toggle, tip
// key, the command and where the layout puts it.
struct ButtonRow {
    UINT id;
    ButtonKind kind;
    const wchar_t* skin;
    int frames;
    const wchar_t* icon;
    const wchar_t* tipKey;
    UINT command;
    // A pointer to a layout member, so that Layout can read each button's rectangle as
    // layout.*row.place without a case for each button.
    CRect BottomBarLayout::*place;
};
// Loops run to kButtonCount and use the same index here and in m_buttons, so a new button needs a
// row and a higher count together. A count above the number of rows would leave zeroed rows with a
// null skin name.
const ButtonRow kButtons[COpenListBar::kButtonCount] = {
    {IDC_OPENLIST_LEFT_BAR, kLeftToggle, L"LockLeftBtn.png", 4, L"leftbarIco.png", nullptr, ID_VIEW_LEFT_BAR,
     &BottomBarLayout::leftBar},
    {IDC_OPENLIST_POOL_TOGGLE, kLeftToggle, L"LockLeftBtn.png", 4, L"openlistIco.png", nullptr, ID_VIEW_PHOTO_POOL,
     &BottomBarLayout::pool},
    {IDC_OPENLIST_OPEN, kFileButton, L"open.png", 5, nullptr, nullptr, ID_FILE_OPEN, &BottomBarLayout::open},
    {IDC_OPENLIST_SAVE, kFileButton, L"save.png", 5, nullptr, nullptr, ID_FILE_SAVE_CURRENT, &BottomBarLayout::save},
    // The tips' order: the order in which the pointer is tested.
    {IDC_OPENLIST_UNDO, kToolButton, L"undo.png", 4, nullptr, L"OpenListBar1", ID_EDIT_UNDO_STEP,
     &BottomBarLayout::undo},
    {IDC_OPENLIST_REDO, kToolButton, L"redo.png", 4, nullptr, L"OpenListBar2", ID_EDIT_REDO_STEP,
     &BottomBarLayout::redo},
    {IDC_OPENLIST_ROTATE_RIGHT, kToolButton, L"rrotate.png", 4, nullptr, L"OpenListBar4", ID_IMAGE_ROTATE_RIGHT,
     &BottomBarLayout::rotateRight},
    {IDC_OPENLIST_ROTATE_LEFT, kToolButton, L"lrotate.png", 4, nullptr, L"OpenListBar3", ID_IMAGE_ROTATE_LEFT,
     &BottomBarLayout::rotateLeft},
    {IDC_OPENLIST_COMPARE, kToolButton, L"contrast.png", 4, nullptr, L"OpenListBar5", kCompareCommand,
     &BottomBarLayout::compare},
    {IDC_OPENLIST_ZOOM_OUT, kToolButton, L"zoomout.png", 4, nullptr, L"OpenListBar6", ID_VIEW_ZOOM_OUT,
     &BottomBarLayout::zoomOut},
    {IDC_OPENLIST_ZOOM_IN, kToolButton, L"zoomin.png", 4, nullptr, L"OpenListBar7", ID_VIEW_ZOOM_IN,
     &BottomBarLayout::zoomIn},
    {IDC_OPENLIST_ACTUAL_SIZE, kToolButton, L"1p1.png", 4, nullptr, L"OpenListBar8", ID_VIEW_ZOOM_ACTUAL,
     &BottomBarLayout::actualSize},
    {IDC_OPENLIST_FIT, kToolButton, L"fitsize.png", 4, nullptr, L"OpenListBar9", ID_VIEW_ZOOM_FIT,
     &BottomBarLayout::fit},
    {IDC_OPENLIST_INFO_PAGE, kRightToggle, L"LockRightBtn.png", 5, L"infobarIco.png", nullptr, ID_VIEW_INFO_PAGE,
     &BottomBarLayout::infoPage},
    {IDC_OPENLIST_LAYER_PAGE, kRightToggle, L"LockRightBtn.png", 5, L"layerbarIco.png", nullptr, ID_VIEW_LAYER_PAGE,
     &BottomBarLayout::layerPage},
};
// The buttons that give way to the progress bar; the slider goes with them but is handled by name.
const UINT kZoomButtons[] = {IDC_OPENLIST_ZOOM_OUT, IDC_OPENLIST_ZOOM_IN};

const wchar_t kImages[] = L"\\data\\images\\";
const wchar_t kStripPicture[] = L"\\data\\images\\OpenList_BG3.png";
constexpr COLORREF kPlainStrip = 0xE8E8E9;
constexpr int kSkinCorner = 2;
constexpr int kTipOffset = 15;
constexpr unsigned kChangeLayerContent = 0x100;

// Null for an id without a row. OnButton relies on that, since its message map entry covers a span
// of ids and not the table itself.
const ButtonRow* RowOf(UINT id)
{
    for (const ButtonRow& row : kButtons)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace

// Clicks arrive only for ids from IDC_OPENLIST_SAVE to IDC_OPENLIST_POOL_TOGGLE, so a new button's
// id must lie inside that span. The slider's moving and released messages share a handler, so the
// photo follows the drag and also takes the final position.
BEGIN_MESSAGE_MAP(COpenListBar, CSideBarDlg)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_OPENLIST_SAVE, IDC_OPENLIST_POOL_TOGGLE, OnButton)
    ON_MESSAGE(WM_SLIDER_MOVING, OnZoomSlider)
    ON_MESSAGE(WM_SLIDER_RELEASED, OnZoomSlider)
END_MESSAGE_MAP()

COpenListBar::COpenListBar(CWnd* pParent) : CSideBarDlg(IDD, pParent) { m_strName = L"OpenListBar"; }

COpenListBar::~COpenListBar() { g_imageCache.Trim(); }

// An id without a row yields the first button, the left bar's toggle, because a reference must
// name something; callers should pass ids from the table.
CSkinButton& COpenListBar::Button(UINT id)
{
    for (int i = 0; i < kButtonCount; ++i)
        if (kButtons[i].id == id) return m_buttons[size_t(i)];
    return m_buttons[0];
}

void COpenListBar::DoDataExchange(CDataExchange* pDX)
{
    CSideBarDlg::DoDataExchange(pDX);
    // Until a control is attached here its m_hWnd is null, which is what the handle tests in
    // Layout, OnDocUpdate and SetProgress look for.
    for (int i = 0; i < kButtonCount; ++i) DDX_Control(pDX, int(kButtons[i].id), m_buttons[size_t(i)]);
    DDX_Control(pDX, IDC_OPENLIST_ZOOM, m_zoom);
    DDX_Control(pDX, IDC_OPENLIST_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_OPENLIST_POOL, m_pool);
}

BOOL COpenListBar::OnInitDialog()
{
    CSideBarDlg::OnInitDialog();
    m_tip.m_nShowDelay = 500;
    m_tip.m_nHideCheck = 2500;
    m_tip.Create(this);
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonRow& row = kButtons[i];
        CSkinButton& button = m_buttons[size_t(i)];
        button.SetSkin(g_strAppFolder + kImages + row.skin, row.frames, kSkinCorner);
        switch (row.kind) {
        // The numbers in a map are frames of the skin picture and must stay below the row's frame
        // count: four-frame skins go up to 3, the right toggle's five-frame skin up to 4. File
        // buttons are given no map here.
        case kToolButton: button.SetFrameMap(0, 1, 0, 2, 3, 0, 1, 2); break;
        case kLeftToggle: button.SetFrameMap(0, 1, 0, 2, 0, 1, 1, 3); break;
        case kRightToggle: button.SetFrameMap(0, 1, 0, 3, 0, 2, 1, 4); break;
        case kFileButton: break;
        }
        // Only the four toggle rows carry an icon, so the icon also marks which buttons keep a
        // checked state.
        if (row.icon) {
            button.SetIcon(g_strAppFolder + kImages + row.icon, 1);
            button.SetIconLayout(1, 7, 7);
            button.SetToggle(TRUE);
            // A starting state only: the first kChangeBarLayout update replaces it with what the
            // frame really shows.
            button.SetCheck(row.id != IDC_OPENLIST_LAYER_PAGE);
        }
    }
    m_zoom.SetRange(5, 40);
    m_zoom.SetPos(20);
    m_zoom.SetPageStep(5);
    m_progress.SetRange(0, 100);
    if (m_scrollBitmap.LoadBitmap(IDB_SCROLLSKIN)) {
        auto* frame = new CSkinScrollWnd;
        // Recorded only when the skin took hold. A null m_pScrollFrame makes Layout place the pool
        // itself and leaves OnDestroy nothing to undo.
        if (frame->SkinWndScroll(&m_pool, m_scrollBitmap)) m_pScrollFrame = frame;
    }
    return TRUE;
}

void COpenListBar::OnDestroy()
{
    // Done while the pool's window still exists: a parent gets WM_DESTROY before its children are
    // destroyed.
    if (m_pScrollFrame) UnskinWndScroll(&m_pool);
    m_pScrollFrame = nullptr;
    CSideBarDlg::OnDestroy();
}

CRect COpenListBar::Place(int left, int top, int right, int bottom)
{
    if (!m_hWnd) return CRect();
    // The bar is shown before Layout runs, because Layout asks IsWindowVisible about the progress
    // bar, and that is FALSE for a child of a hidden window.
    SetWindowPos(nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Layout();
    // The strip's memory picture was made for the old width; the next paint prepares one of the
    // new size. Only the strip is invalidated, since Layout has already refreshed the pool.
    m_strip.Drop();
    CRect strip(0, 0, right - left, kStripHeight);
    InvalidateRect(&strip, FALSE);
    return CRect(left, top, right, bottom);
}

void COpenListBar::Layout()
{
    CRect client;
    GetClientRect(&client);
    const BottomBarLayout layout = LayOutBottomBar(client, ::GetSystemMetrics(SM_CYHSCROLL));
    const BOOL progress = m_progress.m_hWnd && m_progress.IsWindowVisible();
    const auto place = [](CWnd& control, const CRect& rect, BOOL shown) {
        if (!control.m_hWnd) return;
        // Hidden during the move, which is told not to repaint; showing the control again makes it
        // paint at its new place. One that should stay hidden is still moved, so it is in position
        // when SetProgress shows it.
        control.ShowWindow(SW_HIDE);
        control.MoveWindow(rect, FALSE);
        if (shown) control.ShowWindow(SW_SHOW);
    };
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonRow& row = kButtons[i];
        const bool zoom = row.id == kZoomButtons[0] || row.id == kZoomButtons[1];
        // A progress bar under way keeps the zoom controls hidden.
        place(m_buttons[size_t(i)], layout.*row.place, !(zoom && progress));
    }
    place(m_zoom, layout.slider, !progress);
    place(m_progress, layout.progress, progress);
    // With a skin, the skin's frame window is moved and shown in the pool's stead.
    CWnd& pool = m_pScrollFrame ? static_cast<CWnd&>(*m_pScrollFrame) : static_cast<CWnd&>(m_pool);
    // Without room the pool is hidden where it stands instead of being moved to an empty
    // rectangle.
    if (layout.picturePool.IsRectEmpty()) {
        if (pool.m_hWnd) pool.ShowWindow(SW_HIDE);
    } else {
        place(pool, layout.picturePool, TRUE);
    }
    // Comes after the move, because the scroll range depends on the pool's new client width.
    m_pool.Refresh();
}

// Claims the erase without drawing; OnPaint covers the strip in a single blit, which avoids
// flicker.
BOOL COpenListBar::OnEraseBkgnd(CDC*) { return TRUE; }

void COpenListBar::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Only the top kStripHeight pixels are painted here; the pool below paints itself.
    const CRect strip(0, 0, client.Width(), kStripHeight);
    if (strip.IsRectEmpty()) return;
    CDC* dc = m_strip.Prepare(paint, strip.Size());
    if (!dc) return;
    CCachedPicture background(g_strAppFolder + kStripPicture);
    if (background.Get())
        DrawImageStretch(dc->m_hDC, background.Get(), strip);
    else
        dc->FillSolidRect(&strip, kPlainStrip);
    paint.BitBlt(0, 0, strip.Width(), strip.Height(), dc, 0, 0, SRCCOPY);
}

void COpenListBar::OnButton(UINT nId)
{
    const ButtonRow* row = RowOf(nId);
    if (!row) return;
    // The application's own File Open, not the document's.
    if (row->command == ID_FILE_OPEN) {
        // Code 0 is CN_COMMAND, so this runs the application's handler directly, past any view or
        // document that handles the same command.
        if (CWinApp* app = AfxGetApp()) app->OnCmdMsg(ID_FILE_OPEN, 0, nullptr, nullptr);
        return;
    }
    ForwardCommand(row->command);
}

// lParam carries the slider position, which SliderZoom turns into a zoom; OnDocUpdate goes the
// other way with ZoomSliderPosition. Without an active view the move has no effect.
LRESULT COpenListBar::OnZoomSlider(WPARAM, LPARAM lParam)
{
    if (CNavigableView* view = GetActiveNavigableView()) view->SetZoom(SliderZoom(int(lParam)));
    return 0;
}

void COpenListBar::OnDocUpdate(unsigned nCode, CDemoDoc* pDoc)
{
    // nCode is a set of bits, but the first matching branch wins: a code with both the closing and
    // the active-document bit is treated as closing, and m_bHasDoc keeps its value.
    if (nCode & kChangeNoDocumentLeft) {
        m_bHasDoc = FALSE;
        m_pool.Refresh();
    } else if (nCode & kChangeDocumentClosing) {
        m_pool.Refresh();
    } else if (nCode & (kChangeActiveDoc | kChangeHistory | kChangeLayerContent)) {
        m_bHasDoc = pDoc != nullptr;
        m_pool.Refresh();
    } else if (nCode & kChangeBarLayout) {
        if (CSideBarFrame* frame = GetSideBarFrame()) {
            Button(IDC_OPENLIST_LEFT_BAR).SetCheck(frame->IsFunctionBarVisible());
            Button(IDC_OPENLIST_POOL_TOGGLE).SetCheck(frame->IsPhotoPoolOpen());
            Button(IDC_OPENLIST_INFO_PAGE).SetCheck(frame->IsRightPageShown(1));
            Button(IDC_OPENLIST_LAYER_PAGE).SetCheck(frame->IsRightPageShown(2));
        }
    }
    // Reached for every code, matched or not, so the slider follows the view's zoom on any update
    // while a document is known. With none left it stays at its last position.
    if (!m_bHasDoc || !m_zoom.m_hWnd) return;
    if (CNavigableView* view = GetActiveNavigableView()) m_zoom.SetPos(ZoomSliderPosition(view->GetZoom()));
}

// Called only when the progress bar comes or goes; Layout applies the same rule when the bar is
// resized in between.
void COpenListBar::ShowZoomControls(BOOL show)
{
    const int command = show ? SW_SHOW : SW_HIDE;
    m_zoom.ShowWindow(command);
    for (UINT id : kZoomButtons) Button(id).ShowWindow(command);
}

void COpenListBar::SetProgress(int percent)
{
    if (!m_progress.m_hWnd) return;
    // Any value outside 1 to 100 ends the progress, so 0, -1 and 101 all bring the zoom controls
    // back.
    const BOOL running = percent >= 1 && percent <= 100;
    const BOOL shown = m_progress.IsWindowVisible();
    // Routines report every row: most reports repeat the last percentage,
    // and a new one is shown at the pace that keeps the bar's repaints
    // cheap (its control paints each position at once); the next due
    // report shows the latest.
    if (running == shown && percent == m_nProgress) return;
    // Stored before the pace test, so a percentage dropped there still counts as reported. If 41
    // comes too soon, further reports of 41 return above and 42 gets the next chance.
    m_nProgress = percent;
    const DWORD now = ::GetTickCount();
    // The pace limits only steps of a bar already on screen; its first appearance and its end
    // always get through.
    if (running && shown && !ProgressPaintDue(m_dwProgressPainted, now)) return;
    if (running && !shown) {
        ShowZoomControls(FALSE);
        m_progress.ShowWindow(SW_SHOW);
    } else if (!running && shown) {
        m_progress.ShowWindow(SW_HIDE);
        ShowZoomControls(TRUE);
    }
    m_progress.SetPos(percent);
    // Long work pumps no messages: what changed is painted now, the zoom
    // controls' place when they came or went.
    if (running != shown) {
        // On a change of visibility the whole shared area is redrawn, with RDW_ALLCHILDREN because
        // the bar, slider and buttons in it are child windows. The area is worked out afresh from
        // the current client size.
        CRect client;
        GetClientRect(&client);
        const CRect area = ProgressArea(LayOutBottomBar(client, ::GetSystemMetrics(SM_CYHSCROLL)));
        RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    } else if (running) {
        m_progress.UpdateWindow();
    }
    // This is the time taken before painting, so the interval runs from the start of one paint to
    // the next.
    m_dwProgressPainted = now;
}

BOOL COpenListBar::PreTranslateMessage(MSG* pMsg)
{
    // Moves are caught here because the pointer is over a child button, whose window receives the
    // message and not the bar.
    if (pMsg->message == WM_MOUSEMOVE && m_tip.m_hWnd) {
        CPoint cursor(pMsg->pt);
        bool shown = false;
        for (int i = 0; i < kButtonCount && !shown; ++i) {
            const ButtonRow& row = kButtons[i];
            CSkinButton& button = m_buttons[size_t(i)];
            // Toggles and file buttons have no tip key, and zoom buttons hidden by the progress
            // bar must not answer for their old place.
            if (!row.tipKey || !button.m_hWnd || !button.IsWindowVisible()) continue;
            CRect rect;
            button.GetWindowRect(&rect);
            if (!rect.PtInRect(cursor)) continue;
            // Screen coordinates, like the message's pt and the button's rectangle: a button at
            // 200, 600 puts the tip at 215, 600.
            const POINT anchor{rect.left + kTipOffset, rect.top};
            m_tip.Show(g_messageText.GetText(row.tipKey), &anchor);
            shown = true;
        }
        if (!shown) m_tip.Hide();
    }
    return CSideBarDlg::PreTranslateMessage(pMsg);
}
