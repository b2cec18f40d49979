// The report list of the print-size table and the special-dates editor: a
// list view whose column header is the skinned CHeaderCtrlZT, whose
// scroll-bar thumbs scroll it continuously while dragged, and whose header
// is enabled and disabled with it.
#pragma once

#include "HeaderCtrlZT.h"

class CListCtrlZT : public CListCtrl {
    DECLARE_DYNCREATE(CListCtrlZT)
public:
    CListCtrlZT();
    ~CListCtrlZT() override;

    CHeaderCtrlZT& GetSkinHeader() { return m_header; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void SkinHeader();
    bool ScrollToThumb(UINT message);

    CHeaderCtrlZT m_header;
};
