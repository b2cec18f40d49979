/*
 * Keeps three sliders, three edits and the stored shifts in step for whichever tone range is
 * checked, and previews the result on the photo. m_shifts holds the values of all ranges at once;
 * the controls show one range's row, and ShowRange reloads them on a switch. A change typed in an
 * edit, or written there when a slider is released, goes through OnEditChange, which stores it and
 * starts the preview. m_coupling silences that path while the code fills the controls itself.
 * SetImage and SetDocument supply what the preview works on.
 */
#include "ColorBalanceDlg.h"

#include "ToolDialogLook.h"
#include "document/win/DemoDoc.h"
#include "res/resource.h"

#include <iterator>

namespace {

// Per axis: its slider, its edit and where the slider stands in pixels.
struct AxisRow {
    // A row's position in kAxes is the axis number used for m_sliders and for the second index of
    // m_shifts.
    int slider, edit;
    CRect place;
};

const AxisRow kAxes[3] = {
    {IDC_BALANCE_CYAN_RED, IDC_BALANCE_CYAN_RED_EDIT, CRect(CPoint(71, 63), CSize(284, 18))},
    {IDC_BALANCE_MAGENTA_GREEN, IDC_BALANCE_MAGENTA_GREEN_EDIT, CRect(CPoint(71, 92), CSize(284, 18))},
    {IDC_BALANCE_YELLOW_BLUE, IDC_BALANCE_YELLOW_BLUE_EDIT, CRect(CPoint(71, 120), CSize(284, 18))},
};

// The order matches the range numbers: kToneMidtones indexes both m_ranges and m_shifts.
const int kRangeButtons[3] = {IDC_BALANCE_SHADOWS, IDC_BALANCE_MIDTONES, IDC_BALANCE_HIGHLIGHTS};
const int kLabels[7] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT2, IDC_TOOL_TEXT3, IDC_TOOL_TEXT4,
                        IDC_TOOL_TEXT5, IDC_TOOL_TEXT6, IDC_TOOL_TEXT7};

int AxisOfSlider(int id)
{
    for (int i = 0; i < 3; ++i)
        if (kAxes[i].slider == id) return i;
    return -1;
}

// The message map passes on a whole span of ids, so an id that belongs to no axis gives -1 and the
// handlers ignore it.
int AxisOfEdit(int id)
{
    for (int i = 0; i < 3; ++i)
        if (kAxes[i].edit == id) return i;
    return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CColorBalanceDlg, CZTDialog)
    ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
    ON_MESSAGE(WM_SLIDER_RELEASED, OnSliderReleased)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_BALANCE_CYAN_RED_EDIT, IDC_BALANCE_YELLOW_BLUE_EDIT, OnEditChange)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BALANCE_CYAN_RED_EDIT, IDC_BALANCE_YELLOW_BLUE_EDIT, OnEditLeft)
    ON_COMMAND_RANGE(IDC_BALANCE_SHADOWS, IDC_BALANCE_HIGHLIGHTS, OnToneRange)
    ON_BN_CLICKED(IDC_BALANCE_LIGHTNESS, OnLightness)
    ON_BN_CLICKED(IDC_BALANCE_RESET, OnReset)
END_MESSAGE_MAP()

CColorBalanceDlg::CColorBalanceDlg(CWnd* pParent) : CZTDialog(IDD_COLORBALANCE, pParent) {}

void CColorBalanceDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    for (int i = 0; i < 3; ++i) {
        DDX_Control(pDX, kRangeButtons[i], m_ranges[i]);
        DDX_Control(pDX, kAxes[i].slider, m_sliders[i]);
    }
    DDX_Control(pDX, IDC_BALANCE_LIGHTNESS, m_lightness);
    DDX_Control(pDX, IDC_TOOL_TEXT8, m_balanceGroup);
    DDX_Control(pDX, IDC_TOOL_TEXT9, m_rangeGroup);
    for (int i = 0; i < 7; ++i) DDX_Control(pDX, kLabels[i], m_labels[i]);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_BALANCE_RESET, m_reset);
}

BOOL CColorBalanceDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_COLORBALANCE"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_COLORBALANCE"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_COLORBALANCE"},
                          {IDC_TOOL_TEXT3, L"m_static3IDD_COLORBALANCE"},
                          {IDC_TOOL_TEXT4, L"m_static4IDD_COLORBALANCE"},
                          {IDC_TOOL_TEXT5, L"m_static5IDD_COLORBALANCE"},
                          {IDC_TOOL_TEXT6, L"m_static6IDD_COLORBALANCE"},
                          {IDC_TOOL_TEXT7, L"m_static7IDD_COLORBALANCE"},
                          {IDC_TOOL_TEXT8, L"m_static8IDD_COLORBALANCE"},
                          {IDC_TOOL_TEXT9, L"m_static9IDD_COLORBALANCE"},
                          {IDC_BALANCE_SHADOWS, L"m_lowIDD_COLORBALANCE"},
                          {IDC_BALANCE_MIDTONES, L"m_mediumIDD_COLORBALANCE"},
                          {IDC_BALANCE_HIGHLIGHTS, L"m_hightIDD_COLORBALANCE"},
                          {IDC_BALANCE_LIGHTNESS, L"m_lightnessIDD_COLORBALANCE"},
                          {IDC_BALANCE_RESET, L"m_resetIDD_COLORBALANCE"},
                          {IDOK, L"m_okIDD_COLORBALANCE"},
                          {IDCANCEL, L"m_cancelIDD_COLORBALANCE"}});
    m_nPreserveLightness = 0;
    m_shifts.Reset();
    SkinToolButtons({&m_ok, &m_cancel, &m_reset});
    {
        // Setting up sliders and edits would otherwise raise edit changes and run the preview
        // before the user has touched anything.
        EditCoupling::Quiet quiet(m_coupling);
        for (int i = 0; i < 3; ++i) {
            m_sliders[i].MoveWindow(&kAxes[i].place);
            SetUpSlider(m_sliders[i], -kBalanceShiftLimit, kBalanceShiftLimit, 10, 0);
        }
        m_ranges[kToneMidtones].SetCheck(BST_CHECKED);
        ShowRange(kToneMidtones);
    }
    return TRUE;
}

int CColorBalanceDlg::CheckedRange() const
{
    // The first checked button wins; with none checked the midtones are assumed, so callers can
    // always use the result as an index.
    for (int i = 0; i < 3; ++i)
        if (m_ranges[i].GetCheck() == BST_CHECKED) return i;
    return kToneMidtones;
}

void CColorBalanceDlg::ShowRange(int range)
{
    // Writing the edits raises EN_CHANGE. Unsilenced, each of the three writes would store the
    // value again and start a preview.
    EditCoupling::Quiet quiet(m_coupling);
    for (int i = 0; i < 3; ++i) {
        m_sliders[i].SetPos(m_shifts.Get(range, i));
        ShowNumber(*this, kAxes[i].edit, m_shifts.Get(range, i));
    }
}

void CColorBalanceDlg::Adjust(CDibImage& image)
{
    // All three ranges are applied together, not just the one shown, so the result does not depend
    // on which button is checked.
    m_processor.ColorBalanceRanges(&image, &image, m_shifts.Table(), m_nPreserveLightness);
}

// During a drag the number and the stored shift follow the slider, but nothing is previewed; that
// waits for the release, so a long drag costs one preview instead of one per step.
LRESULT CColorBalanceDlg::OnSliderMoving(WPARAM wParam, LPARAM lParam)
{
    const int axis = AxisOfSlider(int(wParam));
    if (axis < 0) return 0;
    EditCoupling::Quiet quiet(m_coupling);
    ShowNumber(*this, kAxes[axis].edit, int(lParam));
    m_shifts.Store(CheckedRange(), axis, int(lParam));
    return 0;
}

// Unlike OnSliderMoving this leaves the coupling on: SetWindowText-style writes to an edit notify
// at once, and that notification brings OnEditChange in to do the preview.
LRESULT CColorBalanceDlg::OnSliderReleased(WPARAM wParam, LPARAM lParam)
{
    const int axis = AxisOfSlider(int(wParam));
    if (axis < 0) return 0;
    // With the coupling on, the edit's change previews.
    ShowNumber(*this, kAxes[axis].edit, int(lParam));
    CaretToEnd(*this, kAxes[axis].edit);
    m_shifts.Store(CheckedRange(), axis, int(lParam));
    return 0;
}

void CColorBalanceDlg::OnEditChange(UINT nID)
{
    const int axis = AxisOfEdit(int(nID));
    int typed = 0;
    // An edit can report a change before DoDataExchange has attached the sliders, hence the window
    // test. Text that is no number, such as a lone minus sign, leaves the slider, the stored shift
    // and the picture as they were.
    if (axis < 0 || !m_coupling.TakesEdits() || !m_sliders[axis].m_hWnd || !TypedNumber(*this, int(nID), typed))
        return;
    m_sliders[axis].SetPos(typed);
    // The routine takes -100..100: a typed value beyond acts as the end.
    m_shifts.Store(CheckedRange(), axis, typed);
    m_preview.Preview([this](CDibImage& image) { Adjust(image); });
}

void CColorBalanceDlg::OnEditLeft(UINT nID)
{
    const int axis = AxisOfEdit(int(nID));
    // Leaving the edit shows the stored shift again, so unfinished or out-of-range text does not
    // stay beside a slider that says something else.
    if (axis >= 0) ShowHeldNumber(*this, m_coupling, int(nID), m_shifts.Get(CheckedRange(), axis));
}

// Works from the buttons' state rather than nID. No preview is needed, since switching ranges
// changes what is shown and not the shifts.
void CColorBalanceDlg::OnToneRange(UINT nID) { ShowRange(CheckedRange()); }

void CColorBalanceDlg::OnLightness()
{
    m_nPreserveLightness = m_lightness.GetCheck() == BST_CHECKED ? 1 : 0;
    m_preview.Preview([this](CDibImage& image) { Adjust(image); });
}

// The shifts are cleared before ShowRange reads them, and ShowRange is silent, so no preview runs
// in between. With every shift at 0 the backup is simply put back instead of computing a balance.
void CColorBalanceDlg::OnReset()
{
    m_shifts.Reset();
    for (int i = 0; i < 3; ++i) m_ranges[i].SetCheck(i == kToneMidtones ? BST_CHECKED : BST_UNCHECKED);
    m_lightness.SetCheck(BST_UNCHECKED);
    m_nPreserveLightness = 0;
    ShowRange(kToneMidtones);
    m_preview.Restore();
    m_preview.Redraw();
}

void CColorBalanceDlg::OnOK()
{
    // Set only here, before Commit runs Adjust, so the live previews work without a progress
    // window.
    m_processor.m_hProgressWnd = m_preview.ProgressWindow();
    // The effect is run afresh on the copy that Commit hands over, with the shifts and lightness
    // setting as they stand now.
    m_preview.Commit(L"色彩平衡", [this](const CDibImage&, CDibImage& copy) { Adjust(copy); });
    EndDialog(IDOK);
}

void CColorBalanceDlg::OnCancel()
{
    // The views still show the last preview, so the picture is restored and redrawn before the
    // dialog closes.
    m_preview.Restore();
    m_preview.Redraw();
    EndDialog(IDCANCEL);
}
