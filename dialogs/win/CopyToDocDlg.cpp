/*
 * Takes the selection or the whole picture of one source document and either opens it as a new
 * document or adds it as a layer to a chosen one. The source has to be set before the dialog
 * opens, because OnInitDialog inspects its selection and OnOK does nothing without it. The
 * buttons, not the stored mode, decide the route at OK.
 */
#include "CopyToDocDlg.h"

#include "DocumentLists.h"
#include "ToolDialogLook.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CCopyToDocDlg, CZTDialog)
    ON_BN_CLICKED(IDC_COPY_NEW_WINDOW, OnNewWindow)
    ON_BN_CLICKED(IDC_COPY_OTHER_WINDOW, OnOtherWindow)
END_MESSAGE_MAP()

CCopyToDocDlg::CCopyToDocDlg(CWnd* pParent) : CZTDialog(IDD_COPYTODOC, pParent) {}

void CCopyToDocDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COPY_NEW_WINDOW, m_newWindow);
    DDX_Control(pDX, IDC_COPY_OTHER_WINDOW, m_otherWindow);
    DDX_Control(pDX, IDC_COPY_SELECTION, m_selection);
    DDX_Control(pDX, IDC_COPY_WHOLE, m_whole);
    DDX_Control(pDX, IDC_COPY_TARGET, m_targets);
    DDX_Control(pDX, IDC_TOOL_TEXT1, m_label);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

void CCopyToDocDlg::SetMode(int mode)
{
    m_nMode = mode;
    // Before the window exists the mode is only stored; OnInitDialog shows it later.
    if (m_hWnd) ShowMode();
}

void CCopyToDocDlg::ShowMode()
{
    m_newWindow.SetCheck(m_nMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    m_otherWindow.SetCheck(m_nMode == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_targets.EnableWindow(m_nMode == 1);
}

BOOL CCopyToDocDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_COPYTODOC"},
                          {IDC_COPY_SELECTION, L"m_copyTypeIDD_COPYTODOC"},
                          {IDOK, L"m_okIDD_COPYTODOC"},
                          {IDCANCEL, L"m_cancelIDD_COPYTODOC"}});
    SkinToolButtons({&m_ok, &m_cancel});
    SetUpDocumentList(m_targets);
    const std::vector<CDemoDoc*> documents = OpenDocuments();
    // The entry carries the document itself, not a picture, and OnOK casts it back to CDemoDoc.
    // Both ends must keep the same type.
    for (CDemoDoc* doc : documents) m_targets.AddItem(doc->GetTitle(), doc);
    // Avoids offering the source as its own target when another photo is open. If the source is
    // first of two, entry 1 is chosen; if it is second, entry 0 already is the other one.
    m_targets.SetCurSel(documents.size() > 1 && documents.front() == m_pSource ? 1 : 0);
    ShowMode();
    const CDibImage* image = m_pSource ? m_pSource->GetActiveImage() : nullptr;
    // Without a valid selection the selection box is cleared and disabled, so OnOK then takes the
    // whole picture.
    const bool selection = image && image->SelectionIsValid();
    m_selection.SetCheck(selection ? BST_CHECKED : BST_UNCHECKED);
    m_selection.EnableWindow(selection);
    m_whole.SetCheck(selection ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

void CCopyToDocDlg::OnNewWindow() { m_targets.EnableWindow(FALSE); }

void CCopyToDocDlg::OnOtherWindow() { m_targets.EnableWindow(TRUE); }

void CCopyToDocDlg::OnOK()
{
    if (!m_pSource) return;
    const BOOL selectionOnly = m_selection.GetCheck() == BST_CHECKED;
    if (m_newWindow.GetCheck() == BST_CHECKED) {
        CImageLayer* layer = ActiveImageLayer(m_pSource);
        if (!layer) return;
        CDibImage copy;
        // The picture is filled first, and only a successful copy reaches the main frame.
        if (selectionOnly ? layer->CopySelection(&copy) : layer->RenderTo(&copy))
            if (CMainFrameLink* link = GetMainFrameLink()) link->OpenImageAsDocument(&copy);
        EndDialog(IDOK);
        return;
    }
    const int chosen = m_targets.GetCurSel();
    if (chosen >= 0)
        if (auto* target = static_cast<CDemoDoc*>(m_targets.GetItemImage(chosen)))
            target->AddLayerFromDocument(m_pSource, selectionOnly);
    EndDialog(IDOK);
}
