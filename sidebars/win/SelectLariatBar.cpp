/*
 * Fades a picture of the tools in over a background, then shows the real buttons and forwards
 * their clicks as main-window commands. StartFadeIn sets a timer; OnTimer stops it, asks
 * NextFadeTick for the next level, sets it again while steps remain and finally shows the buttons.
 * OnTimer and OnPaint share m_nFade: the paint that draws the opaque picture moves the level on to
 * kFadeDone. ResetFade must come between two fades, as StartFadeIn keeps the level it finds.
 */
#include "SelectLariatBar.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "sidebars/ModeBarLayout.h"
#include "skin/win/BufferDC.h"

using namespace modebars;

namespace {

const wchar_t kBackground[] = L"\\data\\images\\selectlariatBG.png";
const wchar_t kToolPicture[] = L"\\data\\images\\selectlariatItem.png";
const int kToolSize = 34;
const int kToolFrames = 4;
const int kToolCorner = 1;
const UINT kFadePeriod = 10;
const CPoint kTipOffset(24, 0);
const int kTipHideCheck = 2500;

}  // namespace

BEGIN_MESSAGE_MAP(CSelectLariatBar, CStatelessPageDlg)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSelectLariatBar::CSelectLariatBar(CWnd* pParent) : CStatelessPageDlg(IDD, pParent)
{
    m_toolPicture.Load(CString(g_strAppFolder + kToolPicture).GetString());
    m_background.Load(CString(g_strAppFolder + kBackground).GetString());
    // A picture without its own transparency fades as a whole: opaque.
    if (m_toolPicture.IsValid() && !m_toolPicture.AlphaIsValid()) {
        m_toolPicture.AlphaCreate();
        m_toolPicture.AlphaSet(BYTE(255));
    }
    // Starts the picture invisible, to match the starting level 0 of m_nFade.
    m_toolPicture.AlphaSetMax(0);
    m_toolRect = CentredPicture(int(m_background.GetWidth()), int(m_background.GetHeight()),
                                int(m_toolPicture.GetWidth()), int(m_toolPicture.GetHeight()));
}

CSelectLariatBar::~CSelectLariatBar() = default;

BOOL CSelectLariatBar::OnInitDialog()
{
    CStatelessPageDlg::OnInitDialog();
    const bool tips = m_tip.Create(this);
    m_tip.SetAnchorOffset(kTipOffset);
    m_tip.m_nHideCheck = kTipHideCheck;
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const LariatTool& row = kLariatTools[i];
        CSkinButton& tool = m_tools[i];
        // m_tools[i] belongs to row i of kLariatTools. A control missing from the template leaves
        // its button without a window, and Place and ShowTools skip it.
        if (!tool.SubclassDlgItem(UINT(row.controlId), this)) continue;
        tool.SetSkin(g_strAppFolder + L"\\data\\images\\" + row.skin, kToolFrames, kToolCorner);
        tool.ShowWindow(SW_HIDE);
        if (tips && row.tipKey) m_tip.AddTool(&tool, g_messageText.GetText(row.tipKey));
    }
    return TRUE;
}

BOOL CSelectLariatBar::PreTranslateMessage(MSG* pMsg)
{
    // The tip sees each message before it is dispatched, which is how it follows the mouse over
    // the tools.
    if (m_tip.m_hWnd) m_tip.RelayEvent(pMsg);
    return CStatelessPageDlg::PreTranslateMessage(pMsg);
}

BOOL CSelectLariatBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // BN_CLICKED is 0, the same high word a menu command carries; a non-zero lParam, the control's
    // window handle, tells a button click apart.
    if (HIWORD(wParam) == BN_CLICKED && lParam) {
        for (const LariatTool& row : kLariatTools)
            if (UINT(row.controlId) == LOWORD(wParam)) {
                ForwardCommand(UINT(row.commandId));
                return TRUE;
            }
    }
    return CStatelessPageDlg::OnCommand(wParam, lParam);
}

CRect CSelectLariatBar::Place(int left, int top, int right, int bottom)
{
    const CRect rect(left, top, right, bottom);
    if (!m_hWnd) return rect;
    SetWindowPos(nullptr, left, top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Tool positions come from the table in the page's own client coordinates, so they do not
    // depend on the rectangle; moving a button does not show it.
    for (size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].m_hWnd)
            m_tools[i].MoveWindow(kLariatTools[i].x, kLariatTools[i].y, kToolSize, kToolSize, FALSE);
    return rect;
}

void CSelectLariatBar::StartFadeIn()
{
    if (m_hWnd) SetTimer(kFadeTimer, kFadePeriod, nullptr);
}

// Puts the level, the picture's opacity, the buttons and the finished flag back to their starting
// values, so the next StartFadeIn begins at 0.
void CSelectLariatBar::ResetFade()
{
    if (m_hWnd) KillTimer(kFadeTimer);
    m_nFade = 0;
    m_toolPicture.AlphaSetMax(0);
    ShowTools(FALSE);
    m_bFadeFinished = FALSE;
}

void CSelectLariatBar::ShowTools(BOOL bShow)
{
    for (CSkinButton& tool : m_tools)
        if (tool.m_hWnd) tool.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CSelectLariatBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kFadeTimer) {
        // Stopped first, so the timer runs on only if NextFadeTick asks for another step.
        KillTimer(kFadeTimer);
        const FadeTick tick = NextFadeTick(m_nFade, m_bFadeFinished != FALSE);
        m_nFade = tick.level;
        if (tick.again || tick.finish) {
            m_toolPicture.AlphaSetMax(BYTE(m_nFade));
            Invalidate(FALSE);
        }
        if (tick.again) SetTimer(kFadeTimer, kFadePeriod, nullptr);
        if (tick.finish) {
            m_bFadeFinished = TRUE;
            ShowTools(TRUE);
        }
    }
    CStatelessPageDlg::OnTimer(nIDEvent);
}

BOOL CSelectLariatBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CSelectLariatBar::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CBufferDC dc(&paint, client);
    dc.SetBkMode(TRANSPARENT);
    if (m_background.IsValid()) m_background.Draw(dc.GetSafeHdc(), client);
    if (m_nFade <= kFadeOpaque) {
        if (m_toolPicture.IsValid()) m_toolPicture.Draw(dc.GetSafeHdc(), m_toolRect.left, m_toolRect.top);
        // Once opaque it is drawn this last time: the buttons cover it.
        if (m_nFade == kFadeOpaque) m_nFade = kFadeDone;
    }
}

void CSelectLariatBar::OnDestroy()
{
    // Timer and tip go while the page's window still exists.
    KillTimer(kFadeTimer);
    if (m_tip.m_hWnd) m_tip.DestroyWindow();
    CStatelessPageDlg::OnDestroy();
}
