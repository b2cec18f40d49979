/*
 * Keeps the selected tab, the mode and page kind stored in the active document, and the page shown
 * by the main window in step. Tab clicks and followed document changes both end in SetMode, which
 * writes to the document, selects the tab and asks the frame for the page. The document is not
 * owned and may be null; the mode then lives in m_nMode alone. Painting records where the mode
 * picture landed, so that a later mode change can invalidate just that spot.
 */
#include "TopTabBar.h"

#include "document/ImageCache.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "document/win/DrawImage.h"
#include "res/resource.h"
#include "sidebars/LeftBarPages.h"
#include "sidebars/TopTabLayout.h"
#include "skin/win/CachedPicture.h"

namespace {

// The document changes the tabs follow: the last document closed, the active
// one changed, a document chose another mode or page.
const unsigned kFollowedChanges = kChangeNoDocumentLeft | kChangeActiveDoc | kChangeMode;

// In mode order: the tab's control and its wide and narrow skins.
const struct {
    UINT id;
    const wchar_t* wideSkin;
    const wchar_t* narrowSkin;
} kTabs[CTopTabBar::kModeCount] = {
    {IDC_TOPTAB_BASE_ADJUST, L"\\data\\images\\BaseAdjust.png", L"\\data\\images\\BaseAdjust_sm.png"},
    {IDC_TOPTAB_CAMERA_REVISE, L"\\data\\images\\CameraRevise.png", L"\\data\\images\\CameraRevise_sm.png"},
    {IDC_TOPTAB_SUPER_RESTORE, L"\\data\\images\\SuperRestore.png", L"\\data\\images\\SuperRestore_sm.png"},
    {IDC_TOPTAB_ORIGINAL_COMPOSE, L"\\data\\images\\OriginalCompose.png", L"\\data\\images\\OriginalCompose_sm.png"},
    {IDC_TOPTAB_DARKROOM, L"\\data\\images\\DigitalDarkroom.png", L"\\data\\images\\DigitalDarkroom_sm.png"},
    {IDC_TOPTAB_TEXT_ART, L"\\data\\images\\TextArt.png", L"\\data\\images\\TextArt_sm.png"},
};
// Every tab's id lies in this range.
const UINT kFirstTabId = IDC_TOPTAB_BASE_ADJUST;
const UINT kLastTabId = IDC_TOPTAB_DARKROOM;
const int kTabFrames = 7;
const int kTabCorner = 6;

const UINT kHelpButton = IDC_TOPTAB_HELP;
const wchar_t kHelpSkin[] = L"\\data\\images\\help.png";
const int kHelpFrames = 5;
const int kHelpCorner = 6;

const wchar_t kBackground[] = L"\\data\\images\\TopTabBG.png";
const wchar_t kModePicture[] = L"\\data\\images\\TopTab_Mode.png";
// Under a missing background picture.
const COLORREF kPlainBackground = RGB(0xF3, 0xF3, 0xF3);

}  // namespace

BEGIN_MESSAGE_MAP(CTopTabBar, CSideBarDlg)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_CONTROL_RANGE(BN_CLICKED, kFirstTabId, kLastTabId, OnTabClicked)
    ON_BN_CLICKED(kHelpButton, OnHelp)
END_MESSAGE_MAP()

CTopTabBar::CTopTabBar(CWnd* pParent) : CSideBarDlg(IDD, pParent) { m_strName = L"TopTabBar"; }

CTopTabBar::~CTopTabBar() { g_imageCache.Trim(); }

void CTopTabBar::DoDataExchange(CDataExchange* pDX)
{
    CSideBarDlg::DoDataExchange(pDX);
    for (int mode = 0; mode < kModeCount; ++mode) DDX_Control(pDX, int(kTabs[mode].id), m_tabs[size_t(mode)]);
    DDX_Control(pDX, kHelpButton, m_help);
}

// The base call comes first because it binds the button members to their controls. SetMode then
// runs again with the kept mode, since a call made before the window existed could not select a
// tab.
BOOL CTopTabBar::OnInitDialog()
{
    CSideBarDlg::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    SetTabSkins(WideTabSkinsAtStart(client.Width()));
    m_help.SetSkin(kHelpSkin, kHelpFrames, kHelpCorner);
    SetMode(m_nMode);
    return TRUE;
}

void CTopTabBar::SetTabSkins(bool wide)
{
    for (int mode = 0; mode < kModeCount; ++mode) {
        CSkinButton& tab = m_tabs[size_t(mode)];
        tab.SetSkin(wide ? kTabs[mode].wideSkin : kTabs[mode].narrowSkin, kTabFrames, kTabCorner);
        // A new skin brings the default map: the tabs' own goes back on.
        tab.SetFrameMap(0, 1, 2, 5, 4, 2, 6, 3);
    }
}

// The page kind is read from the document, passed through ShownPageKind and stored back, so the
// document holds the kind that was really shown. A caller that wants another page must therefore
// set m_nPanelKind before calling.
void CTopTabBar::SetMode(int mode)
{
    m_nMode = ValidMode(mode);
    if (m_pDoc) m_pDoc->m_nMode = m_nMode;
    for (int tab = 0; tab < kModeCount; ++tab)
        if (m_tabs[size_t(tab)].m_hWnd) m_tabs[size_t(tab)].SetSelected(tab == m_nMode);
    const int kind = ShownPageKind(m_nMode, m_pDoc != nullptr, m_pDoc ? m_pDoc->m_nPanelKind : 0);
    if (m_pDoc) m_pDoc->m_nPanelKind = kind;
    // During start-up the page is made before the main window is there.
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->ShowPanel(kind, 1);
    if (m_hWnd) InvalidateRect(&m_rcIndicator, FALSE);
}

void CTopTabBar::OnDocUpdate(unsigned nCode, CDemoDoc* pDoc)
{
    // A closing document is not followed, but must not be written to after.
    if (HeldDocumentGone(nCode, pDoc, m_pDoc)) m_pDoc = nullptr;
    // The held pointer is cleared above this test, so a closing document is let go even when its
    // code is not a followed one.
    if (!(nCode & kFollowedChanges)) return;
    m_pDoc = pDoc;
    // Without a document the first mode is chosen; otherwise the document's own mode is read
    // before SetMode writes it back.
    SetMode(pDoc ? pDoc->m_nMode : 0);
}

void CTopTabBar::OnTabClicked(UINT nId)
{
    for (int mode = 0; mode < kModeCount; ++mode)
        if (kTabs[mode].id == nId) ClickTab(mode);
}

void CTopTabBar::ClickTab(int mode)
{
    if (!TabClickChanges(m_nMode, mode, m_pDoc != nullptr, m_pDoc ? m_pDoc->m_nPanelKind : 0)) return;
    // Must precede SetMode, which would otherwise work out the page from the kind left by the
    // previous mode.
    if (m_pDoc) m_pDoc->m_nPanelKind = ModePageKind(mode);
    SetMode(mode);
}

// The local help page under the program folder, opened maximised.
void CTopTabBar::OnHelp() { GetAppShell().OpenQuickGuide(); }

// Returns the rectangle it was given, or an empty one while there is no window.
CRect CTopTabBar::Place(int left, int top, int right, int bottom)
{
    if (!m_hWnd) return CRect();
    // The old width has to be taken before SetWindowPos, as the skin choice compares it with the
    // new one and reloads skins only when that asks for a change.
    CRect client;
    GetClientRect(&client);
    const int width = right - left;
    switch (TabSkinChangeOnResize(client.Width(), width)) {
    case TabSkinChange::Wide: SetTabSkins(true); break;
    case TabSkinChange::Narrow: SetTabSkins(false); break;
    case TabSkinChange::Keep: break;
    }
    SetWindowPos(nullptr, left, top, width, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    for (int mode = 0; mode < kModeCount; ++mode)
        if (m_tabs[size_t(mode)].m_hWnd) m_tabs[size_t(mode)].MoveWindow(TabRect(mode, width), TRUE);
    if (m_help.m_hWnd) m_help.MoveWindow(HelpButtonRect(width), TRUE);
    // The buffer was made for the old size; the next paint prepares another.
    m_backBuffer.Drop();
    return CRect(left, top, right, bottom);
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
BOOL CTopTabBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CTopTabBar::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC* dc = m_backBuffer.Prepare(paint, client.Size());
    // CPaintDC has already validated the area, so giving up here does not bring on endless paint
    // messages.
    if (!dc) return;
    CCachedPicture background(kBackground);
    if (background.Get())
        DrawImageInRect(dc->m_hDC, background.Get(), client, kDrawStretch);
    else
        dc->FillSolidRect(&client, kPlainBackground);
    CCachedPicture modes(kModePicture);
    if (CDibImage* picture = modes.Get()) {
        const int width = int(picture->GetWidth()), height = int(picture->GetHeight());
        // Kept for SetMode to invalidate. If the picture is missing, the rectangle from the last
        // successful paint stays.
        m_rcIndicator = IndicatorRect(client.Height(), height);
        const FrameSpan frame = IndicatorFrame(width, m_nMode);
        DrawImagePart(dc->m_hDC, picture, frame.left, 0, frame.right, height, m_rcIndicator);
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
}
