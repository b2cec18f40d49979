/*
 * Runs the frame page's overlay-mode combo on top of the shared material page. The combo is filled
 * at start, switched on or off by each picture handed to OnMaterialPicture, and its choice goes on
 * at once when the held panel is a CDlgAddFrame.
 */
#include "PhotoFrameBar.h"

#include "DlgAddFrame.h"
#include "imagelib/DibImage.h"

#include <algorithm>

using namespace materialbar;

namespace {

// Text-table keys of the overlay modes, in the combo's order.
const wchar_t* const kOverlayModeKeys[] = {L"PhotoFrameBar2", L"PhotoFrameBar3", L"PhotoFrameBar4",
                                           L"PhotoFrameBar5"};

}  // namespace

BEGIN_MESSAGE_MAP(CPhotoFrameBar, CMaterialBarDlg)
    ON_CBN_SELCHANGE(kOverlayCombo, OnOverlayChanged)
END_MESSAGE_MAP()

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
    // Before OnInitDialog the combo has no window, and the call is then skipped.
    if (m_overlay.m_hWnd) m_overlay.EnableWindow(!picture.AlphaIsValid());
}

// A combo with no selection reports -1, which max turns into 0, the first mode.
int CPhotoFrameBar::GetOverlayMode() const { return m_overlay.m_hWnd ? std::max(0, m_overlay.GetCurSel()) : 0; }

void CPhotoFrameBar::ShowOverlayMode(int mode)
{
    if (m_overlay.m_hWnd) m_overlay.SetCurSel(mode);
}

void CPhotoFrameBar::OnOverlayChanged()
{
    if (auto* panel = dynamic_cast<CDlgAddFrame*>(HeldPanel())) panel->SetOverlayMode(GetOverlayMode());
}
