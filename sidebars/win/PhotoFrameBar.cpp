#include "PhotoFrameBar.h"

#include "imagelib/DibImage.h"

using namespace materialbar;

namespace {

// Text-table keys of the overlay modes, in the combo's order.
const wchar_t* const kOverlayModeKeys[] = {L"PhotoFrameBar2", L"PhotoFrameBar3", L"PhotoFrameBar4",
                                           L"PhotoFrameBar5"};

}  // namespace

CPhotoFrameBar::CPhotoFrameBar(CWnd* pParent) : CMaterialBarDlg(PhotoFrameBarSpec(), pParent) {}

BOOL CPhotoFrameBar::OnInitDialog()
{
    CMaterialBarDlg::OnInitDialog();
    m_overlay.SubclassDlgItem(kOverlayCombo, this);
    for (const wchar_t* key : kOverlayModeKeys) m_overlay.AddString(Text(key));
    m_overlay.SetCurSel(0);
    // Until a frame without transparency of its own is chosen.
    m_overlay.EnableWindow(FALSE);
    return TRUE;
}

void CPhotoFrameBar::OnMaterialPicture(const CDibImage& picture)
{
    if (m_overlay.m_hWnd) m_overlay.EnableWindow(!picture.AlphaIsValid());
}
