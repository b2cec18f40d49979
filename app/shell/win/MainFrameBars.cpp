// The main window's side of the right and bottom bars: the information and
// layer pages shown and hidden by kind and by their commands, the
// information page's panels, the progress display, and what the pages read
// of the window (its documents, bars and pages).
#include "MainFrame.h"

#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "res/resource.h"
#include "sidebars/win/InfoBar.h"
#include "sidebars/win/LayerBar.h"
#include "sidebars/win/OpenListBar.h"

namespace {

const wchar_t* RightPageName(int kind) { return kind == 1 ? L"InfoBar" : kind == 2 ? L"LayerBar" : nullptr; }

}  // namespace

CDemoDoc* CMainFrame::GetDocAt(int index) const
{
    return index >= 0 && index < int(m_docs.size()) ? m_docs[size_t(index)] : nullptr;
}

BOOL CMainFrame::IsRightPageShown(int kind)
{
    CSideBarDlg* page = kind == 1 ? static_cast<CSideBarDlg*>(m_pInfoBar.get())
                      : kind == 2 ? static_cast<CSideBarDlg*>(m_pLayerBar.get())
                                  : nullptr;
    // A page is visible only while its bar is.
    return page && page->m_hWnd && page->IsWindowVisible();
}

void CMainFrame::ShowRightPage(int kind, int show)
{
    const wchar_t* name = RightPageName(kind);
    CZTDlgBar& bar = m_bars[kRightBar];
    if (!name || !bar.m_hWnd) return;
    if (show == 1) {
        ShowBar(kRightBar, TRUE);
        bar.ShowPanel(name, CPanelHostDlg::kShow);
        return;
    }
    bar.ShowPanel(name, CPanelHostDlg::kHide);
    if (!IsRightPageShown(1) && !IsRightPageShown(2)) ShowBar(kRightBar, FALSE);
}

void CMainFrame::OnToggleInfoPage()
{
    ShowPanel(1, IsRightPageShown(1) ? 0 : 1);
    BroadcastActiveDoc(kChangeBarLayout);
}

void CMainFrame::OnUpdateInfoPage(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsRightPageShown(1)); }

void CMainFrame::OnToggleLayerPage()
{
    ShowPanel(2, IsRightPageShown(2) ? 0 : 1);
    BroadcastActiveDoc(kChangeBarLayout);
}

void CMainFrame::OnUpdateLayerPage(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsRightPageShown(2)); }

void CMainFrame::OnToggleFileInfo()
{
    if (m_pInfoBar) m_pInfoBar->ShowExifPanel(!m_pInfoBar->IsExifPanelShown());
}

void CMainFrame::OnUpdateFileInfo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pInfoBar != nullptr);
    pCmdUI->SetCheck(m_pInfoBar && m_pInfoBar->IsExifPanelShown());
}

void CMainFrame::OnToggleNavigator()
{
    if (m_pInfoBar) m_pInfoBar->ShowNavigator(!m_pInfoBar->IsNavigatorShown());
}

void CMainFrame::OnUpdateNavigator(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pInfoBar != nullptr);
    pCmdUI->SetCheck(m_pInfoBar && m_pInfoBar->IsNavigatorShown());
}

void CMainFrame::SetProgress(int percent)
{
    if (m_pOpenListBar) m_pOpenListBar->SetProgress(percent);
}
