// The angle dial: a knob dragged around a round plate sets a direction,
// printed in whole degrees in the middle. Attached to a trackbar of a dialog
// template (and kept 80 x 80 pixels by its users); the parent gets WM_HSCROLL
// (SB_THUMBTRACK) at the press and every move of a drag and, at the release,
// a last WM_HSCROLL followed by the posted WM_ANGLE_RELEASED (control id, 0).
// Callers speak mathematical angles (degrees counter-clockwise from the
// right); the dial keeps compass bearings.
#pragma once

#include "framework/win/AfxCmnCtrl.h"
#include "imagelib/DibImage.h"
#include "skin/DialAngles.h"

#include <memory>

constexpr UINT WM_ANGLE_RELEASED = 0x0E26;

class CAngleSliderCtrl : public CSliderCtrl {
public:
    CAngleSliderCtrl();
    ~CAngleSliderCtrl() override;

    // Knobs drawn: n % 16.
    void SetKnobCount(int n);
    // A knob outside 0..15 is refused (false).
    bool SetAngle(int knob, int degrees);
    // 0 for a knob outside 0..15.
    int GetAngle(int knob) const;
    virtual void NotifyParent(int code);

    // For inspection: the active knob's centre in client pixels.
    CPoint GetKnobCentre() const;
    int GetKnobCount() const { return m_knobCount; }
    bool IsDragging() const { return m_dragging; }

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kMin = 0, kMax = 359;

    void SetUpTrackbar();
    void LoadPictures();
    void RedrawNow();
    CPoint Centre() const;
    CRect KnobSquare() const;
    void TrackPoint(CPoint point);

    int m_plateSize = 0;
    int m_knobSize = 10;
    int m_bearings[kDialKnobSlots] = {};
    int m_knobCount = 2;
    int m_active = 0;
    bool m_dragging = false;
    std::unique_ptr<CDibImage> m_plate, m_knob;
    HCURSOR m_knobCursor = nullptr;
};
