// CCropFrameCtrl: the picture area of the free-crop and tilt panels. It
// shows the whole photo, possibly turned, centred, with a crop frame over
// it and the photo outside the frame dimmed to half brightness; the user
// drags the frame's handles or inside, turns the picture by dragging
// outside the frame, or in tilt mode draws a line that should be level. It
// stays the push button of the panel's template, so the panel gets
// BN_CLICKED after each release and reads the frame back. The geometry is
// CropFrameModel's.
#pragma once

#include "imagectrls/CropFrameModel.h"

#include "framework/win/AfxWin.h"

#include <memory>

class CDibImage;

class CCropFrameCtrl : public CWnd {
public:
    CCropFrameCtrl();
    ~CCropFrameCtrl() override;

    // Borrowed; a null picture, or one without pixels, counts as none.
    void SetImage(CDibImage* source);
    void SetMode(int mode);
    void SetFramePos(int x, int y);
    void GetFramePos(POINT* out) const;
    void SetFrameSize(int width, int height, int setRatio);
    void GetFrameSize(int out[2]) const;
    void SetRatioWidth(float w, int apply);
    void SetRatioHeight(float h, int apply);
    float GetRatioWidth() const { return m_model.RatioWidth(); }
    float GetRatioHeight() const { return m_model.RatioHeight(); }
    void SetLockAspect(int lock) { m_model.SetLock(lock != 0); }
    int GetLockAspect() const { return m_model.Lock(); }
    void SetRotation(float degrees);
    float GetRotation() const { return m_model.Rotation(); }
    // Above 0: that zoom; otherwise fitted at once.
    void SetZoom(float zoom);
    float GetZoom() const { return m_fZoom; }
    // The cropped (and turned) picture, owned by the control; null without a picture.
    CDibImage* GetCroppedImage();
    CDibImage* GetWorkImage() const { return m_pWork.get(); }
    void GetVisibleRect(RECT* out) const;
    void GetImageRect(RECT* out) const;
    void GetImageExtent(RECT* out) const;
    void SetScrollPos(int bar, int pos, int redraw);

    const CropFrameModel& Model() const { return m_model; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool HasPicture() const { return m_pSource != nullptr; }
    void Fit(int margin);
    void RenderWork();
    void LayOut();
    void Paint(CDC& dc, const CRect& client);
    // The picture's part outside the frame dimmed.
    void DrawOutside(CDC& dc);
    void DrawFrame(CDC& dc);
    void SetCursorFor(int hit, bool pressed);

    static const int kHandleSize = 10;

    CropFrameModel m_model;
    CDibImage* m_pSource = nullptr;
    std::unique_ptr<CDibImage> m_pWork;
    float m_fZoom = 1.0f;
    bool m_bFitPending = true;
    bool m_bGeometryDirty = true;
    bool m_bScrollPending = false;
    int m_nScroll[2] = {0, 0};
    POINT m_display[kCropFramePoints] = {};
    POINT m_polygon[4] = {};
    POINT m_mouse = {};
};
