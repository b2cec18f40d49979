/*
 * Sets up the material page from the scene table, then greys its upper label.
 */
#include "SceneBar.h"

namespace {
constexpr COLORREF kDescriptionColour = 0x999999;
}

CSceneBar::CSceneBar(CWnd* pParent) : CMaterialBarDlg(materialbar::SceneBarSpec(), pParent) {}

BOOL CSceneBar::OnInitDialog()
{
    CMaterialBarDlg::OnInitDialog();
    m_upperLabel.SetTextColor(kDescriptionColour);
    return TRUE;
}
