// CChildFrame: the skinned frame around each photo's view. It keeps a
// minimum size while an effect panel is open inside the view. (The view
// keeps its own scroll bars until the skinned ones are wrapped around it.)
#pragma once

#include "skin/win/ZTChildFrame.h"

class CChildFrame : public CZTChildFrame {
    DECLARE_DYNCREATE(CChildFrame)
public:
    virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

protected:
    DECLARE_MESSAGE_MAP()
};
