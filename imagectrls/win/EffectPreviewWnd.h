// The picture area of the effect panels, brush panels, tool dialogs and file
// prompts: one picture at a zoom, centred over a grey background (over a
// checkerboard where it carries alpha), with an optional brush circle and
// centre cross-hair. Every mouse move over the picture records the pixel
// and colour under it for the owner to read when the click (the template
// button's own BN_CLICKED) arrives. No scroll bars: the document view
// scrolls it through the owner with the rectangle getters and SetScrollPos.
#pragma once

#include "imagectrls/PreviewGeometry.h"
#include "imagectrls/PreviewPicture.h"
#include "imagectrls/win/KeptCanvas.h"

#include "framework/win/AfxWin.h"

#include <memory>

class CEffectPreviewWnd : public CWnd {
public:
    CEffectPreviewWnd();
    ~CEffectPreviewWnd() override;

    // mode 0 copies the picture, 1 borrows it (kept by the caller); a null
    // picture or another mode keeps the current one. Neither fits nor
    // recentres: callers follow with FitImageToWindow or SetZoom.
    void SetPreviewImage(CDibImage* picture, int mode);
    // Shows no picture.
    void ClearPreviewImage();
    CDibImage* GetImage() const { return m_picture.Get(); }
    // A stand-in drawn over the picture's place, stretched to it, until it
    // is taken away (null): a reduced first look while the picture itself
    // is still being made. Borrowed; the picking still reads the picture.
    void SetInterimImage(CDibImage* interim) { m_interim = interim; }
    CDibImage* GetInterimImage() const { return m_interim; }

    // 0 or less fits; recentres and repaints. Without a picture only the
    // zoom is stored.
    void SetZoom(float zoom);
    void FitImageToWindow(int unused = 0);
    float GetZoom() const { return m_placement.GetZoom(); }

    RECT* GetImageRect(RECT* out) const;
    RECT* GetViewRect(RECT* out) const;
    RECT* GetImageExtent(RECT* out) const;
    void SetScrollPos(int bar, int pos, int redraw);

    void SetCrosshairMode(int on) { m_crosshairMode = on; }
    void SetPickMode(int on) { m_pickMode = on; }
    void SetBrushRadius(int radius) { m_brushRadius = radius; }
    int GetCrosshairMode() const { return m_crosshairMode; }
    int GetBrushRadius() const { return m_brushRadius; }

    // The pixel under the mouse at its last move over the picture, y from
    // the bottom row; -1, -1 and FALSE when the mouse is not over it.
    BOOL GetPickedPoint(int* x, int* y) const;
    // Its colour; FALSE and the outputs untouched when not over it.
    BOOL GetPickedColor(int* red, int* green, int* blue) const;
    void Refresh() { Invalidate(FALSE); }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    enum CrosshairState { kCrosshairCentre = 1, kCrosshairFollowing = 2 };

    void Place(float zoom);
    void Draw(CDC& dc, const CRect& client);
    void DrawBrushCircle(CDC& dc);
    // The pointer has left the picture or the window: the circle goes.
    void LeavePicture();
    void DrawCrosshair(CDC& dc);

    CPreviewPicture m_picture;
    CDibImage* m_interim = nullptr;
    CPreviewPlacement m_placement;
    RGBQUAD m_pickedColor = {};
    CKeptCanvas m_canvas;
    CBrush m_background;
    CPen m_circlePen;
    bool m_inside = false;
    bool m_circleShown = false;  // the pointer is over the picture
    CPoint m_picked{-1, -1};
    int m_brushRadius = 0;
    CRect m_brushBox;
    int m_crosshairMode = 0;
    CPoint m_crosshair;
    int m_crosshairState = kCrosshairCentre;
    std::unique_ptr<CDibImage> m_checkerboard;
    int m_pickMode = 0;
};
