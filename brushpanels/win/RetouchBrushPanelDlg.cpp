#include "RetouchBrushPanelDlg.h"

#include "app/win/LangText.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"

CRetouchBrushPanelDlg::CRetouchBrushPanelDlg(const RetouchPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge,
                                             int previewSelection, CWnd* pView)
    : CBrushCanvasPanelDlg(spec.panel, std::make_unique<CRetouchBrushCanvas>(), pDoc, reduceLarge, previewSelection,
                           pView),
      m_retouchSpec(spec)
{
}

void CRetouchBrushPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CBrushCanvasPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, int(kRetouchCanvasId), Canvas());
}

CString CRetouchBrushPanelDlg::TipsText(const ExtraSpec&) const
{
    return g_dialogText.GetText(RetouchTipsKey(m_retouchSpec, m_nVariant));
}

// ---- set-up

void CRetouchBrushPanelDlg::InitControls()
{
    CBrushCanvasPanelDlg::InitControls();
    Render();
    Canvas().ShowPictures(m_pWorkImage, m_pSrcImage);
}

void CRetouchBrushPanelDlg::Layout()
{
    CBrushCanvasPanelDlg::Layout();
    if (!m_hWnd) return;
    // The radios stand at the top of the rows' area, over the rows.
    const SliderPanelSpec& spec = GetSpec();
    const CRect& area = GetControlArea();
    for (size_t i = 0; i < spec.radios.size(); ++i) {
        if (!Radio(i).m_hWnd) continue;
        const CRect rect = PlaceRadio(GetMetrics(), area, area.top, spec.radios[i].place);
        Radio(i).SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---- the controls

void CRetouchBrushPanelDlg::Render()
{
    const PanelValues values = ReadValues();
    CRetouchBrushCanvas& canvas = Canvas();
    canvas.SetRadius(values.positions[kRetouchRadiusRow]);
    canvas.SetStrength(values.positions[kRetouchStrengthRow]);
    canvas.SetMode(RetouchModeOf(m_retouchSpec, values));
}

void CRetouchBrushPanelDlg::Undo()
{
    if (!HasImages()) return;
    // Into the same picture (the canvas and the base hold its address); a
    // copy that cannot be made leaves the strokes as they are.
    CDibImage opening(*m_pSrcImage);
    if (!opening.IsValid()) return;
    m_pWorkImage->Transfer(opening);
    Canvas().ForgetStrokes();
    Canvas().Redraw();
}

void CRetouchBrushPanelDlg::OnWorkImageChanged()
{
    CBrushCanvasPanelDlg::OnWorkImageChanged();
    // Committed (and soon deleted) or replaced: the canvas lets go of it.
    Canvas().ShowPictures(m_pWorkImage, m_pSrcImage);
}

BOOL CRetouchBrushPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kRetouchUndoId) {
        Undo();
        TellPreviewChanged();
        return TRUE;
    }
    return CBrushCanvasPanelDlg::OnCommand(wParam, lParam);
}
