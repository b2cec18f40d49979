#include "SetTransparencyDlg.h"

#include "brushpanels/BrushSliderPanels.h"

CSetTransparencyDlg::CSetTransparencyDlg(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CSliderPanelDlg(ColorKeyPanelSpec(), pDoc, reduceLarge, previewSelection, pView)
{
}

void CSetTransparencyDlg::InitControls()
{
    CSliderPanelDlg::InitControls();
    if (m_pWorkImage && Preview().m_hWnd) Preview().SetPickMode(TRUE);
    m_nClicks = 0;
    // Without a map the clicks do nothing.
    if (m_pWorkImage) m_marks.Make(*m_pWorkImage);
}

void CSetTransparencyDlg::OnWorkImageChanged()
{
    CSliderPanelDlg::OnWorkImageChanged();
    if (m_pWorkImage && IsInitialized()) m_bWholeImage = true;
}

void CSetTransparencyDlg::Render()
{
    if (!m_bWholeImage || !m_pWorkImage) return;
    // The map was made on the selected part: it must cover the box the
    // routine visits in the whole image, or the clicks would be lost.
    const bool cleared = m_marks.Fits(*m_pWorkImage) &&
                         m_processor.ClearMarkedPixels(m_pWorkImage, m_pWorkImage, m_marks.Cells(), m_marks.Count());
    SetRenderResult(cleared ? TRUE : FALSE);
}

void CSetTransparencyDlg::PickColor()
{
    int x = -1, y = -1, red = 0, green = 0, blue = 0;
    if (!Preview().GetPickedPoint(&x, &y) || !m_pWorkImage || !m_marks.Cells()) return;
    if (!Preview().GetPickedColor(&red, &green, &blue)) return;
    const int tolerance = Slider(0).m_hWnd ? Slider(0).GetPos() : ColorKeyPanelSpec().rows[0].def;
    if (!m_processor.PickTransparentColor(m_pWorkImage, m_pWorkImage, red, green, blue, 0, tolerance, m_marks.Cells(),
                                          m_marks.Count(), m_nClicks + 1))
        return;
    ++m_nClicks;
    Preview().Refresh();
}

void CSetTransparencyDlg::UndoPick()
{
    if (m_nClicks <= 0 || !HasImages() || !m_marks.Cells()) return;
    // The source keeps its own alpha (or none): the routine only reads it.
    m_processor.UndoTransparentPick(m_pSrcImage, m_pWorkImage, m_marks.Cells(), m_marks.Count(), m_nClicks);
    --m_nClicks;
    Preview().Refresh();
}

BOOL CSetTransparencyDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kPreviewId) {
            PickColor();
            return TRUE;
        }
        if (LOWORD(wParam) == kUndoId) {
            UndoPick();
            return TRUE;
        }
    }
    return CSliderPanelDlg::OnCommand(wParam, lParam);
}
