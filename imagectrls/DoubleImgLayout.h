// The before/after panel without its window: the source and effect pictures
// side by side in two panes, or, once either is zoomed past the size at
// which it fills its pane, in two panes beside a navigator with a view
// frame and three view buttons (1 both pictures at one zoom, 2 the source,
// 3 the effect). Zooms, placing, scrolling, the navigator's frame, the
// buttons' faces and the pixel picked in the source. Client pixels.
#pragma once

#include "framework/Afx.h"

// One of the two pictures: its size, zooms and where it is shown.
struct DoubleImgPicture {
    int w = 0, h = 0;
    float zoom = 0.0f;
    float fit = 0.0f;     // side by side: fits its pane, never enlarged
    float navFit = 0.0f;  // the same beside the navigator
    float fill = 0.0f;    // the largest zoom at which it still shows whole
    CRect rect;           // displayed; overhangs its pane when zoomed

    bool IsSet() const { return w > 0 && h > 0; }
};

class CDoubleImgModel {
public:
    enum Layout { kSideBySide = 0, kNavigator = 1 };
    // Faces of the view buttons: frames of their strips.
    enum Face { kFaceNormal = 0, kFacePressed = 1, kFaceHover = 3, kFaceSelected = 5, kFaceSelectedPressed = 6 };
    static constexpr int kButtons = 3;

    // The pictures' sizes (0 x 0: not set; with either unset nothing is
    // placed).
    void SetLeftSize(int w, int h);
    void SetRightSize(int w, int h);
    bool HasBoth() const { return m_left.IsSet() && m_right.IsSet(); }

    // Side by side, each picture at its fit zoom in its pane.
    void ZoomToFit(const CRect& client);
    // The zoom of the selected view (0 or less: back to a fit).
    void SetZoom(float zoom, const CRect& client);
    // The selected view's zoom.
    float GetZoom() const { return m_selected == 3 ? m_right.zoom : m_left.zoom; }

    // Selects button 2 and disables button 1.
    void ResetViewButtons();

    // The source pixel under the mouse: only on the source picture where
    // its pane shows it; x from the left column, y from the top row.
    bool Pick(CPoint mouse, int& x, int& yFromTop) const;

    // The document view's questions about the active pane and picture.
    CRect VisibleRect() const;
    CRect ImageRect() const;
    CRect ImageExtent() const;
    // Scrolls the active picture(s) along bar 0 or 1; the navigator's view
    // frame follows.
    void SetScrollPos(int bar, int pos);

    // Mouse, navigator layout only (elsewhere they do nothing): a press on
    // the view frame starts a drag, on a button presses it, anywhere in
    // the navigator centres the frame there. The release over a button
    // selects its view; a move over one lights it (the button under the
    // mouse, 0 for none, is returned for the tip).
    void Press(CPoint point);
    void Release(CPoint point, const CRect& client);
    int Hover(CPoint point);
    void DragNavigator(CPoint point);
    bool IsDraggingNavigator() const { return m_navDrag; }
    // The button (1-3) under a point, 0 for none; a disabled button 1 is none.
    int ButtonAt(CPoint point) const;
    bool OnViewFrame(CPoint point) const { return m_layout == kNavigator && m_viewFrame.PtInRect(point); }

    int GetLayout() const { return m_layout; }
    int Selected() const { return m_selected; }
    bool IsButton1Disabled() const { return m_button1Disabled; }
    int Face(int button) const { return m_faces[button - 1]; }
    const DoubleImgPicture& Left() const { return m_left; }
    const DoubleImgPicture& Right() const { return m_right; }
    const CRect& Pane(int pane) const { return pane == 1 ? m_pane1 : m_pane2; }
    const CRect& Navigator() const { return m_navigator; }
    const CRect& ViewFrame() const { return m_viewFrame; }
    const CRect& ButtonRect(int button) const { return m_buttons[button - 1]; }
    // The picture the navigator shows: the source with buttons 1 and 2.
    bool NavigatesLeft() const { return m_selected != 3; }

private:
    void ComputeZooms(const CRect& client);
    void LayOut(const CRect& client);
    void Place(DoubleImgPicture& picture, const CRect& pane);
    void FrameFromPictures();
    void ScrollToFrame();
    bool ScrollsLeft() const { return m_selected != 3; }
    bool ScrollsRight() const { return m_selected != 2; }
    const DoubleImgPicture& Active() const { return m_selected == 3 ? m_right : m_left; }
    const CRect& ActivePane() const { return m_selected == 3 ? m_pane2 : m_pane1; }
    // The parts of the active picture that start left of and above its pane.
    CPoint Overhang() const;

    DoubleImgPicture m_left, m_right;
    int m_layout = kSideBySide;
    CRect m_pane1, m_pane2, m_navigator, m_viewFrame;
    CRect m_buttons[kButtons];
    int m_selected = 1;
    int m_faces[kButtons] = {kFaceSelected, kFaceNormal, kFaceNormal};
    int m_savedFaces[kButtons] = {kFaceSelected, kFaceNormal, kFaceNormal};
    bool m_button1Disabled = false;
    bool m_navDrag = false;
    CPoint m_dragPoint;
};
