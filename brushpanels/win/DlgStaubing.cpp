/*
 * Lets the user paint with a coloured soft brush on a cut-out canvas, with defaults and palette
 * taken from the mode. InitControls sets up canvas, rows and palette once the windows are bound;
 * afterwards Render carries row changes to the canvas, while OnColorChosen and OnCommand handle
 * colour, tools, Undo and Apply. ChooseTool is the common path for switching tools and also builds
 * the brush stamp. The hardness, size and opacity in use are read back from the canvas, so the
 * panel keeps no copies that could drift.
 */
#include "DlgStaubing.h"

#include "app/win/LangText.h"
#include "brushpanels/ColourPenPanel.h"
#include "brushpanels/CutoutLayers.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"

namespace {

const int kToolCorner = 1;
const CSize kToolSize(82, 25), kButtonSize(52, 21), kComboSize(80, 20);
const int kColourLabelWidth = 60, kColourLabelHeight = 12, kComboLeft = 68;

// The canvas wants an RGBQUAD, which stores blue first, while a COLORREF has red in its lowest
// byte, so the colour has to be converted and not just cast.
RGBQUAD PenColour(COLORREF colour) { return CDibImage::RGBtoRGBQUAD(colour); }

}  // namespace

BEGIN_MESSAGE_MAP(CDlgStaubing, CBrushCanvasPanelDlg)
    ON_MESSAGE(WM_COLORCOMBO_SELECTED, OnColorChosen)
END_MESSAGE_MAP()

CDlgStaubing::CDlgStaubing(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CBrushCanvasPanelDlg(ColourPenPanelSpec(), std::make_unique<CCutoutCanvas>(), pDoc, reduceLarge,
                           previewSelection, pView)
{
}

void CDlgStaubing::DoDataExchange(CDataExchange* pDX)
{
    CBrushCanvasPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, int(kPenCanvasId), Canvas());
    DDX_Control(pDX, int(kPenBrushId), m_pen);
    DDX_Control(pDX, int(kPenEraserId), m_eraser);
    DDX_Control(pDX, int(kPenApplyId), m_apply);
    DDX_Control(pDX, int(kPenColourLabelId), m_colourLabel);
    DDX_Control(pDX, int(kPenComboId), m_colours);
}

int CDlgStaubing::RowDefault(size_t row) const
{
    // The first three rows take their defaults from the mode, so the same panel opens with other
    // values for another mode. Rows from index 3 on fall back to the base class.
    return row < 3 ? ColourPenModeOf(m_nMode).positions[row] : CBrushCanvasPanelDlg::RowDefault(row);
}

// ---- set-up

void CDlgStaubing::InitControls()
{
    CBrushCanvasPanelDlg::InitControls();
    const SliderPanelSpec& spec = GetSpec();
    if (m_colourLabel.m_hWnd) m_colourLabel.SetWindowText(g_dialogText.GetText(spec.Key(L"m_static4")));
    if (m_pen.m_hWnd) m_pen.SetWindowText(g_dialogText.GetText(spec.Key(L"m_brush")));
    if (m_eraser.m_hWnd) m_eraser.SetWindowText(g_dialogText.GetText(spec.Key(L"m_eraser")));
    if (m_apply.m_hWnd) {
        m_apply.SetWindowText(g_dialogText.GetText(spec.Key(L"m_apply")));
        SkinEffectButton(m_apply);
    }
    SkinBrushToolButton(m_pen, L"BrushBG.png", L"BrushIcon.png", kToolCorner);
    SkinBrushToolButton(m_eraser, L"EraserBG.png", L"EraserIcon.png", kToolCorner);
    Canvas().ShowPictures(m_pWorkImage, m_pSrcImage);

    const PanelValues values = ReadValues();
    CCutoutCanvas& canvas = Canvas();
    canvas.SetCanvasKind(CCutoutCanvas::kColourPen);
    // The radius is set before ChooseTool builds the stamp, the same order Render keeps.
    canvas.SetRadius(values.positions[kPenSizeRow]);
    ChooseTool(kCutoutPen);
    canvas.SetOpacity(values.positions[kPenOpacityRow]);

    const ColourPenMode& mode = ColourPenModeOf(m_nMode);
    if (m_colours.m_hWnd) {
        for (COLORREF colour : mode.colours) m_colours.AddColor(colour);
        // A palette of n colours therefore gives n + 1 entries, with the custom one at index n.
        m_colours.AddColor(0);  // the last entry is the custom colour
        m_colours.SetCurSel(0);
    }
    // The pen gets its first colour directly, so it has one even if the combo has no window. The
    // mode must list at least one colour, because front() on an empty list is undefined.
    canvas.SetColor(PenColour(mode.colours.front()));

    // The tips are created once and only when the combo exists, as they are attached to it. The
    // flag is set on success, so a failed attempt can be repeated.
    if (!m_bComboTipsCreated && m_colours.m_hWnd &&
        AddPanelTips(m_comboTips, *this, m_colours, g_dialogText.GetText(spec.Key(L"m_tips")))) {
        m_comboTips.SetAnchorOffset(CPoint(0, 0));
        m_bComboTipsCreated = true;
    }
}

void CDlgStaubing::Layout()
{
    // The base class lays out first; the placements below then override its positions for the
    // controls they name.
    CBrushCanvasPanelDlg::Layout();
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    const auto place = [&](UINT id, int x, int y, CSize size) {
        // Controls are looked up by id because Undo, OK and Cancel have no member in this class.
        // An id without a window is skipped.
        if (HWND control = ::GetDlgItem(m_hWnd, int(id))) ::SetWindowPos(control, nullptr, x, y, size.cx, size.cy, flags);
    };
    // Everything here is measured from the lower right corner. The 82 wide pen button runs from
    // right - 234 to right - 152, where the eraser begins. The four buttons below are 52 wide and
    // 58 apart, which leaves gaps of 6, and Cancel ends 8 before the edge.
    place(kPenBrushId, client.right - 234, client.bottom - 103, kToolSize);
    place(kPenEraserId, client.right - 152, client.bottom - 103, kToolSize);
    place(kPenUndoId, client.right - 234, client.bottom - 28, kButtonSize);
    place(kPenApplyId, client.right - 176, client.bottom - 28, kButtonSize);
    place(IDOK, client.right - 118, client.bottom - 28, kButtonSize);
    place(IDCANCEL, client.right - 60, client.bottom - 28, kButtonSize);
    const CRect& area = GetControlArea();
    const int rowHeight = GetSpec().metrics.rowHeight;
    place(kPenColourLabelId, area.left, area.top + (rowHeight - kColourLabelHeight) / 2,
          CSize(kColourLabelWidth, kColourLabelHeight));
    // The label is 60 wide and the combo starts at 68, so 8 remain between them.
    place(kPenComboId, area.left + kComboLeft, area.top, kComboSize);
}

BOOL CDlgStaubing::PreTranslateMessage(MSG* pMsg)
{
    if (m_bComboTipsCreated) m_comboTips.RelayEvent(pMsg);
    return CBrushCanvasPanelDlg::PreTranslateMessage(pMsg);
}

// ---- the rows, the colour and the tools

void CDlgStaubing::Render()
{
    const PanelValues values = ReadValues();
    CCutoutCanvas& canvas = Canvas();
    // A new hardness needs a new stamp, built after the size is set; a new size alone does not
    // rebuild it here. Opacity is checked separately because it can change together with either,
    // and setting it re-weights strokes already painted.
    if (canvas.GetHardness() != values.positions[kPenHardnessRow]) {
        canvas.SetRadius(values.positions[kPenSizeRow]);
        canvas.BuildBrushStamp(values.positions[kPenHardnessRow]);
    } else if (canvas.GetRadius() != values.positions[kPenSizeRow]) {
        canvas.SetRadius(values.positions[kPenSizeRow]);
    }
    if (canvas.GetOpacity() != values.positions[kPenOpacityRow]) canvas.SetOpacity(values.positions[kPenOpacityRow]);
}

void CDlgStaubing::ChooseTool(int tool)
{
    if (m_pen.m_hWnd) m_pen.SetSelected(tool == kCutoutPen);
    // Any tool other than the pen shows the eraser button as selected, so exactly one of the two
    // is lit.
    if (m_eraser.m_hWnd) m_eraser.SetSelected(tool != kCutoutPen);
    Canvas().SetTool(tool);
    Canvas().BuildBrushStamp(ReadValues().positions[kPenHardnessRow]);
}

LRESULT CDlgStaubing::OnColorChosen(WPARAM wParam, LPARAM)
{
    if (wParam != kPenComboId) return 0;
    // Choosing a colour while the eraser is active brings the pen back, so the next stroke paints
    // with the new colour.
    ChooseTool(kCutoutPen);
    Canvas().SetColor(PenColour(m_colours.GetSelColor()));
    return 0;
}

void CDlgStaubing::OnWorkImageChanged()
{
    CBrushCanvasPanelDlg::OnWorkImageChanged();
    // Committed (and soon deleted) or replaced: the canvas lets go of it.
    Canvas().ShowPictures(m_pWorkImage, m_pSrcImage);
}

BOOL CDlgStaubing::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kPenBrushId: ChooseTool(kCutoutPen); return TRUE;
        case kPenEraserId: ChooseTool(kCutoutEraser); return TRUE;
        case kPenUndoId:
            // Undo and Apply both return to the pen, whichever tool was active, and tell the view
            // because the picture it shows may have changed.
            Canvas().Reset();
            ChooseTool(kCutoutPen);
            TellPreviewChanged();
            return TRUE;
        case kPenApplyId:
            Canvas().Apply();
            ChooseTool(kCutoutPen);
            TellPreviewChanged();
            return TRUE;
        default: break;
        }
    }
    return CBrushCanvasPanelDlg::OnCommand(wParam, lParam);
}
