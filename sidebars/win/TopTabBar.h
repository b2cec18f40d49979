// CTopTabBar: the page of the second top bar, a strip of six mode tabs and a
// help button. A mode is a group of editing work with its own page in the
// left bar; the tabs switch the mode, remember it and the left-bar page in
// the active document, follow that document when it changes, and fall back
// to the first mode when no document is open. The current mode's picture is
// painted at the page's left.
#pragma once

#include "SideBarDlg.h"
#include "sidebars/LeftBarPages.h"
#include "skin/win/ClientMemory.h"
#include "skin/win/SkinButton.h"

#include <array>

class CTopTabBar : public CSideBarDlg {
public:
    enum { IDD = 349 };
    static constexpr int kModeCount = leftbar::kModeCount;

    explicit CTopTabBar(CWnd* pParent = nullptr);
    ~CTopTabBar() override;

    // Selects the mode's tab (a mode out of 0 to 5 becomes 0), keeps the mode
    // and the page kind in the document, and has the main window show the
    // left bar's page of the kind (nothing is shown while there is no main
    // window).
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    CDemoDoc* GetDocument() const { return m_pDoc; }
    const CSkinButton& GetTab(int mode) const { return m_tabs[size_t(mode)]; }
    // Where the last paint put the current mode's picture.
    const CRect& GetIndicatorRect() const { return m_rcIndicator; }

    CRect Place(int left, int top, int right, int bottom) override;
    // The active document changed, the last one closed or a document chose
    // another mode or page: the tabs follow the document given.
    void OnDocUpdate(unsigned nCode, CDemoDoc* pDoc) override;
    void OnShow() override {}
    void Reset() override {}
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTabClicked(UINT nId);
    afx_msg void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void SetTabSkins(bool wide);
    void ClickTab(int mode);

    std::array<CSkinButton, kModeCount> m_tabs;
    CSkinButton m_help;
    int m_nMode = 0;
    CRect m_rcIndicator;
    CDemoDoc* m_pDoc = nullptr;
    CClientMemory m_backBuffer;
};
