// CCropNavigator: the proportional crop's navigator, the picture as a
// thumbnail with a red frame over the part the enlarged preview shows;
// dragging the frame pans the preview (message WM_CROP_NAVIGATOR_PAN).
#pragma once

#include "framework/win/AfxWin.h"
#include "imagectrls/win/KeptCanvas.h"

class CDibImage;

// Posted to the parent while the frame is dragged and on release: wParam
// the control's id, lParam the address of its pair of pan fractions.
constexpr UINT WM_CROP_NAVIGATOR_PAN = 0x26E3;

// Where the frame sits: its left and top as fractions of the thumbnail.
struct PanFractions {
    float fx = 0.0f, fy = 0.0f;
};

class CCropNavigator : public CButton {
public:
    CCropNavigator();
    ~CCropNavigator() override;

    // The picture shown; borrowed.
    void SetImage(CDibImage* picture);
    // Fits the picture into the client area.
    void Layout();
    // The preview's enlargement over its fitted size; 0 when not enlarged.
    // The frame is centred again at the next paint.
    void SetZoomRatio(float ratio);
    void SetBackColor(COLORREF colour);
    PanFractions GetPanFractions() const { return m_pan; }
    const RECT& GetViewFrame() const { return m_frame; }
    const RECT& GetThumbnail() const { return m_thumbnail; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
    void MoveFrame(int dx, int dy);
    // New fractions from the frame, posted to the parent; nothing without
    // a thumbnail.
    void PostPan();

    CKeptCanvas m_canvas;
    float m_scale = 0.0f;
    float m_zoomRatio = 0.0f;
    COLORREF m_background;
    PanFractions m_pan;
    CDibImage* m_picture = nullptr;
    RECT m_frame{};
    RECT m_thumbnail{};
    bool m_frameValid = false;
    bool m_dragging = false;
    CPoint m_last;
};
