/*
 * Keeps pixel sizes and print sizes in step while the user types in either. The caller fills in
 * the sizes, the starting sizes and the resolution before the dialog opens, and reads the results
 * after it closes. A change in one edit is converted through the resolution and the unit into its
 * partner and, with the lock on, carried over to the other side. Since writing an edit raises the
 * same notice as typing, the handlers write under an EditCoupling::Quiet guard and ignore notices
 * that arrive meanwhile.
 */
#include "ResampleDlg.h"

#include "ToolDialogLook.h"
#include "app/win/LangText.h"
#include "dialogs/DialogNumbers.h"
#include "dialogs/PrintUnits.h"
#include "res/resource.h"
#include "skin/NumberText.h"

#include <climits>

namespace {

// The largest side the document takes.
constexpr int kMaxSide = 30000;

// Each side: its pixel edit, its print edit and the other side's edits.
struct SideRow {
    int pixels, print, otherPixels, otherPrint;
};

// The two rows mirror each other, so the handlers choose a row once and then work the same way for
// width and height.
const SideRow kWidthSide = {IDC_RESAMPLE_WIDTH, IDC_RESAMPLE_PRINT_WIDTH, IDC_RESAMPLE_HEIGHT,
                            IDC_RESAMPLE_PRINT_HEIGHT};
const SideRow kHeightSide = {IDC_RESAMPLE_HEIGHT, IDC_RESAMPLE_PRINT_HEIGHT, IDC_RESAMPLE_WIDTH,
                             IDC_RESAMPLE_PRINT_WIDTH};

// Texts 4 and 7 are left out because they are the group boxes, bound to m_pixelGroup and
// m_printGroup.
const int kLabels[7] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT2, IDC_TOOL_TEXT3, IDC_TOOL_TEXT5,
                        IDC_TOOL_TEXT6, IDC_TOOL_TEXT8, IDC_TOOL_TEXT9};
const int kUnitLists[2] = {IDC_RESAMPLE_WIDTH_UNIT, IDC_RESAMPLE_HEIGHT_UNIT};

}  // namespace

// A range entry takes in every id between its two ends. Each width id therefore has to lie
// directly before its height id; another control between them would be handled as the height.
BEGIN_MESSAGE_MAP(CResampleDlg, CZTDialog)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_RESAMPLE_WIDTH, IDC_RESAMPLE_HEIGHT, OnPixelsChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_RESAMPLE_PRINT_WIDTH, IDC_RESAMPLE_PRINT_HEIGHT, OnPrintChanged)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_RESAMPLE_WIDTH_UNIT, IDC_RESAMPLE_HEIGHT_UNIT, OnUnitChanged)
    ON_BN_CLICKED(IDC_RESAMPLE_PRINT_CROP, OnPrintCrop)
END_MESSAGE_MAP()

CResampleDlg::CResampleDlg(CWnd* pParent) : CZTDialog(IDD_RESAMPLE, pParent) {}

void CResampleDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOL_TEXT4, m_pixelGroup);
    DDX_Control(pDX, IDC_TOOL_TEXT7, m_printGroup);
    for (int i = 0; i < 7; ++i) DDX_Control(pDX, kLabels[i], m_labels[i]);
    for (int i = 0; i < 2; ++i) DDX_Control(pDX, kUnitLists[i], m_units[i]);
    DDX_Control(pDX, IDC_RESAMPLE_LOCK, m_lock);
    DDX_Control(pDX, IDC_TOOL_CHOICE1, m_fast);
    DDX_Control(pDX, IDC_TOOL_CHOICE3, m_quality);
    DDX_Control(pDX, IDC_RESAMPLE_PRINT_CROP, m_printCrop);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    // Sizes beyond what the document takes, and resolutions below 1, are
    // refused here rather than ignored by the command.
    DDX_Text(pDX, IDC_RESAMPLE_WIDTH, m_nWidth);
    // Each check directly follows its own DDX_Text, because MFC returns the focus to the control
    // exchanged last when a check fails.
    DDV_MinMaxInt(pDX, m_nWidth, 1, kMaxSide);
    DDX_Text(pDX, IDC_RESAMPLE_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, 1, kMaxSide);
    DDX_Text(pDX, IDC_RESAMPLE_DPI, m_nDpi);
    DDV_MinMaxInt(pDX, m_nDpi, 1, INT_MAX);
}

BOOL CResampleDlg::OnInitDialog()
{
    {
        // The base call fills the edits from the members, which raises change notices before the
        // dialog is set up. The guard keeps the handlers out of that, and the block ends it right
        // after.
        EditCoupling::Quiet quiet(m_coupling);
        CZTDialog::OnInitDialog();
    }
    SetKeyedTexts(*this, {{0, L"IDD_RESAMPLE"},
                          {IDC_TOOL_TEXT4, L"m_static4IDD_RESAMPLE"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_RESAMPLE"},
                          {IDC_TOOL_TEXT5, L"m_static5IDD_RESAMPLE"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_RESAMPLE"},
                          {IDC_TOOL_TEXT6, L"m_static6IDD_RESAMPLE"},
                          {IDC_TOOL_TEXT7, L"m_static7IDD_RESAMPLE"},
                          {IDC_TOOL_TEXT8, L"m_static8IDD_RESAMPLE"},
                          {IDC_TOOL_TEXT9, L"m_static9IDD_RESAMPLE"},
                          {IDC_TOOL_TEXT3, L"m_static3IDD_RESAMPLE"},
                          {IDC_RESAMPLE_LOCK, L"m_check1IDD_RESAMPLE"},
                          {IDC_TOOL_CHOICE1, L"m_r1IDD_RESAMPLE"},
                          {IDC_TOOL_CHOICE3, L"m_r3IDD_RESAMPLE"},
                          {IDOK, L"m_okIDD_RESAMPLE"},
                          {IDCANCEL, L"m_cancIDD_RESAMPLE"}});
    SkinToolButtons({&m_printCrop, &m_ok, &m_cancel});
    for (CSkinStateCombo& list : m_units) {
        list.ResetContent();
        for (const wchar_t* key : {L"DlgResample1", L"DlgResample2", L"DlgResample3"})
            list.AddString(g_messageText.GetText(key));
    }
    m_quality.SetCheck(BST_CHECKED);
    m_lock.SetCheck(BST_CHECKED);
    EditCoupling::Quiet quiet(m_coupling);
    ShowNumber(*this, IDC_RESAMPLE_DPI, m_nDpi);
    // Set before ShowPrintSizes, whose conversion reads the unit.
    m_nUnit = 0;
    ShowPrintSizes();
    for (CSkinStateCombo& list : m_units) list.SetCurSel(0);
    return TRUE;
}

void CResampleDlg::ShowPrint(int editId, int pixels)
{
    CString text;
    text.Format(L"%1.2f", PixelsToPrint(pixels, m_nDpi, m_nUnit));
    SetDlgItemText(editId, text);
}

// Reads the pixel edits and not m_nWidth and m_nHeight, because typing reaches those members only
// at a data exchange.
void CResampleDlg::ShowPrintSizes()
{
    ShowPrint(IDC_RESAMPLE_PRINT_WIDTH, LeadingInt(ControlText(*this, IDC_RESAMPLE_WIDTH)));
    ShowPrint(IDC_RESAMPLE_PRINT_HEIGHT, LeadingInt(ControlText(*this, IDC_RESAMPLE_HEIGHT)));
}

// Carries a typed pixel size to the print edit and, if locked, to the other side. From a 4000 x
// 3000 start, typing 2000 as the width gives a height of 1500. The match is taken from the
// starting sizes and not from the current edits, so rounding does not build up from one keystroke
// to the next.
void CResampleDlg::OnPixelsChanged(UINT nID)
{
    if (!m_coupling.TakesEdits()) return;
    const bool width = nID == IDC_RESAMPLE_WIDTH;
    const SideRow& side = width ? kWidthSide : kHeightSide;
    const int start = width ? m_nStartWidth : m_nStartHeight, otherStart = width ? m_nStartHeight : m_nStartWidth;
    const CString typed = ControlText(*this, side.pixels);
    // An edit emptied to type a new size afresh waits for its digits.
    if (IsNumberBegun(typed)) return;
    const int value = LeadingInt(typed);
    if (value < 1) {
        // Back to the starting size, which runs this again.
        ShowNumber(*this, side.pixels, start);
        return;
    }
    const int matching = MatchingSide(value, start, otherStart);
    // The guard is taken only here, because the reset above depends on its notice getting through.
    EditCoupling::Quiet quiet(m_coupling);
    if (Locked()) ShowNumber(*this, side.otherPixels, matching);
    ShowPrint(side.print, value);
    if (Locked()) ShowPrint(side.otherPrint, matching);
}

// The reverse path, from print size to pixels. The other side's pixels are computed from the
// unrounded matching print size, not from the two decimals shown.
void CResampleDlg::OnPrintChanged(UINT nID)
{
    if (!m_coupling.TakesEdits()) return;
    const bool width = nID == IDC_RESAMPLE_PRINT_WIDTH;
    const SideRow& side = width ? kWidthSide : kHeightSide;
    const int start = width ? m_nStartWidth : m_nStartHeight, otherStart = width ? m_nStartHeight : m_nStartWidth;
    const CString typed = ControlText(*this, side.print);
    if (IsNumberBegun(typed)) return;
    const double value = LeadingDouble(typed);
    // Written as a negation so that a value that is not a number is caught too. Writing the
    // starting pixels without a guard lets OnPixelsChanged refill the print edits.
    if (!(value > 0)) {
        ShowNumber(*this, side.pixels, start);
        return;
    }
    const double matching = MatchingPrintSide(value, start, otherStart);
    EditCoupling::Quiet quiet(m_coupling);
    if (Locked()) {
        CString text;
        text.Format(L"%1.2f", matching);
        SetDlgItemText(side.otherPrint, text);
    }
    ShowNumber(*this, side.pixels, PrintToPixels(value, m_nDpi, m_nUnit));
    if (Locked()) ShowNumber(*this, side.otherPixels, PrintToPixels(matching, m_nDpi, m_nUnit));
}

// Both lists show one shared unit, so a choice in either moves the other. The pixels stay and only
// the print sizes are shown anew. A negative index means that nothing is selected.
void CResampleDlg::OnUnitChanged(UINT nID)
{
    const int index = m_units[nID == IDC_RESAMPLE_WIDTH_UNIT ? 0 : 1].GetCurSel();
    if (index < 0 || index == m_nUnit) return;
    // Stored before the lists are set, so a notice coming back from them finds the unit unchanged
    // and stops at the test above.
    m_nUnit = index;
    for (CSkinStateCombo& list : m_units) list.SetCurSel(index);
    EditCoupling::Quiet quiet(m_coupling);
    ShowPrintSizes();
}

// Closes with IDCANCEL, which skips the checks on the edits. The caller has to look at
// m_bPrintCrop to tell this from a plain cancel.
void CResampleDlg::OnPrintCrop()
{
    m_bPrintCrop = true;
    EndDialog(IDCANCEL);
}

// Only the fast box is read; anything else counts as high quality. If the base class refuses the
// entries and the dialog stays open, the next OK sets the mode again.
void CResampleDlg::OnOK()
{
    m_nMode = m_fast.GetCheck() == BST_CHECKED ? 1 : 0;
    CZTDialog::OnOK();
}
