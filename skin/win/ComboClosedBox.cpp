/*
 * Derives the look of a closed combo box from its live window state, and requests the mouse
 * notices that feed the hover flag.
 */
#include "ComboClosedBox.h"

#include <commctrl.h>

int ClosedBoxStateOf(CComboBox& combo, bool hover)
{
    if (!combo.IsWindowEnabled()) return kBoxDisabled;
    if (combo.GetDroppedState()) return kBoxDropped;
    if (hover) return kBoxHover;
    if (::GetFocus() == combo.m_hWnd) return kBoxFocused;
    return kBoxNormal;
}

void TrackHoverAndLeave(CWnd& wnd)
{
    // The request ends once its notice has come, so it has to be made again for the next hover or
    // leave.
    TRACKMOUSEEVENT track = {sizeof track, TME_HOVER | TME_LEAVE, wnd.m_hWnd, 1};
    ::_TrackMouseEvent(&track);
}
