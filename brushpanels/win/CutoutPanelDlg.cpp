/*
 * Couples a brush canvas with radius and feather rows and two tool buttons, and turns the strokes
 * into a result on OK. DoDataExchange binds the windows; InitControls then sets the canvas kind,
 * selects the brush and hands over the pictures. After that Render and ChooseTool both push row
 * values into the canvas and share m_nFeather, the feather of the last stamp. OnOK writes the
 * result into the working image before the base class commits it.
 */
#include "CutoutPanelDlg.h"

#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"

namespace {

const int kToolCorner = 2;
const CSize kToolSize(82, 25);

}  // namespace

// The spec is kept by reference, so it must outlive the panel. The canvas given to the base has to
// be a CCutoutCanvas, because Canvas() casts it back without a check.
CCutoutPanelDlg::CCutoutPanelDlg(const CutoutPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge, int previewSelection,
                                 CWnd* pView)
    : CBrushCanvasPanelDlg(spec.panel, std::make_unique<CCutoutCanvas>(), pDoc, reduceLarge, previewSelection, pView),
      m_cutoutSpec(spec)
{
}

void CCutoutPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CBrushCanvasPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, int(kCutoutCanvasId), Canvas());
    DDX_Control(pDX, int(kCutoutBrushId), m_brush);
    DDX_Control(pDX, int(kCutoutEraserId), m_eraser);
}

CDibImage* CCutoutPanelDlg::GetPreviewImage()
{
    if (Canvas().GetKind() == CCutoutCanvas::kCutout) return Canvas().GetSource();
    return Canvas().GetImage();
}

// ---- set-up

void CCutoutPanelDlg::InitControls()
{
    CBrushCanvasPanelDlg::InitControls();
    const CString& name = m_cutoutSpec.panel.resourceName;
    if (m_brush.m_hWnd) m_brush.SetWindowText(g_dialogText.GetText(L"m_brush" + name));
    if (m_eraser.m_hWnd) m_eraser.SetWindowText(g_dialogText.GetText(L"m_eraser" + name));
    SkinBrushToolButton(m_brush, L"BrushBG.png", m_cutoutSpec.brushIcon, kToolCorner);
    SkinBrushToolButton(m_eraser, L"EraserBG.png", L"EraserIcon.png", kToolCorner);
    Canvas().SetCanvasKind(m_cutoutSpec.kind);
    ChooseTool(false);
    Canvas().ShowPictures(m_pWorkImage, m_pSrcImage);
}

void CCutoutPanelDlg::Layout()
{
    CBrushCanvasPanelDlg::Layout();
    if (!m_hWnd) return;
    const CRect& rows = GetControlArea();
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_brush.m_hWnd) m_brush.SetWindowPos(nullptr, rows.left, rows.top, kToolSize.cx, kToolSize.cy, flags);
    // The eraser starts one tool width (82) to the right of the brush, so the two buttons touch
    // without overlapping.
    if (m_eraser.m_hWnd)
        m_eraser.SetWindowPos(nullptr, rows.left + kToolSize.cx, rows.top, kToolSize.cx, kToolSize.cy, flags);
}

// ---- the rows and the tools

void CCutoutPanelDlg::Render()
{
    const PanelValues values = ReadValues();
    const int radius = values.positions[kCutoutRadiusRow], feather = values.positions[kCutoutFeatherRow];
    // A new feather needs a new stamp, and the radius is set before it is built. When the radius
    // alone has changed, setting it is enough and the stamp is not built again here.
    if (feather != m_nFeather) {
        m_nFeather = feather;
        Canvas().SetRadius(radius);
        Canvas().BuildBrushStamp(feather);
    } else if (Canvas().GetRadius() != radius) {
        Canvas().SetRadius(radius);
    }
}

void CCutoutPanelDlg::ChooseTool(bool eraser)
{
    if (m_brush.m_hWnd) m_brush.SetSelected(!eraser);
    if (m_eraser.m_hWnd) m_eraser.SetSelected(eraser);
    const CutoutToolSetting& setting = eraser ? m_cutoutSpec.eraser : m_cutoutSpec.brush;
    Canvas().SetTool(setting.tool);
    Canvas().SetEraseMode(setting.eraseMode);
    // The stamp is built anew for the chosen tool even if no row has moved. Recording the feather
    // here keeps the next Render from building the same stamp a second time.
    const PanelValues values = ReadValues();
    m_nFeather = values.positions[kCutoutFeatherRow];
    Canvas().SetRadius(values.positions[kCutoutRadiusRow]);
    Canvas().BuildBrushStamp(m_nFeather);
}

// ---- OK

void CCutoutPanelDlg::OnOK()
{
    // A failed copy or crop commits nothing: the panel stays open and says so.
    if (HasImages() && Canvas().GetImage() &&
        !MakeCutoutResult(m_cutoutSpec, *m_pSrcImage, *Canvas().GetColorLayer(), *m_pWorkImage))
        SetRenderResult(FALSE);
    CBrushCanvasPanelDlg::OnOK();
    // The failure flag holds for this one attempt, so a later OK starts from success again.
    SetRenderResult(TRUE);
}

void CCutoutPanelDlg::OnWorkImageChanged()
{
    CBrushCanvasPanelDlg::OnWorkImageChanged();
    // Committed (and soon deleted) or replaced: the canvas lets go of it.
    Canvas().ShowPictures(m_pWorkImage, m_pSrcImage);
}

BOOL CCutoutPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A control notification carries its window in lParam. Menu commands have 0 there and a high
    // word equal to BN_CLICKED, so without the lParam test they could pass for clicks.
    if (lParam && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case 1141:
            Canvas().Reset();
            TellPreviewChanged();
            return TRUE;
        case kCutoutBrushId: ChooseTool(false); return TRUE;
        case kCutoutEraserId: ChooseTool(true); return TRUE;
        default: break;
        }
    }
    return CBrushCanvasPanelDlg::OnCommand(wParam, lParam);
}
