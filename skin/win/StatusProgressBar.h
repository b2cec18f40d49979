// A progress control inside a pane of the main window's status bar, after
// a message written into that pane: it takes a share of the pane's width
// right of the message and keeps its place as the status bar is laid out
// again. Clearing it hides it and gives the pane its text back.
#pragma once

#include "framework/win/AfxBar.h"
#include "framework/win/AfxCmnCtrl.h"

class CProgressBar : public CProgressCtrl {
    DECLARE_DYNCREATE(CProgressBar)
public:
    CProgressBar();
    ~CProgressBar() override;

    // Creates the bar in pane `pane` of the main window's status bar with
    // the range 0..maxValue, taking widthShare percent (clamped to 0..100)
    // of the room after the message; FALSE without a status bar.
    BOOL Create(LPCTSTR message, int widthShare, int maxValue, int pane = 0);
    void SetText(LPCTSTR message);
    // Shows the message and places the bar in its pane.
    void Resize();
    // Hides the bar and gives the pane back its text (pane 0: the idle message).
    void Clear();

    const CRect& GetPlace() const { return m_rect; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    static CStatusBar* FindStatusBar();

    int m_widthShare = 100;
    int m_pane = 0;
    CString m_message;
    CString m_previousText;
    CRect m_rect;
};
