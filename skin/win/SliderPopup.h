// The pop-up slider of the slider edit: a borderless 125 x 20 window under
// the edit with a 100-pixel track. It holds the mouse capture while open;
// dragging sends its owner WM_SLIDEREDIT_CHANGED (value, 0), and any
// release, Enter, Escape, Space or the program losing activation closes it
// with WM_SLIDEREDIT_CLOSED (value, 0). It deletes itself with its window.
#pragma once

#include "ClientMemory.h"

#include "framework/win/AfxWnd.h"
#include "imagelib/DibImage.h"

#include <memory>

constexpr UINT WM_SLIDEREDIT_CHANGED = 0x08B1;
constexpr UINT WM_SLIDEREDIT_CLOSED = 0x08B2;

class CSliderPopup : public CWnd {
public:
    // Creates the pop-up at (x, y) in screen pixels, captures the mouse and
    // takes the focus; null (and nothing left behind) when the window
    // cannot be made.
    static CSliderPopup* Open(int x, int y, int value, int min, int max, CWnd* owner);

    // A value outside the range is ignored; with notify the pop-up redraws
    // and tells its owner.
    void SetPosition(int value, BOOL notify);
    void Close(UINT message);

    int GetValue() const { return m_value; }
    int GetThumbOffset() const { return m_offset; }

protected:
    CSliderPopup(int value, int min, int max, CWnd* owner);
    ~CSliderPopup() override;
    void PostNcDestroy() override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

private:
    void Changed();

    CWnd* m_owner;
    int m_value = 0;
    int m_offset = 0;
    int m_min, m_max;
    int m_keyStep = 1;
    CClientMemory m_memory;
    std::unique_ptr<CDibImage> m_track, m_thumb;
};
