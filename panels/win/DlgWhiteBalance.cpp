/*
 * Balances the picture on a reference colour, with source and working image shown in one view.
 * Each render starts again from the source image, so picks do not build on one another.
 */
#include "DlgWhiteBalance.h"

#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"

namespace {

const wchar_t kResourceName[] = L"IDD_WHITEBALANCE";
const StripMetrics kMetrics = {20, 130, 14, 14, 454, 72, 340, 72};
const int kTipDrop = 10;

}  // namespace

CDlgWhiteBalance::CDlgWhiteBalance(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CBeforeAfterPanelDlg(IDD_WHITEBALANCE, kResourceName, kMetrics, pDoc, reduceLarge, previewSelection, pView)
{
}

void CDlgWhiteBalance::DoDataExchange(CDataExchange* pDX)
{
    CBeforeAfterPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kTipId, m_tip);
}

void CDlgWhiteBalance::InitControls()
{
    SetTexts({{&m_tip, L"m_tip"}, {&m_ok, L"m_ok"}, {&m_cancel, L"m_cancel"}});
    SetProgressWindow();
    if (HasImages()) ShowPictures(m_pSrcImage, m_pWorkImage, true);
}

void CDlgWhiteBalance::LayoutArea()
{
    const CRect& area = GetControlArea();
    // The tip keeps the area's full height when moved down, so it ends 10 pixels below the area:
    // 100 to 172 gives 110 to 182.
    MoveIfMade(m_tip, CRect(area.left, area.top + kTipDrop, area.right, area.top + kTipDrop + area.Height()));
}

void CDlgWhiteBalance::Render()
{
    // The render during set-up is skipped: the right pane starts unchanged.
    if (!IsInitialized() || !HasImages()) return;
    ++m_nRenderCount;
    const ReferenceColor& c = GetReference();
    // A failed balance clears the flag that Commit checks, so OK then commits nothing.
    SetRenderResult(m_processor.WhiteBalance(m_pSrcImage, m_pWorkImage, c.red, c.green, c.blue) ? TRUE : FALSE);
    if (m_view.m_hWnd) m_view.Invalidate(FALSE);
}
