// The font preview pop-up of the font combo boxes: "字体 Font" (the
// FontPreview text) in the face under the cursor, 26 pixels high, in a
// bordered top-most window just large enough for it.
#pragma once

#include "HoverPopup.h"

#include "framework/win/AfxGdi.h"

class CFontPreviewWnd : public CHoverPopup {
public:
    BOOL Create(CWnd* pOwner);
    // Shows the face at (x, y), screen pixels; nothing when the window does
    // not exist or the face is already shown.
    void ShowFont(int x, int y, const CString& face);
    const CString& GetFace() const { return m_face; }

protected:
    void OnHide() override { m_face.Empty(); }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
    CString m_face;
};
