// A horizontal value slider drawn as a white bar holding a picture (a
// colour ramp, say) with a black triangle under it marking the position.
// A drag on the bar moves the marker, a press beside the bar pages towards
// it; each change is told to the parent as WM_HSCROLL (SB_THUMBTRACK while
// dragging, SB_THUMBPOSITION for a page step, the position in the high
// word, the slider's window in lParam).
#pragma once

#include "imagectrls/MarkerSliderGeometry.h"
#include "imagectrls/win/KeptCanvas.h"

#include "framework/win/AfxWin.h"
#include "imagelib/DibImage.h"

class CMarkerSlider : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(int minimum, int maximum);
    void SetPos(int pos);
    void SetPageSize(int page) { m_model.SetPageSize(page); }
    int GetPos() const { return m_model.GetPos(); }
    // Copies the picture drawn inside the bar; null clears it.
    void SetPicture(const CDibImage* picture);

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CRect Client() const;
    void Changed(int from, int code);

    CMarkerSliderModel m_model;
    bool m_dragging = false;
    CKeptCanvas m_canvas;
    CDibImage m_picture;
};
