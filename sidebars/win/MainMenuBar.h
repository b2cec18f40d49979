// CMainMenuBar: the main window's menu, the page of the top bar. It paints
// the top-level entries of the document menu over a skin picture, opens
// their owner-drawn pop-ups below them, switches to the neighbouring pop-up
// as the pointer moves along the bar while one is open, and shows the
// minimise, restore and close buttons of a maximised document window at its
// right end. Chosen items reach the main window, the pop-ups' owner.
#pragma once

#include "SideBarDlg.h"
#include "sidebars/MenuBarLayout.h"
#include "skin/win/MenuEx.h"
#include "skin/win/SkinButton.h"

#include <array>
#include <vector>

class CMainMenuBar : public CSideBarDlg {
public:
    enum { IDD = 411, kDocumentMenu = 107 };
    // Posted to itself: open the pop-up of the open index.
    static constexpr UINT WM_OPEN_MENU = 0x084D;

    explicit CMainMenuBar(CWnd* pParent = nullptr);
    ~CMainMenuBar() override;

    CRect Place(int left, int top, int right, int bottom) override;
    void OnDocUpdate(unsigned nCode, CDemoDoc* pDoc) override;
    // Loads the document menu.
    void OnShow() override { OnDocUpdate(1, nullptr); }
    void Reset() override {}
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnInitDialog() override;

    // The main window passes these on to the owner-drawn menu.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    void SetMenuId(UINT nMenuId);
    // Tracks the pop-up of item i below it; returns when it closes.
    void OpenMenu(int item);
    void ShowCaptionButtons(BOOL bShow);
    // Places the caption buttons at the page's right end.
    void LayoutButtons();

    const std::vector<MenuBarItem>& GetItems() const { return m_items; }
    int GetHoverItem() const { return m_nHover; }
    int GetOpenItem() const { return m_nOpen; }
    BOOL IsMenuOpen() const { return m_bOpen; }
    BOOL AreCaptionButtonsShown() const { return m_bButtonsShown; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnOpenMenu(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMinimizeDocument();
    afx_msg void OnRestoreDocument();
    afx_msg void OnCloseDocument();
    DECLARE_MESSAGE_MAP()

private:
    static LRESULT CALLBACK MenuBarHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    void FilterMenuMessage(const MSG& msg);
    void RecalcItems();
    void ResetState();
    // Repaints the union of the items' rectangles (indexes below 0 skipped).
    void RepaintItems(std::initializer_list<int> items);
    CRect ItemRect(int item) const;
    CString ItemText(int item) const;
    // Minimise, restore, close: the order of their places and skins.
    std::array<CSkinButton*, 3> CaptionButtons() { return {&m_minimize, &m_restore, &m_close}; }

    CMenuEx m_menu;
    UINT m_nMenuId = 0;
    std::vector<MenuBarItem> m_items;
    int m_nHover = -1;
    int m_nOpen = -1;
    BOOL m_bOpen = FALSE;
    BOOL m_bButtonsShown = FALSE;
    CFont m_font;
    CSkinButton m_minimize;
    CSkinButton m_restore;
    CSkinButton m_close;
};
