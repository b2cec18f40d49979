// CLayoutChoiceWnd: the ID-photo layout dialog's two chosen photos side by
// side, each over its placeholder picture.
#pragma once

#include "framework/win/AfxGdi.h"
#include "framework/win/AfxWin.h"
#include "imagectrls/win/KeptCanvas.h"

#include <memory>

class CDibImage;

class CLayoutChoiceWnd : public CButton {
public:
    CLayoutChoiceWnd();
    ~CLayoutChoiceWnd() override;

    // Borrowed pictures; null for none.
    void SetPhoto1(CDibImage* photo);
    void SetPhoto2(CDibImage* photo);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CDibImage* m_pPhoto1 = nullptr;
    CDibImage* m_pPhoto2 = nullptr;
    CKeptCanvas m_canvas;
    CBrush m_background;
    std::unique_ptr<CDibImage> m_pShow1, m_pShow2;
};
