// The preview of the proportional-crop dialog: the picture over a
// checkerboard, fitted or zoomed, with a crop frame of a fixed ratio that
// the user moves by its body and resizes by its corners inside the
// picture. The dialog sets the ratio, colour, zoom and pan, reads the crop
// in picture pixels, and learns the zoom ratio from message 10567.
#pragma once

#include "imagectrls/PreviewPicture.h"
#include "imagectrls/ProportionCrop.h"
#include "imagectrls/win/KeptCanvas.h"

#include "framework/win/AfxWin.h"

#include <memory>

// Posted to the parent after a zoom: wParam the control's id, lParam the
// address of the control's zoom-ratio float.
constexpr UINT WM_CROP_ZOOM_RATIO = 0x2947;

class CProportionCutView : public CButton {
public:
    CProportionCutView();
    ~CProportionCutView() override;

    // mode 0 copies the picture, 1 borrows it; a null picture keeps the
    // current one.
    void SetPreviewImage(CDibImage* picture, int mode);
    CDibImage* GetImage() const { return m_picture.Get(); }

    // A ratio side of 0 or less is refused (FALSE) and changes nothing.
    BOOL SetRatio(int width, int height, int alignment);
    void SwapRatio();
    void SetCropFitted(int fitted);
    void SetBackColor(COLORREF colour);

    float GetZoom() const { return m_model.GetZoom(); }
    float GetZoomRatio() const { return m_model.GetZoomRatio(); }
    void ZoomToFit();
    void SetZoom(float zoom);
    void ResetZoomRatio();
    void PanBy(float fx, float fy);

    // The frame in picture pixels (the stored crop before the first paint).
    void GetCropRect(RECT* out) const { *out = m_model.GetCropRect(); }
    const CProportionCropModel& Model() const { return m_model; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CSize ClientSize() const;
    void PostZoomRatio();
    void Repaint();
    void Draw(CDC& dc, const CRect& client);
    void DrawFrame(CDC& dc);
    static void SetHandleCursor(int handle);

    CProportionCropModel m_model;
    CKeptCanvas m_canvas;
    COLORREF m_background;
    std::unique_ptr<CDibImage> m_checkerboard;
    CPreviewPicture m_picture;
};
