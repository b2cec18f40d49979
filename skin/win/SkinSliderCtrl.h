// The skinned horizontal sliders of the effect panels and tool dialogs,
// attached to trackbars of dialog templates: CSkinSliderCtrl for a value,
// CHueSliderCtrl with a rainbow ribbon for a hue. Each keeps its own
// position, range and page step, paints itself from a track and a thumb
// picture over what the parent draws under it, and posts its parent one
// message while the value moves and one when the user lets go
// (wParam the control id, lParam the position). The trackbar's position
// messages answer with the skin's position, so DDX_Slider exchanges it.
#pragma once

#include "ClientMemory.h"

#include "framework/win/AfxCmnCtrl.h"
#include "imagelib/DibImage.h"
#include "skin/SliderGeometry.h"

#include <memory>

constexpr UINT WM_SLIDER_MOVING = 0x28D1;
constexpr UINT WM_SLIDER_RELEASED = 0x28D2;
constexpr UINT WM_HUE_MOVING = 0x28D3;
constexpr UINT WM_HUE_RELEASED = 0x28D4;

// What sets the two sliders apart.
struct SliderStyle {
    const wchar_t* trackPicture;
    const wchar_t* thumbPicture;
    UINT moving, released;
    int capWidth;      // end caps of the track, copied unscaled
    bool insetTrack;   // the track inset by half a thumb at both ends
    bool quietRepaints;  // no repaint on a thumb press, a release, a plain move or a page-step change
    bool passMouse;    // presses, releases and moves also go to the system trackbar
};

class CSkinSliderCtrl : public CSliderCtrl {
public:
    CSkinSliderCtrl();
    ~CSkinSliderCtrl() override;

    // The bounds in either order; the position is kept inside them.
    void SetRange(int a, int b);
    void SetPageStep(int step);
    // Clamped to the range; posts nothing.
    void SetPos(int pos);
    int GetPos() const { return m_pos; }
    int GetRangeMin() const { return m_range.min; }
    int GetRangeMax() const { return m_range.max; }
    int GetPageStep() const { return m_range.page; }

    // For inspection: where the last paint put the thumb.
    const CRect& GetThumbRectShown() const { return m_thumbRect; }
    bool IsDragging() const { return m_dragging; }

protected:
    explicit CSkinSliderCtrl(const SliderStyle& style);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnGetPosMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetPosMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Repaint() { Invalidate(FALSE); }
    void Post(UINT message);
    CSize ThumbSize() const;
    void DrawTrack(CDC& dc, const CRect& client);

    const SliderStyle& m_style;
    SliderRange m_range;
    int m_pos = 0;
    CRect m_trackRect, m_thumbRect;
    bool m_dragging = false;
    bool m_focus = false;
    CClientMemory m_memory;
    std::unique_ptr<CDibImage> m_track, m_thumb;
};

class CHueSliderCtrl : public CSkinSliderCtrl {
public:
    CHueSliderCtrl();
};
