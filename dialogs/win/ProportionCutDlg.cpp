/*
 * Crops the caller's own picture: a turn rewrites its pixels at once, OK cuts it to the frame held
 * by the view, and Cancel copies a backup over it. SetImage and SetRatio have to run before the
 * dialog opens, because OnInitDialog hands their values to the view and the navigator. From then
 * on the view holds the zoom and the frame, and the buttons send it commands. Two messages keep
 * the view and the navigator in step: the zoom ratio goes to the navigator, the pan fractions come
 * back. The ratio is held both here and in the view, so a swap has to reach both.
 */
#include "ProportionCutDlg.h"

#include "ToolDialogLook.h"
#include "app/win/LangText.h"
#include "dialogs/CropNavigatorGeometry.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CProportionCutDlg, CZTDialog)
    ON_BN_CLICKED(IDC_PROPCUT_ROTATE_LEFT, OnRotateLeft)
    ON_BN_CLICKED(IDC_PROPCUT_ROTATE_RIGHT, OnRotateRight)
    ON_BN_CLICKED(IDC_PROPCUT_ROTATE_HALF, OnRotateHalf)
    ON_BN_CLICKED(IDC_PROPCUT_FIT, OnFit)
    ON_BN_CLICKED(IDC_PROPCUT_ACTUAL, OnActualSize)
    ON_BN_CLICKED(IDC_PROPCUT_ZOOM_OUT, OnZoomOut)
    ON_BN_CLICKED(IDC_PROPCUT_ZOOM_IN, OnZoomIn)
    ON_BN_CLICKED(IDC_PROPCUT_LEFT, OnPlaceStart)
    ON_BN_CLICKED(IDC_PROPCUT_TOP, OnPlaceStart)
    ON_BN_CLICKED(IDC_PROPCUT_CENTRE_H, OnPlaceCentre)
    ON_BN_CLICKED(IDC_PROPCUT_CENTRE_V, OnPlaceCentre)
    ON_BN_CLICKED(IDC_PROPCUT_RIGHT, OnPlaceEnd)
    ON_BN_CLICKED(IDC_PROPCUT_BOTTOM, OnPlaceEnd)
    ON_BN_CLICKED(IDC_PROPCUT_EXCHANGE, OnExchange)
    ON_BN_CLICKED(IDC_PROPCUT_COLOUR, OnColourChanged)
    ON_MESSAGE(WM_CROP_ZOOM_RATIO, OnZoomRatio)
    ON_MESSAGE(WM_CROP_NAVIGATOR_PAN, OnNavigatorPan)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kStartBackground = RGB(0x96, 0x96, 0x96);

const struct {
    int id, x, y, width, height;
} kPlaces[] = {
    {IDC_TOOL_TEXT1, 9, 17, 60, 12},          {IDC_PROPCUT_COLOUR, 74, 13, 70, 20},
    {IDC_TOOL_TEXT2, 478, 20, 48, 12},        {IDC_PROPCUT_VIEW, 9, 44, 455, 358},
    {IDC_PROPCUT_NAVIGATOR, 478, 44, 162, 165}, {IDOK, 500, 412, 65, 24},
    {IDCANCEL, 575, 412, 65, 24},
};

// The icon buttons: the top row and the exchange button have four-frame
// strips, the placement buttons five (the last one disabled).
const struct {
    // A row's index is also its index in m_icons. The loops run to kIconButtons and not to the
    // table's length, so a new row needs that constant raised as well.
    int id;
    const wchar_t* image;
    const wchar_t* tip;
    int x, y;
} kIcons[] = {
    {IDC_PROPCUT_ROTATE_LEFT, L"rotateL.png", L"m_tips1IDD_PROPORTIONCUT", 212, 10},
    {IDC_PROPCUT_ROTATE_RIGHT, L"rotateR.png", L"m_tips2IDD_PROPORTIONCUT", 248, 10},
    {IDC_PROPCUT_ROTATE_HALF, L"flip.png", L"m_tips3IDD_PROPORTIONCUT", 282, 10},
    {IDC_PROPCUT_FIT, L"willsize.png", L"m_tips4IDD_PROPORTIONCUT", 318, 10},
    {IDC_PROPCUT_ACTUAL, L"equal.png", L"m_tips5IDD_PROPORTIONCUT", 352, 10},
    {IDC_PROPCUT_ZOOM_OUT, L"narrow.png", L"m_tips6IDD_PROPORTIONCUT", 388, 10},
    {IDC_PROPCUT_ZOOM_IN, L"zoom.png", L"m_tips7IDD_PROPORTIONCUT", 422, 10},
    {IDC_PROPCUT_LEFT, L"leftL.png", L"m_tips8IDD_PROPORTIONCUT", 477, 222},
    {IDC_PROPCUT_TOP, L"upV.png", L"m_tips9IDD_PROPORTIONCUT", 477, 264},
    {IDC_PROPCUT_CENTRE_H, L"centreL.png", L"m_tips10IDD_PROPORTIONCUT", 512, 222},
    {IDC_PROPCUT_CENTRE_V, L"centreV.png", L"m_tips11IDD_PROPORTIONCUT", 512, 264},
    {IDC_PROPCUT_RIGHT, L"rightL.png", L"m_tips12IDD_PROPORTIONCUT", 545, 222},
    {IDC_PROPCUT_BOTTOM, L"downV.png", L"m_tips13IDD_PROPORTIONCUT", 545, 264},
    {IDC_PROPCUT_EXCHANGE, L"exchange.png", L"m_tips14IDD_PROPORTIONCUT", 599, 243},
};

constexpr int kIconSize = 30;

// Relies on the six placement ids being consecutive in the resource header, from LEFT to BOTTOM,
// with no other icon's id among them.
bool IsPlacement(int id) { return id >= IDC_PROPCUT_LEFT && id <= IDC_PROPCUT_BOTTOM; }

}  // namespace

CProportionCutDlg::CProportionCutDlg(CWnd* pParent) : CZTDialog(IDD_PROPORTIONCUT, pParent) {}

CProportionCutDlg::~CProportionCutDlg() = default;

// Keeps the pointer, so the picture has to outlive the dialog. The copy is taken here, before a
// turn can change the pixels. A null picture leaves an empty backup and gives false.
bool CProportionCutDlg::SetImage(CDibImage* picture)
{
    m_picture = picture;
    m_backup = std::make_unique<CDibImage>();
    if (picture) m_backup->Copy(*picture);
    return picture && m_backup->IsValid();
}

void CProportionCutDlg::SetRatio(int width, int height)
{
    m_ratioWidth = width;
    m_ratioHeight = height;
}

void CProportionCutDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOL_TEXT1, m_colourLabel);
    DDX_Control(pDX, IDC_TOOL_TEXT2, m_navigatorLabel);
    DDX_Control(pDX, IDC_PROPCUT_COLOUR, m_colour);
    DDX_Control(pDX, IDC_PROPCUT_VIEW, m_view);
    DDX_Control(pDX, IDC_PROPCUT_NAVIGATOR, m_navigator);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    for (int i = 0; i < kIconButtons; ++i) DDX_Control(pDX, kIcons[i].id, m_icons[i]);
}

// The base call comes first because its data exchange binds the control members used below. The
// tip window must likewise exist before the icon loop adds tools to it.
BOOL CProportionCutDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_tips.Create(this);
    m_tips.m_nHideCheck = 2500;
    SetWindowPos(nullptr, 0, 0, 655, 475, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    SetKeyedTexts(*this, {{0, L"IDD_PROPORTIONCUT"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_PROPORTIONCUT"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_PROPORTIONCUT"},
                          {IDOK, L"m_okIDD_PROPORTIONCUT"},
                          {IDCANCEL, L"m_cancelIDD_PROPORTIONCUT"}});
    for (const auto& p : kPlaces)
        if (CWnd* control = GetDlgItem(p.id)) control->MoveWindow(p.x, p.y, p.width, p.height, FALSE);
    SkinToolButtons({&m_ok, &m_cancel});
    for (int i = 0; i < kIconButtons; ++i) {
        CSkinButton& button = m_icons[i];
        button.MoveWindow(kIcons[i].x, kIcons[i].y, kIconSize, kIconSize, FALSE);
        const bool placement = IsPlacement(kIcons[i].id);
        button.SetSkin(CString(L"\\data\\images\\") + kIcons[i].image, placement ? 5 : 4, 0);
        // Placement buttons have a fifth frame, number 4, for the disabled state. The other strips
        // end at frame 3, so they fall back to frame 0 there.
        button.SetFrameMap(0, 1, 2, 3, placement ? 4 : 0, 0, 0, 0);
        m_tips.AddTool(&button, g_dialogText.GetText(kIcons[i].tip));
    }
    m_colour.SetColor(kStartBackground);
    if (m_picture && m_view.m_hWnd) {
        m_view.SetPreviewImage(m_picture, 1);
        m_navigator.SetImage(m_picture);
        // The ratio follows the image it is to be fitted to. Alignment 1 is the centre, the same
        // value OnPlaceCentre sends.
        m_view.SetRatio(m_ratioWidth, m_ratioHeight, 1);
    }
    EnablePlacement();
    m_zoomStep = 0.0f;
    return TRUE;
}

BOOL CProportionCutDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tips see the message before the base class, which may consume it.
    m_tips.RelayEvent(pMsg);
    return CZTDialog::PreTranslateMessage(pMsg);
}

// Enables the three placement buttons of the axis along which the frame can move and disables the
// other three. If the test says vertical, top, vertical centre and bottom are on, and left,
// horizontal centre and right are off. Without a picture the horizontal three are on. It must run
// again whenever the ratio or the picture's sides change.
void CProportionCutDlg::EnablePlacement()
{
    const bool vertical = m_picture && CropFrameMovesVertically(m_ratioWidth, m_ratioHeight,
                                                                int(m_picture->GetWidth()), int(m_picture->GetHeight()));
    for (int i = 0; i < kIconButtons; ++i) {
        const int id = kIcons[i].id;
        if (!IsPlacement(id)) continue;
        const bool verticalButton = id == IDC_PROPCUT_TOP || id == IDC_PROPCUT_CENTRE_V || id == IDC_PROPCUT_BOTTOM;
        m_icons[i].EnableWindow(verticalButton == vertical);
    }
}

// Takes the turn as a member pointer so that the three buttons share one sequence. A failed turn
// returns before any control has changed. After a good one the same picture is handed over again,
// since its width and height may have changed places.
void CProportionCutDlg::Turn(bool (CDibImage::*turn)(CDibImage*))
{
    if (!m_picture || !(m_picture->*turn)(nullptr)) return;
    m_navigator.SetImage(m_picture);
    m_navigator.Layout();
    m_navigator.SetZoomRatio(0.0f);
    m_view.SetPreviewImage(m_picture, 1);
    m_view.ZoomToFit();
    m_view.SetCropFitted(0);
    // Going through the exchange handler swaps the ratio here and in the view and updates the
    // buttons together. After a quarter turn a 3:4 frame thus becomes 4:3, along with the picture.
    OnExchange();
}

void CProportionCutDlg::OnRotateLeft() { Turn(&CDibImage::RotateLeft); }

void CProportionCutDlg::OnRotateRight() { Turn(&CDibImage::RotateRight); }

void CProportionCutDlg::OnRotateHalf() { Turn(&CDibImage::Rotate180); }

void CProportionCutDlg::OnFit()
{
    m_view.ZoomToFit();
    m_view.ResetZoomRatio();
}

void CProportionCutDlg::OnActualSize() { m_view.SetZoom(1.0f); }

// The next step is worked out from the view's present zoom, so it also holds after a fit or an
// actual-size click.
void CProportionCutDlg::OnZoomOut() { m_view.SetZoom(ZoomOutStep(m_view.GetZoom())); }

void CProportionCutDlg::OnZoomIn() { m_view.SetZoom(ZoomInStep(m_view.GetZoom())); }

// Alignment is 0 for start, 1 for centre and 2 for end, on either axis. No axis is passed, because
// EnablePlacement leaves only one axis's buttons clickable.
void CProportionCutDlg::Place(int alignment) { m_view.SetRatio(m_ratioWidth, m_ratioHeight, alignment); }

void CProportionCutDlg::OnPlaceStart() { Place(0); }

void CProportionCutDlg::OnPlaceCentre() { Place(1); }

void CProportionCutDlg::OnPlaceEnd() { Place(2); }

// The members are swapped first because EnablePlacement reads them. The view must swap too: Place
// sends these members to it, and a mismatch would flip the frame at the next placement click.
void CProportionCutDlg::OnExchange()
{
    std::swap(m_ratioWidth, m_ratioHeight);
    EnablePlacement();
    m_view.SwapRatio();
}

void CProportionCutDlg::OnColourChanged()
{
    m_view.SetBackColor(m_colour.GetColor());
    m_navigator.SetBackColor(m_colour.GetColor());
}

// The message is only a signal. Its parameters are ignored and the current ratio is read from the
// view.
LRESULT CProportionCutDlg::OnZoomRatio(WPARAM, LPARAM)
{
    m_navigator.SetZoomRatio(m_view.GetZoomRatio());
    return 0;
}

// The other direction: the navigator signals a pan, and the fractions are fetched from it and
// applied to the view.
LRESULT CProportionCutDlg::OnNavigatorPan(WPARAM, LPARAM)
{
    const PanFractions pan = m_navigator.GetPanFractions();
    m_view.PanBy(pan.fx, pan.fy);
    return 0;
}

// Ends the dialog directly, without the base class's OnOK. The crop is made in the caller's
// picture, so nothing has to be fetched afterwards.
void CProportionCutDlg::OnOK()
{
    // The view places its frame when it paints.
    m_view.UpdateWindow();
    RECT crop{};
    m_view.GetCropRect(&crop);
    if (m_picture) m_picture->Crop(crop);
    EndDialog(IDOK);
}

// Copying the backup undoes the turns, which were made in the picture itself. The ratio members
// are not restored, so after an exchange GetRatioWidth and GetRatioHeight return the swapped
// values.
void CProportionCutDlg::OnCancel()
{
    if (m_picture && m_backup) m_picture->Copy(*m_backup);
    EndDialog(IDCANCEL);
}
