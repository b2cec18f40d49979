/*
 * Runs the system colour dialog modally and writes the caller's colour only on OK.
 */
#include "ColorDialogs.h"

#include "framework/win/AfxDlgs.h"

bool ChooseColorFor(CWnd& control, COLORREF& color)
{
    // A control without a live window gets a dialog without an owner.
    CWnd* owner = ::IsWindow(control.m_hWnd) ? control.GetTopLevelParent() : nullptr;
    CColorDialog dialog(0, CC_FULLOPEN, owner);
    if (dialog.DoModal() != IDOK) return false;
    color = dialog.GetColor();
    return true;
}
