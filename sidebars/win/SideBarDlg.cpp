/*
 * Gives the docking-bar pages their common behaviour: main-window shortcuts, and messages that
 * tell the parent about a new size or the end of the page. TellParent carries these with the
 * page's window handle as wParam. The free functions serve the pages for commands, background and
 * held documents.
 */
#include "SideBarDlg.h"

#include "document/win/DemoDocCommandIds.h"
#include "framework/win/AfxWin.h"
#include "panels/win/MainWindowKeys.h"
#include "panels/win/PanelMessages.h"

void ForwardCommand(UINT nCommandId)
{
    CWnd* pMain = AfxGetMainWnd();
    if (!pMain) return;
    pMain->OnCmdMsg(nCommandId, CN_COMMAND, nullptr, nullptr);
}

void PaintLeftBarBackground(CWnd& page)
{
    CPaintDC dc(&page);
    CRect client;
    page.GetClientRect(&client);
    dc.FillSolidRect(&client, 0xF3F3F3);
}

bool HeldDocumentGone(unsigned nCode, const CDemoDoc* pTold, const CDemoDoc* pHeld)
{
    // The last-document code counts whatever pTold is. A page holding A is not affected when B
    // closes, and a page holding nothing gets false.
    return pHeld && ((nCode & kChangeNoDocumentLeft) || ((nCode & kChangeDocumentClosing) && pTold == pHeld));
}

BEGIN_MESSAGE_MAP(CSideBarDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSideBarDlg::CSideBarDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_nDialogId(nIDTemplate) {}

BOOL CSideBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hAccel = LoadMainWindowKeys();
    return TRUE;
}

BOOL CSideBarDlg::PreTranslateMessage(MSG* pMsg)
{
    // Shortcuts come first: a key taken as one never reaches the dialog's own key handling.
    return TranslateMainWindowKey(m_hAccel, pMsg) || CDialog::PreTranslateMessage(pMsg);
}

void CSideBarDlg::TellParent(UINT message, bool bSend)
{
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent) return;
    if (bSend)
        ::SendMessageW(parent, message, WPARAM(m_hWnd), 0);
    else
        ::PostMessageW(parent, message, WPARAM(m_hWnd), 0);
}

void CSideBarDlg::OnOK()
{
    // Posted, so the host handles it after this handler, not in the middle of it.
    TellParent(WM_PANEL_ENDED, false);
    CDialog::OnOK();
}

void CSideBarDlg::OnCancel()
{
    TellParent(WM_PANEL_CANCELLED, false);
    CDialog::OnCancel();
}

void CSideBarDlg::OnSize(UINT nType, int cx, int cy)
{
    TellParent(WM_PANEL_RESIZED, false);
    CDialog::OnSize(nType, cx, cy);
}

void CSideBarDlg::OnDestroy()
{
    // Sent, so the host forgets the page before its window is gone.
    TellParent(WM_PANEL_ENDED, true);
    CDialog::OnDestroy();
}
