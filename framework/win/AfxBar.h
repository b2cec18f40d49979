// Control bars: CControlBar, the dock bars that hold them on the four sides
// of a frame (CDockBar), CDialogBar (a bar made from a child dialog
// template) and CStatusBar.
//
// Layout: the frame's RecalcLayout sends WM_SIZEPARENT to its children in
// their Z order. EnableDocking creates the dock bars in the order top,
// bottom, left, right, so the top and bottom ones take the whole width and
// the side ones the height between them; the rest goes to the frame's pane
// (the view, or the MDI client). A dock bar stacks its visible bars, each in
// a row (column) of its own, in the order they were docked, and is as thick
// as they are; a bar answers with CalcDynamicLayout (CBRS_SIZE_DYNAMIC) or
// CalcFixedLayout. Bars are not floated.
#pragma once

#include "win/AfxFrameWnd.h"

#include <vector>

// Bar styles (CControlBar::m_dwStyle).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// Ids of the bars the framework makes.
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
// Status bar pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000
#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif

class CDockBar;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    DWORD m_dwStyle = 0;      // CBRS_ bits
    DWORD m_dwDockStyle = 0;  // the sides it may dock on (CBRS_ALIGN_)
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    BOOL m_bAutoDelete = FALSE;  // deleted with its window

    ~CControlBar() override;

    // Size along a side: bStretch asks for the whole length (32767 means
    // "as long as the side"), bHorz for a top or bottom side.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // nLength -1 with a dock mode: the docked size; see the LM_ bits.
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // The idle-time update of the bar's items, routed to pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}
    // The size the bar takes on a side of avail (the dock bar also places
    // its own bars when bApply).
    virtual CSize CalcLayoutIn(const CRect& avail, BOOL bStretch, BOOL bHorz, BOOL bApply);

    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    BOOL IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }
    BOOL IsFloating() const { return FALSE; }
    BOOL IsHorz() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    CFrameWnd* GetDockingFrame() const;

    void PostNcDestroy() override;

protected:
    // The commands of the bar's controls go on to the frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// The strip along one side of a frame that holds the docked bars.
class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    BOOL Create(CFrameWnd* pParentWnd, DWORD dwAlign, UINT nID);
    void AddBar(CControlBar* pBar);
    void RemoveBar(CControlBar* pBar);
    int GetBarCount() const { return (int)m_bars.size(); }
    CSize CalcLayoutIn(const CRect& avail, BOOL bStretch, BOOL bHorz, BOOL bApply) override;

private:
    std::vector<CControlBar*> m_bars;
};

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CSize m_sizeDefault;  // the template's size

    // A bar from a child dialog template; nStyle holds the window style bits
    // (WS_VISIBLE) and the CBRS_ bits.
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
        return Create(pParentWnd, MAKEINTRESOURCEW(nIDTemplate), nStyle, nID);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override {
        UpdateDialogControls(pTarget, bDisableIfNoHndler);
    }
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id: ID_SEPARATOR panes stretch over the free width, the
    // others are as wide as their string resource's text, which they show.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return (int)m_panes.size(); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? m_panes[nIndex].nID : 0; }
    void GetItemRect(int nIndex, LPRECT lpRect) const { SendMessage(SB_GETRECT, (WPARAM)nIndex, (LPARAM)lpRect); }
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    struct Pane {
        UINT nID;
        UINT nStyle;
        int cxWidth;  // SBPS_STRETCH panes share the free width instead
    };
    std::vector<Pane> m_panes;
    int m_cyBar = 0;
    void UpdateParts();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
