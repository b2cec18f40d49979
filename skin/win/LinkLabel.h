// A clickable web or mail link: its text in link colours (hovered, active,
// visited, plain), a hand cursor and a tooltip with the target, opened
// through the shell or the browser registered for ".htm" files on a click
// or the space bar; a target that cannot be opened is explained in a
// message box.
#pragma once

#include "skin/LinkLabelLogic.h"
#include "skin/win/HoverTracking.h"

#include "framework/win/AfxCmnCtrl.h"
#include "framework/win/AfxCtrl.h"

class CLinkLabel : public CStatic {
public:
    CLinkLabel();
    ~CLinkLabel() override;

    void SetURL(const CString& target);
    const CString& GetURL() const { return m_target; }
    // Opening goes through `shell` instead of the system (null: the system's).
    void SetShell(LinkShell* shell) { m_shell = shell; }

    bool IsHover() const { return m_hover.Over(); }
    bool IsActive() const { return m_bActive; }
    bool IsVisited() const { return m_bVisited; }
    // The colour the next paint gives the text.
    COLORREF TextColour() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Open();
    void Repaint() { Invalidate(TRUE); }

    CBrush m_background;
    bool m_bTransparent = true;
    COLORREF m_plainColour;
    bool m_bLink = true;
    bool m_bActive = false, m_bVisited = false;
    CHoverTracker m_hover;
    DWORD m_options = 0x15;
    CString m_target;
    CToolTipCtrl m_tip;
    LinkShell* m_shell = nullptr;
};
