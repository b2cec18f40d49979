// CLogoMdi: the empty area of the main window behind the photo windows (the
// subclassed MDI client). Grey, with a logo inviting to open a picture in
// the middle while no photo is open and a hint picture at the lower left
// until the first photo has been shown; a double click opens File Open.
#pragma once

#include "framework/win/AfxWin.h"

#include <memory>

class CDibImage;

class CLogoMdi : public CWnd {
public:
    CLogoMdi();
    ~CLogoMdi() override;

    // Whether the hint picture is still to be shown.
    BOOL ShowsHint() const { return m_bShowHint; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int m_nLastWidth = 0;
    int m_nLastHeight = 0;
    std::unique_ptr<CDibImage> m_logo;
    std::unique_ptr<CDibImage> m_hint;
    BOOL m_bShowHint = TRUE;
};
