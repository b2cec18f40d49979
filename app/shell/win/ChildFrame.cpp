/*
 * Keeps the frame from being dragged smaller than 490 by 374 while the active view's document has
 * a panel open.
 */
#include "ChildFrame.h"

#include "DemoView.h"
#include "document/win/DemoDoc.h"

namespace {

// Room for an open effect panel's controls.
const int kPanelMinWidth = 490;
const int kPanelMinHeight = 374;

}  // namespace

IMPLEMENT_DYNCREATE(CChildFrame, CZTChildFrame)

BEGIN_MESSAGE_MAP(CChildFrame, CZTChildFrame)
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

void CChildFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Without an active CDemoView no minimum is set here, and the base class alone answers.
    CDemoView* view = DYNAMIC_DOWNCAST(CDemoView, GetActiveView());
    CDemoDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc && doc->m_nPanelId != 0) {
        lpMMI->ptMinTrackSize.x = kPanelMinWidth;
        lpMMI->ptMinTrackSize.y = kPanelMinHeight;
    }
    CZTChildFrame::OnGetMinMaxInfo(lpMMI);
}
