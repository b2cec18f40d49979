/*
 * Adds the preview panel to the system's file prompts through a dialog template named in the
 * OPENFILENAME structure. Each constructor sets the template before the dialog is shown,
 * OnInitDialog then prepares the panel, and WM_TIMER messages drive its preview. The save prompt
 * also moves the panel's controls on a resize and shows or hides the JPEG quality list as the file
 * type changes; the open prompt leaves the controls where its template put them.
 */
#include "FilePreviewPrompts.h"

#include "DialogLook.h"

#include "res/resource.h"

namespace {

// The flag makes the system read hInstance and lpTemplateName, so the three are set together, and
// before DoModal.
void UseTemplate(OPENFILENAMEW& ofn, UINT templateId)
{
    ofn.Flags |= OFN_ENABLETEMPLATE;
    ofn.hInstance = AfxGetResourceHandle();
    ofn.lpTemplateName = MAKEINTRESOURCEW(templateId);
}

}  // namespace

IMPLEMENT_DYNAMIC(CFileOpenPre, CFileDialogEx)
IMPLEMENT_DYNAMIC(CFileSavePre, CFileDialog)

BEGIN_MESSAGE_MAP(CFileOpenPre, CFileDialogEx)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CFileOpenPre::CFileOpenPre(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                           LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialogEx(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
    UseTemplate(m_ofn, IDD_FILEOPENPRE);
}

void CFileOpenPre::DoDataExchange(CDataExchange* pDX) { m_panel.Exchange(pDX, FALSE); }

BOOL CFileOpenPre::OnInitDialog()
{
    CFileDialogEx::OnInitDialog();
    m_panel.Init(*this, m_bOpenFileDialog);
    return TRUE;
}

void CFileOpenPre::OnTimer(UINT_PTR nIDEvent)
{
    m_panel.Tick(*this);
    CFileDialogEx::OnTimer(nIDEvent);
}

BEGIN_MESSAGE_MAP(CFileSavePre, CFileDialog)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_CBN_SELCHANGE(CFilePreviewPanel::kQualityListId, OnQualityChosen)
    ON_CBN_EDITCHANGE(CFilePreviewPanel::kQualityListId, OnQualityTyped)
END_MESSAGE_MAP()

CFileSavePre::CFileSavePre(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                           LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
    UseTemplate(m_ofn, IDD_FILESAVEPRE);
}

void CFileSavePre::DoDataExchange(CDataExchange* pDX) { m_panel.Exchange(pDX, TRUE); }

BOOL CFileSavePre::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    m_panel.Init(*this, m_bOpenFileDialog);
    // Comes after Init, which fills the list but does not hide it when saving; the type selected
    // at the start may not be one that saves a JPEG.
    m_panel.ShowQualityFor(m_ofn);
    return TRUE;
}

void CFileSavePre::OnInitDone() { CentrePromptOverOwner(*this); }

// The dialog has put the new row into the structure it was given.
void CFileSavePre::OnTypeChange() { m_panel.ShowQualityFor(m_ofn); }

void CFileSavePre::OnTimer(UINT_PTR nIDEvent)
{
    m_panel.Tick(*this);
    CFileDialog::OnTimer(nIDEvent);
}

void CFileSavePre::OnSize(UINT nType, int cx, int cy)
{
    CFileDialog::OnSize(nType, cx, cy);
    CRect client;
    GetClientRect(&client);
    m_panel.Layout(client);
}
