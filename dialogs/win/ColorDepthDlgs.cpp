/*
 * Three modal dialogs load their controls from public members as they open and store the user's
 * choice in those members in OnOK, so a caller sets the members first and reads them after IDOK.
 * Depths travel as a box index: OnInitDialog turns the bit count into the box to check, and OnOK
 * turns the checked box back into a count through a small table. The order of the choice ids, the
 * check box arrays and those tables must therefore stay in step. No picture is touched here.
 */
#include "ColorDepthDlgs.h"

#include "ToolDialogLook.h"
#include "dialogs/ColorLimit.h"
#include "res/resource.h"

namespace {

// Shared by all three dialogs; the position of an id is the index of its check box member.
// CDitherDlg uses only the first two.
const int kChoices[3] = {IDC_TOOL_CHOICE1, IDC_TOOL_CHOICE2, IDC_TOOL_CHOICE3};

// The index of the first checked box, the last when none is.
int CheckedIndex(const CSkinCheckBox* boxes, int count)
{
    // The last box is not tested, since it is the answer either way. With three boxes and none
    // checked the result is 2, which CIncBppDlg::OnOK reads as 24 bits.
    for (int i = 0; i < count - 1; ++i)
        if (boxes[i].GetCheck() == BST_CHECKED) return i;
    return count - 1;
}

void CheckOnly(CSkinCheckBox* boxes, int count, int index)
{
    for (int i = 0; i < count; ++i) boxes[i].SetCheck(i == index ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

CDecBppDlg::CDecBppDlg(CWnd* pParent) : CZTDialog(IDD_DECBPP, pParent) {}

void CDecBppDlg::DoDataExchange(CDataExchange* pDX)
{
    // DDX_Control attaches each member to its window during the first exchange, which the base
    // OnInitDialog runs. Members must not be used as windows before that.
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOL_TEXT1, m_methodGroup);
    DDX_Control(pDX, IDC_TOOL_TEXT2, m_bitsGroup);
    DDX_Control(pDX, IDC_BPP_STANDARD, m_standard);
    DDX_Control(pDX, IDC_BPP_OPTIMAL, m_optimal);
    DDX_Control(pDX, IDC_BPP_ERROR_DIFFUSION, m_errorDiffusion);
    DDX_Control(pDX, IDC_BPP_LIMIT, m_limit);
    for (int i = 0; i < 3; ++i) DDX_Control(pDX, kChoices[i], m_bits[i]);
    DDX_Control(pDX, IDC_TOOL_TEXT3, m_colorsLabel);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Text(pDX, IDC_TOOL_VALUE, m_nColorLimit);
    // Larger limits are lowered to the depth's bound.
    DDV_MinMaxLong(pDX, m_nColorLimit, 2, 0x7FFFFFFF);
}

BOOL CDecBppDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_DECBPP"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_DECBPP"},
                          {IDC_BPP_STANDARD, L"m_r2IDD_DECBPP"},
                          {IDC_BPP_OPTIMAL, L"m_optIDD_DECBPP"},
                          {IDC_BPP_ERROR_DIFFUSION, L"m_errIDD_DECBPP"},
                          {IDC_BPP_LIMIT, L"m_limitcolorsIDD_DECBPP"},
                          {IDC_TOOL_TEXT3, L"m_static3IDD_DECBPP"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_DECBPP"},
                          {IDC_TOOL_CHOICE1, L"m_r1IDD_DECBPP"},
                          {IDC_TOOL_CHOICE2, L"m_r4IDD_DECBPP"},
                          {IDC_TOOL_CHOICE3, L"m_r8IDD_DECBPP"},
                          {IDOK, L"m_okIDD_DECBPP"},
                          {IDCANCEL, L"m_cancIDD_DECBPP"}});
    SkinToolButtons({&m_ok, &m_cancel});
    // Boxes stand for 1, 4 and 8 bits, so 8 checks index 2 and 4 checks index 1. Any other value
    // falls back to the 1-bit box.
    CheckOnly(m_bits, 3, m_nBits == 8 ? 2 : m_nBits == 4 ? 1 : 0);
    m_optimal.SetCheck(BST_CHECKED);
    m_nMethod = 0;
    m_errorDiffusion.SetCheck(BST_CHECKED);
    m_limit.SetCheck(BST_UNCHECKED);
    return TRUE;
}

void CDecBppDlg::OnOK()
{
    static const int kBits[3] = {1, 4, 8};
    // Tested from the deepest box down, with 1 bit as the fallback when neither of the other two
    // is checked.
    m_nBits = kBits[m_bits[2].GetCheck() == BST_CHECKED ? 2 : m_bits[1].GetCheck() == BST_CHECKED ? 1 : 0];
    if (m_optimal.GetCheck() == BST_CHECKED) m_nMethod = 1;
    m_nErrorDiffusion = m_errorDiffusion.GetCheck() == BST_CHECKED;
    const bool ticked = m_limit.GetCheck() == BST_CHECKED;
    // Only a ticked limit is read: one that is no number or below 2 is
    // refused with the range message, once, and the dialog stays open.
    if (ticked && !UpdateData(TRUE)) return;
    // The depth must be stored before this call, because the limit depends on it. Without a tick
    // the edit field has not been read on this click, so its text plays no part.
    m_nColorLimit = ColorLimitFor(m_nBits, ticked, m_nColorLimit);
    ShowNumber(*this, IDC_TOOL_VALUE, int(m_nColorLimit));
    EndDialog(IDOK);
}

CIncBppDlg::CIncBppDlg(CWnd* pParent) : CZTDialog(IDD_INCBPP, pParent) {}

void CIncBppDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOL_TEXT1, m_group);
    for (int i = 0; i < 3; ++i) DDX_Control(pDX, kChoices[i], m_bits[i]);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CIncBppDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_INCBPP"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_INCBPP"},
                          {IDC_TOOL_CHOICE1, L"m_r4IDD_INCBPP"},
                          {IDC_TOOL_CHOICE2, L"m_r8IDD_INCBPP"},
                          {IDC_TOOL_CHOICE3, L"m_r24IDD_INCBPP"},
                          {IDOK, L"m_okIDD_INCBPP"},
                          {IDCANCEL, L"m_cancIDD_INCBPP"}});
    SkinToolButtons({&m_ok, &m_cancel});
    // Here the boxes stand for 4, 8 and 24 bits; any depth other than 4 or 8 opens on 24.
    CheckOnly(m_bits, 3, m_nBits == 4 ? 0 : m_nBits == 8 ? 1 : 2);
    return TRUE;
}

void CIncBppDlg::OnOK()
{
    static const int kBits[3] = {4, 8, 24};
    // The table must list the depths in the order OnInitDialog checks them: a second box checked
    // gives index 1 and so 8 bits.
    m_nBits = kBits[CheckedIndex(m_bits, 3)];
    EndDialog(IDOK);
}

CDitherDlg::CDitherDlg(CWnd* pParent) : CZTDialog(IDD_DITHER, pParent) {}

void CDitherDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    for (int i = 0; i < 2; ++i) DDX_Control(pDX, kChoices[i], m_methods[i]);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CDitherDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_DITHER"},
                          {IDC_TOOL_CHOICE1, L"m_r1IDD_DITHER"},
                          {IDC_TOOL_CHOICE2, L"m_r2IDD_DITHER"},
                          {IDOK, L"m_okIDD_DITHER"},
                          {IDCANCEL, L"m_cancIDD_DITHER"}});
    SkinToolButtons({&m_ok, &m_cancel});
    // Opens on the first method whatever m_nMethod holds, so a caller cannot preset the choice.
    CheckOnly(m_methods, 2, 0);
    return TRUE;
}

void CDitherDlg::OnOK()
{
    m_nMethod = m_methods[1].GetCheck() == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}
