// The colour grid pop-up: the forty named colours in rows under an optional
// default box and above an optional custom box, driven by mouse and keys. It
// sends its owner 2025 (the colour of the new hot entry) while it moves, and
// 2028 (the chosen colour) or 2029 (the first colour) when it ends; it then
// destroys its window and deletes itself. Made with Open, on the heap.
#pragma once

#include "skin/ColorGridModel.h"

#include "framework/win/AfxWnd.h"

constexpr UINT WM_COLORGRID_HOT = 2025, WM_COLORGRID_CHOSEN = 2028, WM_COLORGRID_ENDED = 2029;
constexpr COLORREF kGridDefaultColor = 0xFF000000;

class CColorGridPopup : public CWnd {
public:
    // A pop-up with its top-left corner at a screen point; an empty text
    // leaves its box out. Null when the window cannot be made.
    static CColorGridPopup* Open(CPoint at, COLORREF initial, CWnd* owner, const CString& defaultText,
                                 const CString& customText);

    int GetHot() const { return m_hot; }
    COLORREF GetChosen() const { return m_chosen; }

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

private:
    CColorGridPopup(COLORREF initial, CWnd* owner, const CString& defaultText, const CString& customText);

    CRect EntryRect(int entry) const;
    int EntryAtPoint(CPoint point) const;
    void SetHot(int entry);
    void End(bool choice);
    void DrawEntry(CDC& dc, int entry);

    CColorGridModel m_model;
    CString m_defaultText, m_customText;
    CRect m_defaultRect, m_customRect;
    COLORREF m_initial, m_chosen;
    int m_hot = kGridNone, m_atOpening = kGridNone;
    bool m_inDialog = false, m_ended = false;
    CWnd* m_owner;
};
