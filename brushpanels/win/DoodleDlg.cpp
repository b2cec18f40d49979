/*
 * Connects the panel's buttons, number boxes and colour buttons to the doodle canvas, which draws
 * straight into the panel's working image. Number boxes report through WM_SPIN_CHANGED and the
 * buttons through BN_CLICKED in OnCommand; both end in a setter or an action on m_canvas. A click
 * from the canvas itself means a shape was finished and is passed on to the view. The canvas
 * merely borrows the working image, so it has to let go of it before that image is handed over or
 * destroyed.
 */
#include "DoodleDlg.h"

#include "app/AppFolder.h"
#include "document/win/DemoDoc.h"
#include "framework/win/AfxDDX.h"
#include "panels/win/SliderPanelDlg.h"

namespace {

const wchar_t kCaption[] = L"自由创意涂鸦";

// The shape buttons' strips (5 frames, corner 2), in the order of the types.
const wchar_t* const kShapeSkins[kDoodleShapeTypes] = {
    L"\\data\\images\\freeline.png", L"\\data\\images\\line.png",      L"\\data\\images\\singlearrow.png",
    L"\\data\\images\\doublearrow.png", L"\\data\\images\\rect.png",   L"\\data\\images\\roundrect.png",
    L"\\data\\images\\ellipse.png",  L"\\data\\images\\triangle.png",  L"\\data\\images\\pentagon.png",
    L"\\data\\images\\star.png",     L"\\data\\images\\hexagonal.png", L"\\data\\images\\hexagram.png",
};
const int kShapeFrames = 5, kShapeCorner = 2;

const int kRowHeight = 20, kRowGap = 10;
const int kLabelHeight = 12, kBoxWidth = 55, kBoxHeight = 20;
const int kShapeSize = 22, kShapesLeft = 32;
const int kCheckWidth = 66, kCheckHeight = 14;

// The labels: id, row (0 to 2), x from the rows' left edge, width.
struct LabelPlace {
    UINT id;
    int row, x, width;
};
// The position in this table is also the index into m_labels, for binding as well as for layout.
// The x values leave room for the boxes Layout places: label 1405 ends at 214 + 48 = 262, just
// before the box at 264.
const LabelPlace kLabels[7] = {
    {1411, 2, 214, 48}, {1410, 2, 82, 60}, {1409, 1, 333, 60}, {1405, 1, 214, 48},
    {1084, 1, 107, 36}, {1083, 1, 0, 36},  {1082, 0, 0, 36},
};

// Integer halves rounding toward minus infinity.
int HalfDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

void Move(CWnd& control, int x, int y, int w, int h)
{
    // Controls without a window are skipped. The flags keep the stacking order and the active
    // window as they are.
    if (control.m_hWnd) ::SetWindowPos(control.m_hWnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Enable(CWnd& control, BOOL on)
{
    if (control.m_hWnd) control.EnableWindow(on);
}

// Does nothing for a box without a window, so its value then never reaches the canvas.
void SetSpin(CNumberSpin& box, int min, int max, int value)
{
    if (!box.m_hWnd) return;
    box.SetRange(min, max);
    box.SetStep(1);
    box.SetValue(value);
}

}  // namespace

const UINT CDoodleDlg::kShapeButtons[kDoodleShapeTypes] = {1721, 1333, 1171, 1345, 1179, 1154,
                                                           1185, 1322, 1192, 1327, 1198, 1328};

BEGIN_MESSAGE_MAP(CDoodleDlg, CEffectPanelDlg)
    ON_MESSAGE(WM_SPIN_CHANGED, OnSpinChanged)
END_MESSAGE_MAP()

CDoodleDlg::CDoodleDlg(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CEffectPanelDlg(IDD_DOODLE, pDoc, reduceLarge, previewSelection, pView)
{
    SetCaption(kCaption);
    SetControlAreaPadding(10, 38);
    SetMinRightMargin(15);
    SetMinLeft(16);
    SetControlAreaSize(449, 79);
    SetCompactAreaSize(449, 79);
    SetRowHeight(kRowHeight);
    SetLabelGap(12);
    SetRowGap(kRowGap);
}

CDoodleDlg::~CDoodleDlg()
{
    // The canvas goes before the working image it shows.
    if (m_canvas.m_hWnd) m_canvas.DestroyWindow();
}

void CDoodleDlg::DoDataExchange(CDataExchange* pDX)
{
    CEffectPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, int(kUndoId), m_undo);
    DDX_Control(pDX, int(kCanvasId), m_canvas);
    // The shape buttons and labels are bound by table index, the same index that ChooseShape and
    // Layout use later.
    for (int i = 0; i < kDoodleShapeTypes; ++i) DDX_Control(pDX, int(kShapeButtons[i]), m_shapes[i]);
    for (int i = 0; i < 7; ++i) DDX_Control(pDX, int(kLabels[i].id), m_labels[i]);
    DDX_Control(pDX, int(kFillCheckId), m_fill);
    DDX_Control(pDX, int(kLineWidthId), m_lineWidth);
    DDX_Control(pDX, int(kLineColorId), m_lineColor);
    DDX_Control(pDX, int(kLineAlphaId), m_lineAlpha);
    DDX_Control(pDX, int(kFillColorId), m_fillColor);
    DDX_Control(pDX, int(kFillAlphaId), m_fillAlpha);
    DDX_Control(pDX, int(kArrowHeightId), m_arrowHeight);
}

// ---- the canvas, as the view asks for it

CRect CDoodleDlg::GetVisibleRect()
{
    CRect rect;
    m_canvas.GetViewRect(&rect);
    return rect;
}

CRect CDoodleDlg::GetImageRect()
{
    CRect rect;
    m_canvas.GetImageRect(&rect);
    return rect;
}

CRect CDoodleDlg::GetImageExtent()
{
    CRect rect;
    m_canvas.GetImageExtent(&rect);
    return rect;
}

// Returns the position asked for, not one read back from the canvas.
int CDoodleDlg::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_canvas.SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

void CDoodleDlg::OnWorkImageChanged()
{
    // OK hands the working image to the layer: the canvas lets go of it first.
    if (!m_pWorkImage) {
        // The canvas drops its pointer, its clean copy and its overlay here, so a later paint
        // finds no picture to read.
        m_canvas.ForgetImage();
        if (m_canvas.m_hWnd) m_canvas.ShowWindow(SW_HIDE);
        return;
    }
    // Borrowed means that the canvas changes m_pWorkImage itself and keeps its address; the image
    // has to outlive this use or be forgotten first.
    m_canvas.SetImage(m_pWorkImage, kPictureBorrow);
}

// ---- set-up and layout

void CDoodleDlg::InitControls()
{
    if (m_hWnd) SetWindowText(GetCaption());
    for (int i = 0; i < kDoodleShapeTypes; ++i) {
        if (!m_shapes[i].m_hWnd) continue;
        m_shapes[i].SetSkin(g_strAppFolder + kShapeSkins[i], kShapeFrames, kShapeCorner);
        m_shapes[i].SetFrameMap(0, 1, 2, 3, 0, 4, 4, 4);
        m_shapes[i].SetSelected(i == kDoodleFreehand);
    }
    // Each value reaches the canvas through the control's own notice.
    SetSpin(m_lineWidth, 1, 200, 10);
    if (m_lineColor.m_hWnd) m_lineColor.SetColor(0);
    SetSpin(m_lineAlpha, 0, 255, 255);
    SetSpin(m_arrowHeight, 1, 200, 20);
    Enable(m_arrowHeight, FALSE);
    if (m_fillColor.m_hWnd) m_fillColor.SetColor(m_fillColorChosen);
    Enable(m_fillColor, FALSE);
    SetSpin(m_fillAlpha, 0, 255, 255);
    Enable(m_fillAlpha, FALSE);
    Enable(m_fill, FALSE);
    for (CSkinButton* button : {&m_ok, &m_cancel, &m_undo}) SkinEffectButton(*button);
    // The document's first view supplies the progress window. Without a document or a view the
    // handle is null.
    POSITION pos = m_pDoc ? m_pDoc->GetFirstViewPosition() : nullptr;
    CView* firstView = pos ? m_pDoc->GetNextView(pos) : nullptr;
    m_processor.m_hProgressWnd = firstView ? firstView->m_hWnd : nullptr;
    if (m_pWorkImage && m_canvas.m_hWnd) {
        // Takes a new clean copy of the working image, so this belongs before the first shape is
        // drawn.
        m_canvas.SetImage(m_pWorkImage, kPictureBorrow);
        m_canvas.FitImageToWindow();
    }
}

// Places the strip buttons, the canvas and the three rows of controls from the current client
// size. It can be called again at any size, but each call fits the picture anew, so a zoom chosen
// by the user does not survive it.
void CDoodleDlg::Layout()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const CRect undo = PlaceButton(client, StripButton::Default);
    Move(m_undo, undo.left, undo.top, undo.Width(), undo.Height());
    const CRect ok = PlaceButton(client, StripButton::Ok);
    Move(m_ok, ok.left, ok.top, ok.Width(), ok.Height());
    const CRect cancel = PlaceButton(client, StripButton::Cancel);
    Move(m_cancel, cancel.left, cancel.top, cancel.Width(), cancel.Height());
    const CRect canvas = PlacePreview(client, GetStripHeight());
    Move(m_canvas, canvas.left, canvas.top, canvas.Width(), canvas.Height());

    const int left = GetControlArea().left;
    int rows[3];
    rows[0] = GetControlArea().top;
    // Rows lie 30 apart: a gap of 10, HalfDown(20 - 20) = 0 and a box height of 20. With a control
    // area starting at y 100 they are at 100, 130 and 160.
    for (int i = 1; i < 3; ++i) rows[i] = rows[i - 1] + kRowGap + HalfDown(kRowHeight - kBoxHeight) + kBoxHeight;
    // Centres lower controls in a row of 20: labels of 12 drop by 4, boxes of 20 by 0.
    const int labelDrop = HalfDown(kRowHeight - kLabelHeight), boxDrop = HalfDown(kRowHeight - kBoxHeight);
    for (int i = 0; i < 7; ++i)
        Move(m_labels[i], left + kLabels[i].x, rows[kLabels[i].row] + labelDrop, kLabels[i].width, kLabelHeight);
    // The buttons are taller than the row, so HalfDown(20 - 22) = -1 lifts them by one pixel. They
    // stand edge to edge: the first starts at 32 and the twelfth at 32 + 22 * 11 = 274.
    for (int i = 0; i < kDoodleShapeTypes; ++i)
        Move(m_shapes[i], left + kShapesLeft + kShapeSize * i, rows[0] + HalfDown(kRowHeight - kShapeSize),
             kShapeSize, kShapeSize);
    Move(m_lineWidth, left + 35, rows[1] + boxDrop, kBoxWidth, kBoxHeight);
    Move(m_lineColor, left + 144, rows[1] + boxDrop, kBoxWidth, kBoxHeight);
    Move(m_lineAlpha, left + 264, rows[1] + boxDrop, kBoxWidth, kBoxHeight);
    Move(m_arrowHeight, left + 395, rows[1] + boxDrop, kBoxWidth, kBoxHeight);
    Move(m_fill, left, rows[2] + HalfDown(kRowHeight - kCheckHeight), kCheckWidth, kCheckHeight);
    Move(m_fillColor, left + 144, rows[2] + boxDrop, kBoxWidth, kBoxHeight);
    Move(m_fillAlpha, left + 264, rows[2] + boxDrop, kBoxWidth, kBoxHeight);
    // Has to follow the move of the canvas, since the fit is measured from its new client area.
    m_canvas.FitImageToWindow();
    Invalidate(FALSE);
}

// ---- the controls' messages

void CDoodleDlg::EnableFillStyle(BOOL on)
{
    Enable(m_fillColor, on);
    Enable(m_fillAlpha, on);
}

// Selects one shape button and enables only the settings that type uses. Freehand and line have
// neither fill nor arrow height; later types can be filled, and those up to kDoodleForkedArrow
// also have an arrow height. The check box keeps its state while disabled, so a fill chosen
// earlier is offered again when a shape that can be filled is picked.
void CDoodleDlg::ChooseShape(int type)
{
    for (int i = 0; i < kDoodleShapeTypes; ++i)
        if (m_shapes[i].m_hWnd) m_shapes[i].SetSelected(i == type);
    if (type <= kDoodleLine) {
        Enable(m_fill, FALSE);
        EnableFillStyle(FALSE);
        Enable(m_arrowHeight, FALSE);
    } else {
        Enable(m_fill, TRUE);
        if (m_fill.m_hWnd && m_fill.GetCheck() == 1) {
            EnableFillStyle(TRUE);
            // Its notice gives the canvas the fill colour again.
            if (m_fillColor.m_hWnd) m_fillColor.SetColor(m_fillColorChosen);
        }
        Enable(m_arrowHeight, type <= kDoodleForkedArrow);
    }
    m_canvas.SetTool(type);
}

// A check box without a window counts as unchecked. When the fill is turned on, the remembered
// colour is set again so that its notice brings it to the canvas.
void CDoodleDlg::OnFillChecked()
{
    const BOOL on = m_fill.m_hWnd && m_fill.GetCheck() ? TRUE : FALSE;
    m_canvas.SetFill(on);
    EnableFillStyle(on);
    if (on && m_fillColor.m_hWnd) m_fillColor.SetColor(m_fillColorChosen);
}

// wParam carries the id of the box that changed; the value is read from the box itself. Member
// pointers pair each box with its canvas setter, so a further number box needs just one more row.
// An id not in the table changes nothing.
LRESULT CDoodleDlg::OnSpinChanged(WPARAM wParam, LPARAM)
{
    struct SpinTarget {
        UINT id;
        CNumberSpin CDoodleDlg::*box;
        void (CDoodleCanvas::*set)(int);
    };
    static const SpinTarget kTargets[] = {
        {kLineWidthId, &CDoodleDlg::m_lineWidth, &CDoodleCanvas::SetLineWidth},
        {kLineAlphaId, &CDoodleDlg::m_lineAlpha, &CDoodleCanvas::SetLineAlpha},
        {kArrowHeightId, &CDoodleDlg::m_arrowHeight, &CDoodleCanvas::SetArrowHeight},
        {kFillAlphaId, &CDoodleDlg::m_fillAlpha, &CDoodleCanvas::SetFillAlpha},
    };
    for (const SpinTarget& target : kTargets)
        if (target.id == UINT(wParam)) (m_canvas.*target.set)(int((this->*target.box).GetValue()));
    return 0;
}

// Serves the Undo button and the base panel's undo call alike. The canvas rebuilds the picture
// first, so the view is told once the pixels are right.
void CDoodleDlg::UndoStep()
{
    m_canvas.Undo();
    TellPreviewChanged();
}

BOOL CDoodleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Other notification codes go to the base class, as do clicks on ids not handled here, such as
    // OK and Cancel.
    if (HIWORD(wParam) == BN_CLICKED) {
        // The ids follow no numeric order, so the type is found by search: 1171 stands at index 2
        // and calls ChooseShape(2).
        for (int i = 0; i < kDoodleShapeTypes; ++i)
            if (kShapeButtons[i] == id) {
                ChooseShape(i);
                return TRUE;
            }
        switch (id) {
        // A finished shape or one taken back changed the picture the view
        // shows.
        case kCanvasId: TellPreviewChanged(); return TRUE;
        case kUndoId: UndoStep(); return TRUE;
        case kFillCheckId: OnFillChecked(); return TRUE;
        case kLineColorId:
            m_lineColorChosen = m_lineColor.GetColor();
            m_canvas.SetLineColor(m_lineColorChosen);
            return TRUE;
        case kFillColorId:
            // Kept in the panel so that ChooseShape and OnFillChecked can set the same colour
            // again when the fill comes back on.
            m_fillColorChosen = m_fillColor.GetColor();
            m_canvas.SetFillColor(m_fillColorChosen);
            return TRUE;
        default: break;
        }
    }
    return CEffectPanelDlg::OnCommand(wParam, lParam);
}

void CDoodleDlg::OnCancel()
{
    // The shapes are already in the working image, so the clean copy is put back before the base
    // class ends the panel.
    m_canvas.RestoreImage();
    CEffectPanelDlg::OnCancel();
}
