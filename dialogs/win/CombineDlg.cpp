/*
 * Four rows, for red, green, blue and alpha, share one index across the id tables, the list
 * controls and the result arrays. OnInitDialog gives each document entry its background picture,
 * and OnOK gets the picture back from the chosen entry, so no separate table of documents is kept.
 * The results are written only once the choice has passed its check.
 */
#include "CombineDlg.h"

#include "DocumentLists.h"
#include "ToolDialogLook.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "res/resource.h"

namespace {

const int kDocumentLists[4] = {IDC_COMBINE_RED_DOC, IDC_COMBINE_GREEN_DOC, IDC_COMBINE_BLUE_DOC, IDC_COMBINE_ALPHA_DOC};
const int kChannelLists[4] = {IDC_COMBINE_RED_CHANNEL, IDC_COMBINE_GREEN_CHANNEL, IDC_COMBINE_BLUE_CHANNEL,
                              IDC_COMBINE_ALPHA_CHANNEL};
// Each colour row opens on its own channel and alpha on grey. As the colour rows also open on the
// first document, an immediate OK recombines that photo's own channels.
const int kOpeningChannels[4] = {1, 2, 3, 0};
const int kLabels[5] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT3, IDC_TOOL_TEXT4, IDC_TOOL_TEXT5, IDC_TOOL_TEXT6};
constexpr int kAlphaRow = 3;

}  // namespace

CCombineDlg::CCombineDlg(CWnd* pParent) : CZTDialog(IDD_COMBINE, pParent) {}

void CCombineDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(pDX, kDocumentLists[i], m_documents[i]);
        DDX_Control(pDX, kChannelLists[i], m_channels[i]);
    }
    for (int i = 0; i < 5; ++i) DDX_Control(pDX, kLabels[i], m_labels[i]);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CCombineDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_COMBINE"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_COMBINE"},
                          {IDC_TOOL_TEXT3, L"m_static3IDD_COMBINE"},
                          {IDC_TOOL_TEXT4, L"m_static4IDD_COMBINE"},
                          {IDC_TOOL_TEXT5, L"m_static5IDD_COMBINE"},
                          {IDC_TOOL_TEXT6, L"m_static6IDD_COMBINE"},
                          {IDOK, L"m_okIDD_COMBINE"},
                          {IDCANCEL, L"m_cancIDD_COMBINE"}});
    SkinToolButtons({&m_ok, &m_cancel});
    for (CImageComboBox& list : m_documents) SetUpDocumentList(list);
    // Must be added before the documents so that it is entry 0, which is selected below and means
    // no alpha. With photos A and B open, the alpha list reads none, A, B and the others read A,
    // B.
    m_documents[kAlphaRow].AddItem(g_messageText.GetText(L"DlgCombine1"), nullptr);
    for (CDemoDoc* doc : OpenDocuments())
        for (CImageComboBox& list : m_documents) list.AddItem(doc->GetTitle(), doc->GetBackgroundImage());
    for (int i = 0; i < 4; ++i) {
        m_documents[i].SetCurSel(0);
        m_channels[i].SetLeftAlign(TRUE);
        // OnOK stores the list index as the channel number, so this order defines 0 to 3 and
        // cannot change alone.
        FillListFromStrings(m_channels[i],
                            {IDS_TOOL_SOURCE_GRAY, IDS_TOOL_SOURCE_RED, IDS_TOOL_SOURCE_GREEN, IDS_TOOL_SOURCE_BLUE});
        m_channels[i].SetCurSel(kOpeningChannels[i]);
    }
    m_labels[4].SetTextColor(0x999999);
    return TRUE;
}

void CCombineDlg::OnOK()
{
    CDibImage* sources[4];
    for (int i = 0; i < 4; ++i) {
        const int chosen = m_documents[i].GetCurSel();
        // A list without a selection reports a negative index and yields null. The check below
        // refuses that for a colour row but accepts it for alpha.
        sources[i] = chosen >= 0 ? static_cast<CDibImage*>(m_documents[i].GetItemImage(chosen)) : nullptr;
    }
    // Red, green and blue each need a picture: a document without one would
    // make a composition that silently does nothing.
    if (!sources[0] || !sources[1] || !sources[2]) {
        ShowToolMessage(L"DlgCombine2", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        m_pSources[i] = sources[i];
        m_nChannels[i] = m_channels[i].GetCurSel();
    }
    m_nColorSpace = 0;
    EndDialog(IDOK);
}
