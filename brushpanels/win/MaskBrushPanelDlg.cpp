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

std::unique_ptr<CMaskBrushCanvas> CanvasFor(const MaskBrushPanelSpec& spec)
{
    if (spec.restores) return std::make_unique<CRestoreBrushCanvas>();
    return std::make_unique<CMaskBrushCanvas>();
}

}  // namespace

CMaskBrushPanelDlg::CMaskBrushPanelDlg(const MaskBrushPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge,
                                       int previewSelection, CWnd* pView)
    : CSliderPanelDlg(spec.panel, pDoc, reduceLarge, previewSelection, pView), m_brushSpec(spec),
      m_canvas(CanvasFor(spec))
{
}

CMaskBrushPanelDlg::~CMaskBrushPanelDlg()
{
    // The canvas borrows the working image and the overlay: it goes first.
    if (m_canvas->m_hWnd) m_canvas->DestroyWindow();
}

void CMaskBrushPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CSliderPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, int(kBrushCanvasId), *m_canvas);
}

CDibImage* CMaskBrushPanelDlg::GetPreviewImage()
{
    CDibImage* unchanged = m_canvas->GetOverlayBackup();
    return unchanged->IsValid() ? unchanged : nullptr;
}

int CMaskBrushPanelDlg::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_canvas->SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

int CMaskBrushPanelDlg::RowDefault(size_t row) const
{
    if (row != kBrushSizeRow || !m_pSrcImage) return CSliderPanelDlg::RowDefault(row);
    return BrushSizeStart(m_brushSpec, int(m_pSrcImage->GetWidth()), int(m_pSrcImage->GetHeight()));
}

// ---- set-up

void CMaskBrushPanelDlg::TakePictures()
{
    // The restore brush paints back the photo before its last change; with
    // that state gone from the history it paints back the photo as it is,
    // which restores nothing.
    const CDibImage* unchanged = m_pSrcImage;
    if (m_brushSpec.restores && m_pDoc && m_pDoc->GetPreviousImage()) unchanged = m_pDoc->GetPreviousImage();
    m_overlay = FullCopy(unchanged);
    if (m_pWorkImage && m_overlay && m_canvas->m_hWnd) {
        m_canvas->SetImage(m_pWorkImage);
        m_canvas->SetOverlayImage(m_overlay.get());
        m_canvas->FitToWindow();
    }
}

void CMaskBrushPanelDlg::InitControls()
{
    CSliderPanelDlg::InitControls();
    TakePictures();
    const PanelValues values = ReadValues();
    m_canvas->SetDragPaint(m_brushSpec.dragPaint);
    m_canvas->SetBrushRadius(values.positions[kBrushSizeRow]);
    m_canvas->SetHardness(BrushHardness(m_brushSpec, values));
    if (!m_pWorkImage) return;
    m_nBlurShown = values.positions.size() > kSecondRow ? values.positions[kSecondRow] : 0;
    if (!ApplyFirstChange(m_processor, m_brushSpec.change, m_nBlurShown, *m_pWorkImage))
        SetRenderResult(FALSE);
    if (!m_brushSpec.restores) m_unpainted.Copy(*m_pWorkImage);
    m_canvas->Redraw();
}

void CMaskBrushPanelDlg::Layout()
{
    CSliderPanelDlg::Layout();
    if (!m_hWnd || !m_canvas->m_hWnd) return;
    m_canvas->CoverPanel(*this, GetStripHeight());
    Invalidate(FALSE);
}

// ---- the rows

void CMaskBrushPanelDlg::Render()
{
    const PanelValues values = ReadValues();
    if (m_canvas->GetRadius() != values.positions[kBrushSizeRow])
        m_canvas->SetBrushRadius(values.positions[kBrushSizeRow]);
    const int hardness = BrushHardness(m_brushSpec, values);
    if (m_canvas->GetHardness() != hardness) m_canvas->SetHardness(hardness);
    if (m_brushSpec.change != FirstChange::Blur || !HasImages()) return;
    const int blur = values.positions[kSecondRow];
    if (blur == m_nBlurShown) return;
    // A failed blur leaves the picture as it was, painted mask and all.
    if (!ReblurKeepingMask(m_processor, *m_pSrcImage, blur, *m_pWorkImage, m_unpainted)) return;
    m_nBlurShown = blur;
    m_canvas->Redraw();
}

// ---- Undo and OK

void CMaskBrushPanelDlg::Undo()
{
    if (!m_canvas->m_hWnd || !m_pWorkImage) return;
    if (m_brushSpec.restores) {
        static_cast<CRestoreBrushCanvas&>(*m_canvas).Reset();
        return;
    }
    // Into the same picture: the canvas and the base hold its address.
    if (m_unpainted.IsValid()) m_pWorkImage->Copy(m_unpainted);
    if (!m_pWorkImage->AlphaIsValid()) {
        m_pWorkImage->AlphaCreate();
        m_pWorkImage->AlphaSet(BYTE(255));
    }
    m_canvas->Redraw();
    m_canvas->ClearOverlay();
}

void CMaskBrushPanelDlg::OnOK()
{
    // A merge that fails leaves the working image as painted and commits
    // nothing (its alpha has holes): the panel stays open, says so, and a
    // later OK tries again. A failed first change fails every OK.
    const BOOL changed = LastRenderSucceeded();
    if (changed && HasImages() && m_overlay && !MergePainted(m_processor, *m_overlay, *m_pWorkImage))
        SetRenderResult(FALSE);
    CSliderPanelDlg::OnOK();
    if (changed) SetRenderResult(TRUE);
}

void CMaskBrushPanelDlg::OnWorkImageChanged()
{
    CSliderPanelDlg::OnWorkImageChanged();
    // Committed (and soon deleted) or replaced: the canvas lets go of it.
    m_canvas->SetImage(m_pWorkImage);
    if (!m_pWorkImage) m_canvas->SetOverlayImage(nullptr);
    else if (m_overlay) m_canvas->SetOverlayImage(m_overlay.get());
    if (m_canvas->m_hWnd) m_canvas->FitToWindow();
}

BOOL CMaskBrushPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kBrushUndoId) {
            Undo();
            return TRUE;
        }
        // A press on the canvas is the canvas's; its click means nothing here.
        if (LOWORD(wParam) == kBrushCanvasId) return TRUE;
    }
    return CSliderPanelDlg::OnCommand(wParam, lParam);
}
