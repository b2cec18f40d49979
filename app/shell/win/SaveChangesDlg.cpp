/*
 * Asks whether to save a changed photo and reports the chosen button as the result of DoModal. The
 * base OnInitDialog has to run before the captions are set, because the data exchange it starts
 * ties the buttons to their members.
 */
#include "SaveChangesDlg.h"

#include "DialogLook.h"
#include "app/win/LangText.h"
#include "document/win/DemoDocShell.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CSaveChangesDlg, CZTDialog)
    ON_BN_CLICKED(IDYES, OnSave)
    ON_BN_CLICKED(IDNO, OnDiscard)
END_MESSAGE_MAP()

CSaveChangesDlg::CSaveChangesDlg(const CString& photoName, CWnd* pParent)
    : CZTDialog(IDD_SAVECHANGES, pParent), m_strPhotoName(photoName)
{
}

void CSaveChangesDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDYES, m_save);
    DDX_Control(pDX, IDNO, m_discard);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CSaveChangesDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetWindowText(g_dialogText.GetText(L"IDD_SAVECHANGES"));
    SetDlgItemText(IDC_SAVECHANGES_TEXT, SaveChangesQuestion(m_strPhotoName));
    // The table holds references, so the loop below changes the dialog's own buttons and not
    // copies.
    const struct {
        CSkinButton& button;
        const wchar_t* key;
    } buttons[] = {{m_save, L"m_saveIDD_SAVECHANGES"},
                   {m_discard, L"m_discardIDD_SAVECHANGES"},
                   {m_cancel, L"m_cancIDD_SAVECHANGES"}};
    for (const auto& b : buttons) {
        b.button.SetWindowText(g_dialogText.GetText(b.key));
        SkinDialogButton(b.button);
    }
    return TRUE;
}

// MFC closes a dialog by itself for IDOK and IDCANCEL but not for IDYES or IDNO, so these two
// handlers end it.
void CSaveChangesDlg::OnSave() { EndDialog(IDYES); }

void CSaveChangesDlg::OnDiscard() { EndDialog(IDNO); }
