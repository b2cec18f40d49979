#include "MaskBrushPanelDlg.h"

#include "document/win/DemoDoc.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"

#include <new>

namespace {

std::unique_ptr<CDibImage> FullCopy(const CDibImage* picture)
{
    if (!picture) return nullptr;
    std::unique_ptr<CDibImage> copy(new (std::nothrow) CDibImage(*picture));
    return copy && copy->IsValid() ? std::move(copy) : nullptr;
}

std::unique_ptr<CBrushCanvas> CanvasFor(const MaskBrushPanelSpec& spec)
{
    if (spec.restores) return std::make_unique<CRestoreBrushCanvas>();
    return std::make_unique<CMaskBrushCanvas>();
}

}  // namespace

CMaskBrushPanelDlg::CMaskBrushPanelDlg(const MaskBrushPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge,
                                       int previewSelection, CWnd* pView)
    : CBrushCanvasPanelDlg(spec.panel, CanvasFor(spec), pDoc, reduceLarge, previewSelection, pView), m_brushSpec(spec)
{
}

void CMaskBrushPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CBrushCanvasPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, int(kBrushCanvasId), Canvas());
}

CDibImage* CMaskBrushPanelDlg::GetPreviewImage()
{
    // What the overlay was copied from, while the canvas shows the overlay.
    return Canvas().HasOverlay() ? UnchangedPicture() : nullptr;
}

CDibImage* CMaskBrushPanelDlg::UnchangedPicture() const
{
    // The restore brush paints back the photo before its last change; with
    // that state gone from the history it paints back the photo as it is,
    // which restores nothing.
    if (m_brushSpec.restores && m_pDoc && m_pDoc->GetPreviousImage()) return m_pDoc->GetPreviousImage();
    return m_pSrcImage;
}

int CMaskBrushPanelDlg::RowDefault(size_t row) const
{
    if (row != kBrushSizeRow || !m_pSrcImage) return CBrushCanvasPanelDlg::RowDefault(row);
    return BrushSizeStart(m_brushSpec, int(m_pSrcImage->GetWidth()), int(m_pSrcImage->GetHeight()));
}

// ---- set-up

void CMaskBrushPanelDlg::TakePictures()
{
    m_overlay = FullCopy(UnchangedPicture());
    if (m_pWorkImage && m_overlay && Canvas().m_hWnd) {
        Canvas().SetImage(m_pWorkImage);
        Canvas().SetOverlayImage(m_overlay.get());
        Canvas().FitToWindow();
    }
}

void CMaskBrushPanelDlg::InitControls()
{
    CBrushCanvasPanelDlg::InitControls();
    TakePictures();
    const PanelValues values = ReadValues();
    Canvas().SetDragPaint(m_brushSpec.dragPaint);
    // The hardness before the radius: the brush mask, as large as the photo
    // for the soft focus, is then made once.
    Canvas().SetHardness(BrushHardness(m_brushSpec, values));
    Canvas().SetBrushRadius(values.positions[kBrushSizeRow]);
    if (!m_pWorkImage) return;
    m_nBlurShown = values.positions.size() > kSecondRow ? values.positions[kSecondRow] : 0;
    if (!ApplyFirstChange(m_processor, m_brushSpec.change, m_nBlurShown, *m_pWorkImage))
        SetRenderResult(FALSE);
    Canvas().Redraw();
}

// ---- the rows

void CMaskBrushPanelDlg::Render()
{
    const PanelValues values = ReadValues();
    if (Canvas().GetRadius() != values.positions[kBrushSizeRow])
        Canvas().SetBrushRadius(values.positions[kBrushSizeRow]);
    const int hardness = BrushHardness(m_brushSpec, values);
    if (Canvas().GetHardness() != hardness) Canvas().SetHardness(hardness);
    if (m_brushSpec.change != FirstChange::Blur || !HasImages()) return;
    const int blur = values.positions[kSecondRow];
    if (blur == m_nBlurShown) return;
    // A failed blur leaves the picture as it was, painted mask and all.
    if (!ReblurKeepingMask(m_processor, *m_pSrcImage, blur, *m_pWorkImage)) return;
    Canvas().StrokePlanesMoved();
    m_nBlurShown = blur;
    Canvas().Redraw();
}

// ---- Undo and OK

void CMaskBrushPanelDlg::Undo()
{
    if (!Canvas().m_hWnd || !m_pWorkImage) return;
    if (m_brushSpec.restores) static_cast<CRestoreBrushCanvas&>(Canvas()).Reset();
    // Strokes changed the alpha only: the working image keeps its change
    // (and the latest blur).
    else Canvas().ClearStrokes();
}

void CMaskBrushPanelDlg::OnOK()
{
    // A merge that fails leaves the working image as painted and commits
    // nothing (its alpha has holes): the panel stays open, says so, and a
    // later OK tries again. A failed first change fails every OK. The merge
    // uses the overlay up; after a failed commit an OK fails too.
    const BOOL changed = LastRenderSucceeded();
    if (changed && HasImages() && m_overlay && !MergePainted(m_processor, *m_overlay, *m_pWorkImage))
        SetRenderResult(FALSE);
    CBrushCanvasPanelDlg::OnOK();
    if (changed) SetRenderResult(TRUE);
}

void CMaskBrushPanelDlg::OnWorkImageChanged()
{
    CBrushCanvasPanelDlg::OnWorkImageChanged();
    // Committed (and soon deleted) or replaced: the canvas lets go of it.
    Canvas().SetImage(m_pWorkImage);
    if (!m_pWorkImage) Canvas().SetOverlayImage(nullptr);
    else if (m_overlay && m_overlay->IsValid()) Canvas().SetOverlayImage(m_overlay.get());
    else Canvas().SetOverlayImage(nullptr);
    if (Canvas().m_hWnd) Canvas().FitToWindow();
}

BOOL CMaskBrushPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kBrushUndoId) {
        Undo();
        TellPreviewChanged();
        return TRUE;
    }
    return CBrushCanvasPanelDlg::OnCommand(wParam, lParam);
}
