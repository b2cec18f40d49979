/*
 * Previews a layer opacity by setting it on the document's active layer and redrawing the views. A
 * slider change arrives as a percentage, is kept in m_nOpacityPercent and converted by
 * PercentToOpacity. SetDocument has to run before any change, since it records the opacity that
 * Cancel puts back.
 */
#include "OpacityDlg.h"

#include "ToolDialogLook.h"
#include "document/Layer.h"
#include "document/OpacityPercent.h"
#include "document/win/DemoDoc.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(COpacityDlg, CZTDialog)
    ON_MESSAGE(WM_SLIDEREDIT_CHANGED, OnValueChanged)
END_MESSAGE_MAP()

COpacityDlg::COpacityDlg(CWnd* pParent) : CZTDialog(IDD_OPACITY, pParent) {}

void COpacityDlg::SetDocument(CDemoDoc* document)
{
    m_preview.SetDocument(document);
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // Without an active layer the recorded value stays 255; ShowOpacity then finds no layer to set
    // either.
    if (layer) m_nOpenedOpacity = layer->GetOpacity();
}

void COpacityDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_SliderEdit(pDX, IDC_TOOL_VALUE, m_value, FALSE);
    DDX_Control(pDX, IDC_TOOL_TEXT2, m_label);
    DDX_Control(pDX, IDC_TOOL_TEXT1, m_note);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Text(pDX, IDC_TOOL_VALUE, m_nOpacityPercent);
    // Follows the DDX_Text of the same control, because a failed range check returns the focus to
    // the control exchanged last.
    DDV_MinMaxInt(pDX, m_nOpacityPercent, 0, 100);
}

BOOL COpacityDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_value.SetValue(m_nOpacityPercent);
    SetKeyedTexts(*this, {{0, L"IDD_OPACITY"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_OPACITY"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_OPACITY"},
                          {IDOK, L"m_okIDD_OPACITY"},
                          {IDCANCEL, L"m_cancIDD_OPACITY"}});
    SkinToolButtons({&m_ok, &m_cancel});
    // All three bytes are equal, so COLORREF's blue-green-red order makes no difference.
    m_note.SetTextColor(0x999999);
    return TRUE;
}

void COpacityDlg::ShowOpacity(BYTE opacity)
{
    CDemoDoc* doc = m_preview.Document();
    CLayer* layer = doc ? doc->GetActiveLayer() : nullptr;
    if (!layer) return;
    layer->SetOpacity(opacity, FALSE);
    m_preview.Redraw();
}

LRESULT COpacityDlg::OnValueChanged(WPARAM wParam, LPARAM)
{
    m_nOpacityPercent = int(wParam);
    ShowOpacity(PercentToOpacity(m_nOpacityPercent));
    return 0;
}

void COpacityDlg::OnCancel()
{
    m_preview.Restore();
    ShowOpacity(m_nOpenedOpacity);
    // ShowOpacity returns before redrawing when there is no layer, so the restored picture needs
    // its own redraw.
    m_preview.Redraw();
    EndDialog(IDCANCEL);
}
