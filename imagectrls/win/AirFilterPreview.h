// The picture area of the sky-filter panel: the panel's picture fitted into
// the window, and over it a box the user moves and resizes with a path
// tracker, where the sky gradient goes. After each drag that the tracker
// accepts, the box is read back in picture pixels and message 0x0DF6 posted
// to the parent (wParam the control's id), which renders the effect anew.
// Like the effect preview it has no scroll bars: the document view scrolls
// it through the panel.
#pragma once

#include "imagectrls/PreviewPicture.h"
#include "imagectrls/SkyBox.h"
#include "imagectrls/win/KeptCanvas.h"
#include "imagectrls/win/PathTracker.h"

#include "framework/win/AfxWin.h"

#include <memory>

// Posted to the parent after the sky box moved.
constexpr UINT WM_SKY_BOX_MOVED = 0x0DF6;

class CAirFilterPreview : public CButton {
public:
    CAirFilterPreview();
    ~CAirFilterPreview() override;

    // mode 0 copies the picture, 1 borrows it; a null picture keeps the
    // current one.
    void SetPreviewImage(CDibImage* picture, int mode);
    CDibImage* GetImage() const { return m_picture.Get(); }

    // Fits with 10 pixels kept on each side, centres, places the box.
    void ZoomToFit();
    // 0 or less fits without margin; centres, places the box.
    void SetZoom(float zoom);
    float GetZoom() const { return m_zoom; }

    RECT* GetVisibleRect(RECT* out) const;
    RECT* GetImageRect(RECT* out) const;
    RECT* GetImageExtent(RECT* out) const;
    // The picture and the box on it move together.
    void SetScrollPos(int bar, int pos, int redraw);

    // The box in picture pixels; all 0 until a drag set it.
    const SkyBoxPixels& GetSkyBox() const { return m_sky; }
    CRect GetBoxOnScreen() const;
    const CPathTracker& Tracker() const { return m_tracker; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    CSize ClientSize() const;
    void Place(float zoom);
    void Draw(CDC& dc, const CRect& client);

    SkyBoxPixels m_sky;
    CPreviewPicture m_picture;
    CRect m_imageRect;
    CKeptCanvas m_canvas;
    float m_zoom = 0.0f;
    CPathTracker m_tracker;
    bool m_boxPlaced = false;
    SkyBoxClient m_box;
    std::unique_ptr<CDibImage> m_checkerboard;
};
