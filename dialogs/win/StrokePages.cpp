/*
 * Runs both pages of the stroke tool from one base class, with the differences held in a constant
 * row of ids, texts, places and a starting colour. The base binds its controls through that row
 * and then applies the texts, places and first values. Changes to the values end in
 * RequestPreview, which weighs the activate box, the live flag and whether an effect is showing
 * before it calls the tool. The shadow page adds its angle dial by extending the exchange, the
 * initialisation and EnableValues.
 */
#include "StrokePages.h"

#include "StrokeToolDlg.h"
#include "ToolDialogLook.h"
#include "document/win/DrawImage.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"
#include "skin/win/SkinPicture.h"

namespace {

struct ControlPlace {
    int id;
    RECT place;  // left, top, width, height in pixels
};

}  // namespace

// What tells the two pages apart.
struct StrokePageRow {
    UINT templateId;
    int activateId, valueId, opacityId;
    COLORREF colour;
    int labelIds[5];
    // Number of labelIds in use. It may not exceed five, the size of both that array and m_labels.
    int labelCount;
    KeyedText texts[7];
    // Entries a row does not fill are zero, and OnInitDialog skips a place with id 0 just as it
    // skips a text with a null key.
    ControlPlace places[12];
};

namespace {

// Has static storage, which matters because the page keeps only a reference to its row.
const StrokePageRow kStrokeRow = {
    IDD_STROKE, IDC_STROKE_ACTIVATE, IDC_STROKE_WIDTH, IDC_STROKE_OPACITY, RGB(255, 255, 255),
    {IDC_TOOL_TEXT2, IDC_TOOL_TEXT3, IDC_TOOL_TEXT4, IDC_TOOL_TEXT5}, 4,
    {{IDC_STROKE_ACTIVATE, L"m_activateIDD_STROKE"},
     {IDC_TOOL_TEXT1, L"m_static1IDD_STROKE"},
     {IDC_TOOL_TEXT2, L"m_static2IDD_STROKE"},
     {IDC_TOOL_TEXT3, L"m_static3IDD_STROKE"},
     {IDC_TOOL_TEXT4, L"m_static4IDD_STROKE"},
     {IDC_TOOL_TEXT5, L"m_static5IDD_STROKE"}},
    {{IDC_STROKE_ACTIVATE, {22, 26, 74, 16}},
     {IDC_TOOL_TEXT1, {13, 57, 268, 103}},
     {IDC_TOOL_TEXT2, {49, 79, 60, 12}},
     {IDC_TOOL_TEXT3, {49, 108, 60, 12}},
     {IDC_TOOL_TEXT4, {49, 138, 60, 12}},
     {IDC_TOOL_TEXT5, {197, 79, 24, 12}},
     {IDC_STROKE_WIDTH, {118, 75, 71, 20}},
     {IDC_STROKE_COLOR, {118, 104, 71, 20}},
     {IDC_STROKE_OPACITY, {118, 133, 71, 20}}},
};

const StrokePageRow kShadowRow = {
    IDD_STRSHADOW, IDC_SHADOW_ACTIVATE, IDC_SHADOW_DISTANCE, IDC_SHADOW_OPACITY, RGB(0x6D, 0x6D, 0x6D),
    {IDC_TOOL_TEXT2, IDC_TOOL_TEXT3, IDC_TOOL_TEXT4, IDC_TOOL_TEXT5, IDC_TOOL_TEXT6}, 5,
    {{IDC_SHADOW_ACTIVATE, L"m_activateIDD_STRSHADOW"},
     {IDC_TOOL_TEXT1, L"m_static1IDD_STRSHADOW"},
     {IDC_TOOL_TEXT2, L"m_static2IDD_STRSHADOW"},
     {IDC_TOOL_TEXT3, L"m_static3IDD_STRSHADOW"},
     {IDC_TOOL_TEXT4, L"m_static4IDD_STRSHADOW"},
     {IDC_TOOL_TEXT5, L"m_static5IDD_STRSHADOW"},
     {IDC_TOOL_TEXT6, L"m_static6IDD_STRSHADOW"}},
    {{IDC_SHADOW_ACTIVATE, {22, 26, 74, 16}},
     {IDC_TOOL_TEXT1, {13, 57, 268, 189}},
     {IDC_TOOL_TEXT2, {49, 79, 60, 12}},
     {IDC_TOOL_TEXT3, {49, 108, 60, 12}},
     {IDC_TOOL_TEXT4, {49, 138, 60, 12}},
     {IDC_TOOL_TEXT5, {49, 168, 60, 12}},
     {IDC_TOOL_TEXT6, {197, 79, 24, 12}},
     {IDC_SHADOW_DISTANCE, {118, 75, 71, 20}},
     {IDC_SHADOW_COLOR, {118, 104, 71, 20}},
     {IDC_SHADOW_OPACITY, {118, 133, 71, 20}},
     {IDC_SHADOW_ANGLE, {114, 164, 80, 80}}},
};

// The shadow falls towards the lower right at first.
constexpr int kFirstShadowAngle = 315;
const wchar_t kFirstSetting[] = L"6";

}  // namespace

// One map names the activate and value ids of both pages. A page has just its own controls, so the
// other page's entries stay idle.
BEGIN_MESSAGE_MAP(CStrokePageDlg, CDialog)
    ON_BN_CLICKED(IDC_STROKE_ACTIVATE, OnActivateClicked)
    ON_BN_CLICKED(IDC_SHADOW_ACTIVATE, OnActivateClicked)
    ON_EN_CHANGE(IDC_STROKE_WIDTH, OnValueChanged)
    ON_EN_CHANGE(IDC_SHADOW_DISTANCE, OnValueChanged)
    ON_BN_CLICKED(IDC_STROKE_COLOR, OnValueChanged)
    ON_MESSAGE(WM_SLIDEREDIT_CHANGED, OnOpacityChanged)
    ON_MESSAGE(WM_SLIDEREDIT_CLOSED, OnOpacityChanged)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CStrokePageDlg::CStrokePageDlg(const StrokePageRow& row, CStrokeToolDlg* tool)
    : CDialog(row.templateId, nullptr), m_row(row), m_tool(tool), m_background(LoadSkinPicture(L"StrokeToolBG.png")),
      m_remembered(row.colour)
{
}

CStrokePageDlg::~CStrokePageDlg() = default;

void CStrokePageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_row.activateId, m_activate);
    DDX_Control(pDX, IDC_TOOL_TEXT1, m_group);
    for (int i = 0; i < m_row.labelCount; ++i) DDX_Control(pDX, m_row.labelIds[i], m_labels[i]);
    DDX_Control(pDX, m_row.valueId, m_value);
    DDX_Control(pDX, IDC_STROKE_COLOR, m_colour);
    DDX_SliderEdit(pDX, m_row.opacityId, m_opacity, FALSE);
}

BOOL CStrokePageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const KeyedText& text : m_row.texts)
        if (text.key) SetKeyedTexts(*this, {text});
    for (const ControlPlace& control : m_row.places)
        if (CWnd* wnd = control.id ? GetDlgItem(control.id) : nullptr)
            wnd->MoveWindow(control.place.left, control.place.top, control.place.right, control.place.bottom);
    // This can raise a change notice and so reach RequestPreview. Until live preview is turned on,
    // with nothing shown yet, neither of its branches applies.
    SetDlgItemText(m_row.valueId, kFirstSetting);
    m_colour.SetColor(m_row.colour);
    m_opacity.SetValue(100);
    return TRUE;
}

CString CStrokePageDlg::GetValueText() const { return ControlText(*this, m_row.valueId); }

void CStrokePageDlg::EnableLivePreview(BOOL on)
{
    m_live = on != FALSE;
    RequestPreview();
}

void CStrokePageDlg::SetActive(BOOL on)
{
    if (on) m_activate.SetCheck(1);
    else EnableValues(FALSE);
}

void CStrokePageDlg::EnableValues(BOOL on)
{
    m_value.EnableWindow(on);
    m_colour.EnableWindow(on);
    m_opacity.EnableWindow(on);
}

// Ticked and live, each call redraws and sets m_shown. After the box is cleared, the first call
// redraws once more without the effect and resets m_shown, so later calls do nothing. Ticked but
// not live, nothing is drawn and m_shown keeps its value. The window test covers calls made while
// the tool has no window.
void CStrokePageDlg::RequestPreview()
{
    if (!m_tool || !::IsWindow(m_tool->GetSafeHwnd())) return;
    if (IsActivated() && m_live) {
        m_tool->UpdatePreview();
        m_shown = true;
    } else if (!IsActivated() && m_shown) {
        m_tool->UpdatePreview();
        m_shown = false;
    }
}

// Clearing the box stores the colour and ticking it puts that colour back; before the first
// clearing this is the row's colour. EnableValues is virtual, so the shadow page's dial follows as
// well. The preview comes last, when the controls are in their new state.
void CStrokePageDlg::OnActivateClicked()
{
    if (IsActivated()) {
        EnableValues(TRUE);
        m_colour.SetColor(m_remembered);
    } else {
        m_remembered = m_colour.GetColor();
        EnableValues(FALSE);
    }
    RequestPreview();
}

void CStrokePageDlg::OnValueChanged() { RequestPreview(); }

LRESULT CStrokePageDlg::OnOpacityChanged(WPARAM, LPARAM)
{
    RequestPreview();
    return 0;
}

// Reports the background as erased, since OnPaint draws the picture over the client area; erasing
// first would flicker.
BOOL CStrokePageDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CStrokePageDlg::OnPaint()
{
    // Created even when there is no picture, because it validates the update region; otherwise
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_background) DrawImagePart(dc.GetSafeHdc(), m_background.get(), 0, 0, 294, 248, client);
}

CStrokeDlg::CStrokeDlg(CStrokeToolDlg* tool) : CStrokePageDlg(kStrokeRow, tool) {}

// Chains to the base page's map, so the shared controls are still handled there.
BEGIN_MESSAGE_MAP(CStrShadowDlg, CStrokePageDlg)
    ON_MESSAGE(WM_ANGLE_RELEASED, OnAngleReleased)
END_MESSAGE_MAP()

CStrShadowDlg::CStrShadowDlg(CStrokeToolDlg* tool) : CStrokePageDlg(kShadowRow, tool) {}

void CStrShadowDlg::DoDataExchange(CDataExchange* pDX)
{
    CStrokePageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHADOW_ANGLE, m_angle);
}

// The dial is set after the base call, whose data exchange binds m_angle. Knob 0 is the one
// GetAngle reads.
BOOL CStrShadowDlg::OnInitDialog()
{
    CStrokePageDlg::OnInitDialog();
    m_angle.SetKnobCount(1);
    m_angle.SetAngle(0, kFirstShadowAngle);
    return TRUE;
}

void CStrShadowDlg::EnableValues(BOOL on)
{
    CStrokePageDlg::EnableValues(on);
    m_angle.EnableWindow(on);
}

// The preview waits for the dial's release, so this handler does not redraw during a drag. wParam
// carries the id of the sending control.
LRESULT CStrShadowDlg::OnAngleReleased(WPARAM wParam, LPARAM)
{
    if (int(wParam) == IDC_SHADOW_ANGLE) RequestPreview();
    return 0;
}
