#include "LensPanelDlg.h"

float CLensPanelDlg::GetZoom()
{
    m_fZoom = Preview().GetZoom();
    return m_fZoom;
}

void CLensPanelDlg::Render()
{
    CSliderPanelDlg::Render();
    // The working image has its new size: the preview records it before it
    // paints again.
    if (!HasImages() || !Preview().m_hWnd) return;
    Preview().SetPreviewImage(m_pWorkImage, kPictureBorrow);
    Preview().SetZoom(m_fZoom);
    Preview().Refresh();
}
