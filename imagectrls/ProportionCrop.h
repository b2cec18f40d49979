// The proportional crop's geometry: the picture fitted or zoomed into the
// control, and a crop frame of a fixed width-to-height ratio that never
// leaves the picture, moved by its body and resized by its four corners.
// Client pixels for the rectangles, picture pixels for the crop.
#pragma once

#include "framework/Afx.h"

// Handles of the crop frame: none, its body, and its corners clockwise
// from the top-left.
enum CropHandle { kCropNone = -1, kCropMove = 0, kCropTopLeft, kCropTopRight, kCropBottomRight, kCropBottomLeft };

// The crop in picture pixels.
struct CropPixels {
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest frame of the ratio rw:rh inside the picture rectangle:
// spanning its width when the ratio is at least as wide as the picture
// (compared by cross-multiplying), else its height; placed by alignment
// (0 left or top, 1 centred, 2 right or bottom). The frame's bottom stays
// one pixel inside the picture, as the corner drags keep it. Both ratio
// sides must be positive.
CRect FitCropFrame(const CRect& picture, int rw, int rh, int alignment);

// The crop in picture pixels of a frame over a picture rectangle showing
// a pw x ph picture, each rounded; `previous` when the rectangle is empty.
CropPixels CropFromFrame(const CRect& frame, const CRect& picture, int pw, int ph, const CropPixels& previous);

// The frame over a picture rectangle at `zoom` for a crop in picture pixels.
CRect FrameFromCrop(const CropPixels& crop, const CRect& picture, float zoom);

// The frame in picture pixels (left, top, right, bottom), each truncated.
CRect FrameInPicture(const CRect& frame, const CRect& picture, float zoom);

// The handle a point is on: the body inside the frame, a corner in the
// 2 * handleSize square centred on it (later tests win, corners over the
// body); kCropNone elsewhere.
int CropHandleAt(const CRect& frame, CPoint point, int handleSize);

// One step of a drag of `handle` to `point` inside the picture rectangle,
// keeping the ratio rw:rh and a least side of twice the handle size;
// `drag` is the last point of a move and follows the pointer. Returns the
// new frame (unchanged while the step is not allowed).
CRect DragCropFrame(const CRect& frame, int handle, CPoint point, CPoint& drag, const CRect& picture, int rw, int rh,
                    int handleSize);

// The state of the proportional-crop preview, without its window.
class CProportionCropModel {
public:
    static constexpr int kHandleSize = 8;
    static constexpr int kMargin = 10;

    // The picture's size (0 x 0: no picture; every placement then does nothing).
    void SetPicture(int width, int height);
    bool HasPicture() const { return m_pw > 0 && m_ph > 0; }

    // A ratio side of 0 or less is refused (false) and changes nothing.
    bool SetRatio(int rw, int rh, int alignment);
    void SwapRatio();
    void SetFrameFitted(bool fitted) { m_frameFitted = fitted; }

    // Fits the picture in a cw x ch client with 10 pixels of margin.
    void ZoomToFit(int cw, int ch);
    // The zoom (0 or less: the fit zoom), the picture centred without margin.
    void SetZoom(float zoom, int cw, int ch);
    void ResetZoomRatio() { m_zoomRatio = 0.0f; }
    // Pans the picture by fractions of its displayed size from the fitted place.
    void PanBy(float fx, float fy);

    // The paint's steps: the fit of an unzoomed picture, then the frame of
    // the ratio placed when it is not.
    void PrepareForPaint(int cw, int ch);

    // Mouse: a press chooses the handle; a drag step moves the frame; the
    // release ends the drag.
    int Press(CPoint point);
    void DragTo(CPoint point);
    void Release();
    bool IsDragging() const { return m_dragging; }
    int ActiveHandle() const { return m_handle; }
    int HandleAt(CPoint point) const { return CropHandleAt(m_frame, point, kHandleSize); }

    // The frame in picture pixels; before the first fit, the stored crop.
    CRect GetCropRect() const;

    float GetZoom() const { return m_zoom; }
    float GetFitZoom() const { return m_fitZoom; }
    float GetZoomRatio() const { return m_zoomRatio; }
    // The address the zoom-ratio message carries.
    const float* ZoomRatioAddress() const { return &m_zoomRatio; }
    const CRect& PictureRect() const { return m_picture; }
    const CRect& FittedRect() const { return m_fitted; }
    const CRect& Frame() const { return m_frame; }
    const CRect& SavedFrame() const { return m_saved; }
    const CropPixels& Crop() const { return m_crop; }
    int RatioWidth() const { return m_rw; }
    int RatioHeight() const { return m_rh; }
    bool IsFrameFitted() const { return m_frameFitted; }

private:
    void FollowCrop();

    int m_pw = 0, m_ph = 0;
    CRect m_picture, m_fitted, m_frame, m_saved;
    int m_alignment = 1;
    float m_zoom = 0.0f, m_fitZoom = 0.0f, m_zoomRatio = 0.0f;
    int m_rw = 5, m_rh = 7;
    CropPixels m_crop;
    bool m_frameFitted = false;
    CPoint m_drag;
    bool m_dragging = false;
    int m_handle = kCropNone;
};
