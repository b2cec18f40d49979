#include "RotateDlg.h"

#include "ToolDialogLook.h"
#include "dialogs/DialogNumbers.h"
#include "res/resource.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr int kSliderLimit = 360;

int SliderPlace(float angle)
{
    return int(std::fmax(-kSliderLimit, std::fmin(kSliderLimit, std::trunc(angle))));
}

}  // namespace

BEGIN_MESSAGE_MAP(CRotateDlg, CZTDialog)
    ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
    ON_EN_CHANGE(IDC_TOOL_VALUE, OnAngleChanged)
END_MESSAGE_MAP()

CRotateDlg::CRotateDlg(CWnd* pParent) : CZTDialog(IDD_ROTATE, pParent) {}

void CRotateDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ROTATE_SLIDER, m_slider);
    const int labels[4] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT2, IDC_TOOL_TEXT3, IDC_TOOL_TEXT4};
    for (int i = 0; i < 4; ++i) DDX_Control(pDX, labels[i], m_labels[i]);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    // Read into a scratch value: a refused text (infinite or not a number
    // either) leaves the angle as it was.
    float angle = m_fAngle;
    DDX_Text(pDX, IDC_TOOL_VALUE, angle);
    DDV_MinMaxFloat(pDX, angle, -FLT_MAX, FLT_MAX);
    m_fAngle = angle;
}

BOOL CRotateDlg::OnInitDialog()
{
    {
        EditCoupling::Quiet quiet(m_coupling);
        CZTDialog::OnInitDialog();
    }
    SetKeyedTexts(*this, {{0, L"IDD_ROTATE"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_ROTATE"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_ROTATE"},
                          {IDOK, L"m_okIDD_ROTATE"},
                          {IDCANCEL, L"m_cancIDD_ROTATE"}});
    SkinToolButtons({&m_ok, &m_cancel});
    // The slider starts where the edit's angle is.
    SetUpSlider(m_slider, -kSliderLimit, kSliderLimit, 10, SliderPlace(m_fAngle));
    m_labels[1].SetTextColor(0x999999);
    return TRUE;
}

LRESULT CRotateDlg::OnSliderMoving(WPARAM wParam, LPARAM lParam)
{
    if (int(wParam) != IDC_ROTATE_SLIDER || !m_coupling.TakesEdits()) return 0;
    m_fAngle = float(int(lParam));
    EditCoupling::Quiet quiet(m_coupling);
    UpdateData(FALSE);
    return 0;
}

void CRotateDlg::OnAngleChanged()
{
    if (!m_coupling.TakesEdits() || !m_slider.m_hWnd) return;
    // The slider follows a number; any other text ("-" on the way to -125,
    // or an emptied edit) waits for more keys, and only OK refuses it.
    double angle = 0;
    if (!ReadWholeDouble(ControlText(*this, IDC_TOOL_VALUE), angle) || std::fabs(angle) > FLT_MAX) return;
    m_fAngle = float(angle);
    m_slider.SetPos(SliderPlace(m_fAngle));
}
