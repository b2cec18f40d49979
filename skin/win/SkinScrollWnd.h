// Replaces the standard scroll bars of an existing window (the target) by
// two skinned bars without touching the target's scrolling code. A frame
// takes the target's place; a clip child inside it holds the target sized
// so that its own bars fall outside the clip, and the skinned bars sit where
// they would be. The target is subclassed: its scroll state is mirrored into
// the skinned bars after each of its messages, and after each round of the
// program's work (the idle update every window of the main window gets),
// which follows a target moved from outside its own messages, as a list is
// when its document changes. No timer: left alone, the frame rests. Its
// non-client layout places the bars, and their scroll requests reach it as
// ordinary WM_VSCROLL / WM_HSCROLL.
//
// The frame object is made with new and deletes itself after its window's
// last message; UnskinWndScroll (or the target's destruction) ends it.
#pragma once

#include "SkinScrollBar.h"

// The clip child: it passes its child's notifications on to the window
// that owns the frame, as if the target still sat there.
class CSkinScrollClip : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CSkinScrollWnd : public CWnd {
    DECLARE_DYNCREATE(CSkinScrollWnd)
public:
    CSkinScrollWnd();
    ~CSkinScrollWnd() override;

    BOOL SkinWndScroll(CWnd* target, HBITMAP bitmap);
    // The frame that skins a window, null when it is not skinned.
    static CSkinScrollWnd* FromTarget(HWND target);

    enum { kBarHorzId = 100, kBarVertId = 101, kClipId = 200, WM_SKIN_RELAYOUT = 0x0464 };
    enum CornerMode { kNoCorner = 0, kCornerLeft = 1, kCornerRight = 2 };

    int GetThickness() const { return m_thickness; }
    int GetCornerMode() const { return m_corner; }
    CSkinScrollBar& HorzBar() { return m_horz; }
    CSkinScrollBar& VertBar() { return m_vert; }

protected:
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnRelayout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    friend BOOL UnskinWndScroll(CWnd* target);
    friend LRESULT CALLBACK SkinScrollHook(HWND, UINT, WPARAM, LPARAM);

    HWND Target() const;
    void Relay(UINT message, UINT code, UINT pos, int bar, CSkinScrollBar& skin);
    // Gives the target's state of one direction to its bar when it differs.
    void Mirror(int bar, CSkinScrollBar& skin, bool enable);
    // Both shown bars follow the target's state, but one being dragged.
    void Follow();
    void PlaceBars(HWND target, RECT& client);
    // Takes the skin off: the target gets its procedure back and, unless the
    // frame is itself going, the frame's place; then the frame goes.
    void Release(HWND target, bool targetDying);

    int m_thickness = 16;
    CSkinScrollBar m_horz;
    CSkinScrollBar m_vert;
    CSkinScrollClip m_clip;
    HBITMAP m_bitmap = nullptr;
    bool m_relaying = false;
    int m_corner = kNoCorner;
    WNDPROC m_savedProc = nullptr;
    bool m_destroying = false;
};

BOOL UnskinWndScroll(CWnd* target);
