// The palette pop-up of the colour buttons: a 191 x 150 top-most window
// below its button with a header (swatch, colour text, more-colours button)
// over 228 colour cells. It holds the mouse capture and the keys while open,
// follows the pointer (the hot cell and the current colour), and tells its
// button by posted messages: WM_LBUTTONUP (colour) for a pick, WM_SETCURSOR
// (0, hit code) for the cursor it wants, 0x0402 for the more-colours button,
// 0x0403 when it is left without a pick. What it does with the pointer
// outside, while the press that opened it is still held, depends on the
// button: go back to the initial colour, or read the screen pixel under it
// (the eyedropper, picked where that press is released). Esc and a click
// outside leave it without a pick.
#pragma once

#include "framework/win/AfxCtrl.h"
#include "framework/win/AfxGdi.h"

// Button to pop-up: the colour to start from.
constexpr UINT WM_PALETTE_SETCOLOR = 0x0401;
// Pop-up to button: the more-colours button was pressed.
constexpr UINT WM_PALETTE_MORECOLORS = 0x0402;
// Pop-up to button: left without a pick (lParam: the pop-up's window); the
// colour stays.
constexpr UINT WM_PALETTE_LEFT = 0x0403;
// Button to pop-up: the press on the button that opened it (lParam: its
// screen point), held until the first release.
constexpr UINT WM_PALETTE_OPENINGPRESS = 0x0404;

class CColorPalettePopup : public CWnd {
public:
    enum class Outside { Initial, ScreenPixel };

    // Registers the class (once per name) and creates the pop-up owned by
    // the button at the screen point; false when the window cannot be made.
    BOOL Open(CWnd* button, CPoint topLeft, const wchar_t* className, Outside outside);
    bool IsOpen() const { return m_hWnd && ::IsWindow(m_hWnd); }
    COLORREF GetCurrentColor() const { return m_current; }
    int GetHotCell() const { return m_hot; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMoreColors();
    afx_msg LRESULT OnSetColor(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpeningPress(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Press(LPARAM at, bool opening);
    void EndPick(LPARAM lParam);
    void Leave();
    void PostCursor(int hit);
    void InvalidateHeader();
    void InvalidateCell(int index);

    CWnd* m_owner = nullptr;
    Outside m_outside = Outside::Initial;
    COLORREF m_initial = 0, m_current = 0;
    LPARAM m_press = -1;
    bool m_moved = false;
    bool m_openingHeld = false;  // the press on the button not yet released
    int m_hot = -1;  // kept from one opening to the next
    CFont m_font;
    CButton m_more;
};
