/*
 * Turns clicks on the preview into retouches that add up in the one working picture, which Undo
 * fills again from the source.
 */
#include "ClickRetouchPanelDlg.h"

#include "brushpanels/ClickRetouchPanels.h"
#include "imagelib/DibImage.h"

void CClickRetouchPanelDlg::OnPictureClicked()
{
    if (!HasImages()) return;
    int x = -1, y = -1;
    const BOOL onPicture = Preview().GetPickedPoint(&x, &y);
    // False leaves the count and the preview as they were.
    if (!RetouchAtClick(m_processor, GetDialogId(), *m_pWorkImage, onPicture != FALSE, x, y, ReadValues())) return;
    ++m_nClicks;
    if (Preview().m_hWnd) Preview().Refresh();
}

void CClickRetouchPanelDlg::Undo()
{
    if (!HasImages()) return;
    // Into the same picture: the preview and the base hold its address.
    m_pWorkImage->Copy(*m_pSrcImage);
    m_nClicks = 0;
    if (Preview().m_hWnd) Preview().Refresh();
}

BOOL CClickRetouchPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu command also carries 0, the value of BN_CLICKED, in its high word; a nonzero lParam
    // shows that a control sent this.
    if (lParam && HIWORD(wParam) == BN_CLICKED) {
        const UINT id = LOWORD(wParam);
        if (id == GetSpec().previewId) {
            OnPictureClicked();
            return TRUE;
        }
        if (id == GetSpec().defaultId) {
            Undo();
            return TRUE;
        }
    }
    return CSliderPanelDlg::OnCommand(wParam, lParam);
}
