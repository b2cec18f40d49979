// The slider edit: an edit for a whole number from 0 to 100 with a small
// drop button in its non-client area that opens the pop-up slider (as does
// Ctrl with the full-stop key). Typed characters that would make the text
// anything but one number in range (or a lone sign) are taken back. The
// parent is sent WM_SLIDEREDIT_CHANGED (value, control id) when the text
// becomes a number in range or the pop-up moves, and WM_SLIDEREDIT_CLOSED
// (value, control id) when the pop-up closes.
#pragma once

#include "SliderPopup.h"

#include "framework/win/AfxCtrl.h"
#include "framework/win/AfxDDX.h"

class wcSliderButton : public CEdit {
    DECLARE_DYNAMIC(wcSliderButton)
public:
    enum Look { kNormal = 0, kPressed = 1, kDisabled = 2, kHover = 3 };

    wcSliderButton();
    ~wcSliderButton() override;

    virtual BOOL Create(BOOL buttonLeft, DWORD exStyle, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id);
    // How the current text reads: a SliderTextCheck value.
    virtual int CheckText();

    void SetButtonLeft(BOOL left) { m_buttonLeft = left; }
    // Whether a typed number out of range becomes the nearer end of the
    // range instead of being taken back.
    void SetClampTyped(bool clamp) { m_clampTyped = clamp; }
    // A value outside the range is ignored.
    void SetValue(int value);
    int GetValue() const { return m_value; }
    void OpenPopup();
    void DrawButton(int look);

    // For inspection.
    bool IsPopupOpen() const { return m_popupOpen; }
    int GetLook() const { return m_look; }
    // The drop button relative to the window's top-left corner.
    const CRect& GetButtonRect() const { return m_buttonRect; }
    // Forces the non-client layout again (after a size or side change).
    void RecalcFrame();

protected:
    afx_msg void OnUpdate();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnPopupChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopupClosed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool OnButton(CPoint screen) const;
    void SendParent(UINT message, int value);
    void DropQueuedChars();

    bool m_popupOpen = false;
    BOOL m_buttonLeft = FALSE;
    bool m_buttonPressed = false;
    int m_look = kNormal;
    CRect m_buttonRect;
    int m_value = 0, m_min = 0, m_max = 100;
    bool m_inFrameChange = false;
    bool m_clampTyped = false;
};

// Binds the dialog's edit nIDC to the slider edit on the first exchange and
// puts its drop button on the given side.
void DDX_SliderEdit(CDataExchange* pDX, int nIDC, wcSliderButton& ctrl, BOOL buttonLeft);
