// The rows of the two tone dialogs and what each editor is handed.
#include "ColorLevelDlg.h"
#include "CurveDlg.h"

#include "document/win/DemoDoc.h"
#include "res/resource.h"

namespace {

// The values are matched to ToneDialogRow by position alone. Two neighbours of the same type could
// be swapped and still compile: the four numbered keys are save filter, save title, load filter
// and load title.
const ToneDialogRow kLevelRow = {
    IDD_COLORLEVEL,
    L"IDD_COLORLEVEL",
    L"m_static1IDD_COLORLEVEL",
    L"m_okIDD_COLORLEVEL",
    L"m_cancIDD_COLORLEVEL",
    L"m_resetIDD_COLORLEVEL",
    L"m_saveIDD_COLORLEVEL",
    L"m_loadIDD_COLORLEVEL",
    IDC_LEVEL_RESET,
    IDC_LEVEL_SAVE,
    IDC_LEVEL_LOAD,
    IDC_LEVEL_CHANNEL,
    IDC_LEVEL_EDITOR,
    L".clv",
    L"DlgColorLevel1",
    L"DlgColorLevel2",
    L"DlgColorLevel3",
    L"DlgColorLevel4",
    L"色阶调节",
    false,
};

// The final true makes OnLoad set the channel list back to RGB, unlike the levels row.
const ToneDialogRow kCurveRow = {
    IDD_CURVE,
    L"IDD_CURVE",
    L"m_static1IDD_CURVE",
    L"m_okIDD_CURVE",
    L"m_cancelIDD_CURVE",
    L"m_resetIDD_CURVE",
    L"m_saveIDD_CURVE",
    L"m_loadIDD_CURVE",
    IDC_CURVE_RESET,
    IDC_CURVE_SAVE,
    IDC_CURVE_LOAD,
    IDC_CURVE_CHANNEL,
    IDC_CURVE_EDITOR,
    L".cur",
    L"DlgCurve1",
    L"DlgCurve2",
    L"DlgCurve3",
    L"DlgCurve4",
    L"曲线调节",
    true,
};

}  // namespace

CColorLevelDlg::CColorLevelDlg(CWnd* pParent) : CToneDialog(kLevelRow, pParent) {}

// The levels editor gets its picture before the dialog opens, and only once the backup exists.
// After a failure it is left without the new picture.
bool CColorLevelDlg::SetImage(CDibImage* image)
{
    if (!CToneDialog::SetImage(image)) return false;
    m_editor.SetImage(image);
    return true;
}

void CColorLevelDlg::SetDocument(CDemoDoc* document)
{
    CToneDialog::SetDocument(document);
    m_editor.SetDocument(document);
}

CCurveDlg::CCurveDlg(CWnd* pParent) : CToneDialog(kCurveRow, pParent) {}

// The curve editor is served later, from OnInitDialog, and takes what SetImage and SetDocument
// left in m_preview.
void CCurveDlg::PrepareEditor()
{
    m_editor.SetImage(m_preview.Image());
    m_editor.SetDocument(m_preview.Document());
}
