/*
 * Ties a slider panel to the brush canvas it owns. Layout and scrolling go down to the canvas; the
 * end of a stroke, or a stroke taken back or brought back, comes up and is passed on through
 * TellPreviewChanged. The canvas object lives as long as the panel but its window may not, so
 * layout, stroke steps and the destructor test m_hWnd first.
 */
#include "BrushCanvasPanelDlg.h"

#include "app/AppFolder.h"

void SkinBrushToolButton(CSkinButton& button, const wchar_t* skin, const wchar_t* icon, int corner)
{
    const int frames = 3;
    if (!button.m_hWnd) return;
    button.SetSkin(g_strAppFolder + L"\\data\\images\\" + skin, frames, corner);
    button.SetFrameMap(0, 1, 0, 2, 0, 1, 1, 1);
    button.SetIcon(g_strAppFolder + L"\\data\\images\\" + icon, 1);
    button.SetIconLayout(1, 3, 2);
}

CBrushCanvasPanelDlg::CBrushCanvasPanelDlg(const SliderPanelSpec& spec, std::unique_ptr<CBrushCanvas> canvas,
                                           CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CSliderPanelDlg(spec, pDoc, reduceLarge, previewSelection, pView), m_brushCanvas(std::move(canvas))
{
}

CBrushCanvasPanelDlg::~CBrushCanvasPanelDlg()
{
    // The canvas borrows the panel's pictures: it goes first.
    if (m_brushCanvas->m_hWnd) m_brushCanvas->DestroyWindow();
}

int CBrushCanvasPanelDlg::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_brushCanvas->SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

void CBrushCanvasPanelDlg::Layout()
{
    CSliderPanelDlg::Layout();
    if (!m_hWnd || !m_brushCanvas->m_hWnd) return;
    m_brushCanvas->CoverPanel(*this, GetStripHeight());
    Invalidate(FALSE);
}

void CBrushCanvasPanelDlg::OnOK()
{
    m_brushCanvas->ForgetStrokes();
    CSliderPanelDlg::OnOK();
}

void CBrushCanvasPanelDlg::StepStroke(bool (CBrushCanvas::*step)())
{
    // The test order matters: without a window no step is tried, and the bars hear of it only when
    // the step found a stroke.
    if (m_brushCanvas->m_hWnd && (m_brushCanvas.get()->*step)()) TellPreviewChanged();
}

BOOL CBrushCanvasPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A press on the canvas is the canvas's; its click is the end of a
    // stroke, which changed the picture the view shows.
    if (lParam && HIWORD(wParam) == BN_CLICKED && HWND(lParam) == m_brushCanvas->m_hWnd) {
        // TRUE ends the handling here, so the base never sees the canvas's click.
        TellPreviewChanged();
        return TRUE;
    }
    return CSliderPanelDlg::OnCommand(wParam, lParam);
}
