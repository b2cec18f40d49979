// What the two colour buttons share: the colour and its label, the palette
// pop-up opened by a press (with the button's own pop-up class name), the
// pick it posts back, the eyedropper cursor, hover and the more-colours
// dialog. A pick is taken only while a pop-up is open; a pop-up left without
// a pick (Esc, a click outside) or closed by other means leaves no trace,
// and the button opens a new one next time.
#pragma once

#include "ColorPalettePopup.h"

class CColorButtonBase : public CButton {
    DECLARE_DYNAMIC(CColorButtonBase)
public:
    ~CColorButtonBase() override;

    // The window whose text shows the colour as "#RRGGBB"; null for none.
    void SetLabel(HWND label) { m_label = label; }
    virtual void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    BOOL OpenPalette();
    void ClosePalette();
    bool IsPaletteOpen() const { return m_popup.IsOpen(); }
    CColorPalettePopup& GetPalette() { return m_popup; }
    HCURSOR GetEyedropper() const { return m_eyedropper; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CColorButtonBase(const wchar_t* className, CColorPalettePopup::Outside outside);

    // Tells the parent of a pick or a dialog colour (WM_COMMAND, id, 0).
    void NotifyParent(bool send);
    // A pick of the colour already held.
    virtual void OnSameColorPicked() = 0;
    // After a pick or a dialog colour has been stored.
    virtual void OnColorChosen() {}
    bool IsHover() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg LRESULT OnMoreColors(WPARAM, LPARAM);
    afx_msg LRESULT OnPaletteLeft(WPARAM, LPARAM popup);
    DECLARE_MESSAGE_MAP()

private:
    // The pop-up closed without a pick: the colour stays, no one is told.
    void LeavePalette();

    COLORREF m_color = 0xFFFFFF;
    HWND m_label = nullptr;
    CColorPalettePopup m_popup;
    const wchar_t* m_className;
    CColorPalettePopup::Outside m_outside;
    HCURSOR m_eyedropper = nullptr;
    bool m_pressed = false, m_hover = false;
};
