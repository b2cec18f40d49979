/*
 * Keeps one gradient in m_start, m_end and m_direction, and paints the colour bar and the preview
 * box from those three values. Editing handlers change the values, bring the controls into line,
 * invalidate the painted areas and drop the list's selection, since the gradient may no longer be
 * the selected preset. OnPresetChosen runs the other way, copying a preset into the values and
 * then into the controls. Changes to the preset list reach the user's file through WritePresets
 * when the dialog closes.
 */
#include "CustomGradientDlg.h"

#include "IniFile.h"

#include "document/win/GradientRect.h"
#include "framework/win/AfxDDX.h"
#include "res/resource.h"

// One range entry serves the four radios, so their ids must lie between the two named here;
// OnDirection tells them apart through kDirectionIds.
BEGIN_MESSAGE_MAP(CCustomGradientDlg, CZTDialog)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_GRADIENT_START, OnStartColor)
    ON_BN_CLICKED(IDC_GRADIENT_END, OnEndColor)
    ON_BN_CLICKED(IDC_GRADIENT_REVERSE, OnReverse)
    ON_COMMAND_RANGE(IDC_GRADIENT_DIR_LEFTRIGHT, IDC_GRADIENT_DIR_TOPRIGHT, OnDirection)
    ON_BN_CLICKED(IDC_GRADIENT_SAVE, OnSavePreset)
    ON_BN_CLICKED(IDC_GRADIENT_DELETE, OnDeletePreset)
    ON_BN_CLICKED(IDC_GRADIENT_DEFAULTS, OnDefaults)
    ON_MESSAGE(WM_GRADIENT_PRESET_CHOSEN, OnPresetChosen)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

const CRect CCustomGradientDlg::kColorBar(18, 236, 300, 256);
const CRect CCustomGradientDlg::kPreview(276, 315, 326, 365);

namespace {

constexpr int kDragBand = 25;
constexpr COLORREF kFrame = 0x7C7C7C;

// The radios by direction code 1..4.
constexpr UINT kDirectionIds[] = {IDC_GRADIENT_DIR_TOPLEFT, IDC_GRADIENT_DIR_LEFTRIGHT, IDC_GRADIENT_DIR_TOPDOWN,
                                  IDC_GRADIENT_DIR_TOPRIGHT};

struct Place {
    UINT id;
    int x, y, w, h;
};
// Positions and sizes in client pixels; OnInitDialog applies them over whatever layout the
// template gives.
constexpr Place kPlaces[] = {
    {IDC_GRADIENT_LABEL_PRESETS, 18, 20, 36, 12},   {IDC_GRADIENT_PRESETS, 16, 37, 374, 136},
    {IDC_GRADIENT_SAVE, 166, 189, 65, 24},          {IDC_GRADIENT_DELETE, 242, 189, 65, 24},
    {IDC_GRADIENT_DEFAULTS, 318, 189, 65, 24},      {IDC_GRADIENT_LABEL_CUSTOM, 18, 219, 48, 12},
    {IDC_GRADIENT_REVERSE, 310, 239, 78, 13},       {IDC_GRADIENT_START, 18, 258, 60, 20},
    {IDC_GRADIENT_END, 240, 258, 60, 20},           {IDC_GRADIENT_LABEL_DIRECTION, 18, 298, 60, 12},
    {IDC_GRADIENT_LABEL_PREVIEW, 240, 298, 36, 12}, {IDC_GRADIENT_DIR_TOPDOWN, 18, 331, 66, 13},
    {IDC_GRADIENT_DIR_TOPLEFT, 112, 331, 66, 13},   {IDC_GRADIENT_DIR_LEFTRIGHT, 18, 363, 66, 13},
    {IDC_GRADIENT_DIR_TOPRIGHT, 112, 363, 66, 13},  {IDOK, 257, 395, 65, 24},
    {IDCANCEL, 327, 395, 65, 24},
};

void PaintFramedGradient(CDC& dc, const CRect& r, COLORREF start, COLORREF end, int direction)
{
    dc.Draw3dRect(&r, kFrame, kFrame);
    CRect inside = r;
    // The frame is one pixel wide, so deflating by two leaves a one-pixel gap: the 282 by 20
    // colour bar gets a 278 by 16 gradient.
    inside.DeflateRect(2, 2);
    DrawGradientRect(&dc, start, end, inside, direction);
}

}  // namespace

CCustomGradientDlg::CCustomGradientDlg(CWnd* pParent) : CZTDialog(IDD_CUSTOM_GRADIENT, pParent) {}

CCustomGradientDlg::~CCustomGradientDlg() = default;

void CCustomGradientDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRADIENT_DIR_TOPRIGHT, m_dirTopRight);
    DDX_Control(pDX, IDC_GRADIENT_DIR_TOPLEFT, m_dirTopLeft);
    DDX_Control(pDX, IDC_GRADIENT_DIR_TOPDOWN, m_dirTopDown);
    DDX_Control(pDX, IDC_GRADIENT_LABEL_DIRECTION, m_labelDirection);
    DDX_Control(pDX, IDC_GRADIENT_LABEL_CUSTOM, m_labelCustom);
    DDX_Control(pDX, IDC_GRADIENT_LABEL_PRESETS, m_labelPresets);
    DDX_Control(pDX, IDC_GRADIENT_LABEL_PREVIEW, m_labelPreview);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_GRADIENT_DEFAULTS, m_defaults);
    DDX_Control(pDX, IDC_GRADIENT_DELETE, m_delete);
    DDX_Control(pDX, IDC_GRADIENT_SAVE, m_save);
    DDX_Control(pDX, IDC_GRADIENT_REVERSE, m_reverse);
    DDX_Control(pDX, IDC_GRADIENT_DIR_LEFTRIGHT, m_dirLeftRight);
    DDX_Control(pDX, IDC_GRADIENT_END, m_endButton);
    DDX_Control(pDX, IDC_GRADIENT_START, m_startButton);
    DDX_Control(pDX, IDC_GRADIENT_PRESETS, m_presets);
}

BOOL CCustomGradientDlg::OnInitDialog()
{
    // The base call comes first: the members are bound to their controls through DoDataExchange,
    // and the calls below need those bindings.
    CZTDialog::OnInitDialog();
    for (CSkinButton* button : {&m_cancel, &m_ok, &m_defaults, &m_delete, &m_save}) {
        button->SetSkin(L"\\data\\images\\DlgButtonBG.png", 5, 5);
        button->SendMessage(BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    }
    // The window gets its final size before CenterWindow below, which centres by the current size.
    SetWindowPos(nullptr, 0, 0, 406, 460, SWP_NOMOVE | SWP_NOZORDER);
    for (const Place& p : kPlaces)
        if (CWnd* control = GetDlgItem(int(p.id))) control->MoveWindow(p.x, p.y, p.w, p.h, FALSE);
    m_startButton.SetColor(m_start);
    m_endButton.SetColor(m_end);
    ShowDirection();
    CenterWindow();
    return TRUE;
}

// Sets all four radios from m_direction, so checking one clears the others whatever their
// grouping. A code outside 1..4 leaves them all unchecked. The cast relies on DoDataExchange
// having bound each id to a CSkinCheckBox member.
void CCustomGradientDlg::ShowDirection()
{
    for (int code = 1; code <= 4; ++code)
        if (auto* radio = static_cast<CSkinCheckBox*>(GetDlgItem(int(kDirectionIds[code - 1]))))
            radio->SetCheck(code == m_direction ? BST_CHECKED : BST_UNCHECKED);
}

// The bar is drawn left to right whatever the direction, so a change of direction needs just the
// preview redrawn and passes false.
void CCustomGradientDlg::RepaintGradient(bool bar)
{
    if (bar) InvalidateRect(&kColorBar, FALSE);
    InvalidateRect(&kPreview, FALSE);
}

void CCustomGradientDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintFramedGradient(dc, kColorBar, m_start, m_end, 2);
    PaintFramedGradient(dc, kPreview, m_start, m_end, m_direction);
}

void CCustomGradientDlg::OnStartColor()
{
    m_start = m_startButton.GetColor();
    RepaintGradient(true);
    m_presets.ClearSelection(-1);
}

void CCustomGradientDlg::OnEndColor()
{
    m_end = m_endButton.GetColor();
    RepaintGradient(true);
    m_presets.ClearSelection(-1);
}

// Swaps the two buttons' colours and reads the members back from the buttons, so both hold the
// same values. The check box's state is not consulted: each click swaps, and a second click
// restores the first order.
void CCustomGradientDlg::OnReverse()
{
    const COLORREF start = m_start;
    m_startButton.SetColor(m_end);
    m_endButton.SetColor(start);
    m_start = m_startButton.GetColor();
    m_end = m_endButton.GetColor();
    RepaintGradient(true);
    m_presets.ClearSelection(-1);
}

void CCustomGradientDlg::OnDirection(UINT id)
{
    // Turns the control id back into its code: IDC_GRADIENT_DIR_TOPDOWN stands at index 2 and
    // gives 3. An id that is not in the table leaves the direction as it was.
    for (int code = 1; code <= 4; ++code)
        if (kDirectionIds[code - 1] == id) m_direction = code;
    ShowDirection();
    RepaintGradient(false);
    m_presets.ClearSelection(-1);
}

void CCustomGradientDlg::OnSavePreset() { m_presets.AddPreset(m_start, m_end, m_direction); }

void CCustomGradientDlg::OnDeletePreset()
{
    if (m_presets.GetSelection() > 0) m_presets.DeletePreset(m_presets.GetSelection());
}

void CCustomGradientDlg::OnDefaults() { m_presets.RestoreDefaults(); }

LRESULT CCustomGradientDlg::OnPresetChosen(WPARAM, LPARAM lParam)
{
    // lParam points to a one-based preset number, so 3 selects index 2. A null pointer gives -1
    // and a number of 0 does too; both are ignored, as is a number past the end of the list. The
    // pointer is read during this call and not kept.
    const int index = lParam ? *reinterpret_cast<const int32_t*>(lParam) - 1 : -1;
    if (index < 0 || index >= m_presets.GetCount()) return 0;
    m_start = m_presets.GetStartColor(index);
    m_end = m_presets.GetEndColor(index);
    m_direction = m_presets.GetDirection(index);
    // The controls are set from the new values, but the list's selection stays, because the
    // gradient now equals the chosen preset.
    ShowDirection();
    m_startButton.SetColor(m_start);
    m_endButton.SetColor(m_end);
    RepaintGradient(true);
    return 0;
}

void CCustomGradientDlg::WritePresets()
{
    const CString path = UserGradientPresetsPath();
    // With no path for the user's presets nothing is written, and the dialog still closes
    // normally.
    if (path.IsEmpty()) return;
    CIniFile file(path);
    WriteGradientPresets(file.Text(), m_presets.GetPresets());
    file.Save();
}

void CCustomGradientDlg::OnOK()
{
    WritePresets();
    CZTDialog::OnOK();
}

// Cancelling keeps the preset changes and does not put back the gradient members, so the caller
// must use those after IDOK alone.
void CCustomGradientDlg::OnCancel()
{
    WritePresets();
    CZTDialog::OnCancel();
}

void CCustomGradientDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (point.y < kDragBand) {
        m_dragFrom = point;
        m_dragging = true;
        // Capture keeps the mouse messages coming when a quick drag takes the pointer outside the
        // window.
        SetCapture();
    }
    CZTDialog::OnLButtonDown(nFlags, point);
}

void CCustomGradientDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragging) {
        // The press point stays under the pointer.
        CRect window;
        GetWindowRect(&window);
        // Points are relative to the client area, which moves along with the window, so m_dragFrom
        // needs no update. Pressed at (100, 10) and moved to (130, 15), a window at (200, 300)
        // goes to (230, 305), and the pointer is at client (100, 10) again.
        SetWindowPos(nullptr, window.left + point.x - m_dragFrom.x, window.top + point.y - m_dragFrom.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    CZTDialog::OnMouseMove(nFlags, point);
}

void CCustomGradientDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Capture is released just when a drag took it, so a click below the drag band leaves capture
    // alone.
    if (m_dragging) {
        m_dragging = false;
        ::ReleaseCapture();
    }
    CZTDialog::OnLButtonUp(nFlags, point);
}
