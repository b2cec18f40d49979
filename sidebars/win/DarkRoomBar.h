// The digital darkroom's left-bar page and its two sub-pages. CDarkRoomBar
// holds two wide switches and shows one of its sub-pages below them (the
// one chosen stays chosen while the page is hidden); each
// sub-page (CDarkRoomGridBar, over its table: CDarkRoomCoolBar with 63
// effects, CDarkRoomLateBar with 16) is a scrolling grid of effect icons
// whose click runs the effect's menu command.
#pragma once

#include "SideBarDlg.h"
#include "imagectrls/win/ThumbListPanel.h"
#include "sidebars/ModeBarTables.h"
#include "skin/win/SkinButton.h"

#include "framework/win/AfxGdi.h"

#include <memory>
#include <vector>

class CSkinScrollWnd;

class CDarkRoomGridBar : public CStatelessPageDlg {
public:
    CDarkRoomGridBar(UINT nIDTemplate, const wchar_t* name, UINT gridId, const std::vector<modebars::GridItem>& items,
                     CWnd* pParent);
    ~CDarkRoomGridBar() override;

    CRect Place(int left, int top, int right, int bottom) override;
    BOOL OnInitDialog() override;

    CThumbListPanel& GetGrid() { return m_grid; }

protected:
    afx_msg LRESULT OnIconChosen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nGridId;
    const std::vector<modebars::GridItem>& m_items;
    CThumbListPanel m_grid;
    CSkinScrollWnd* m_pScrollSkin = nullptr;
    CBitmap m_skinBitmap;
};

class CDarkRoomCoolBar : public CDarkRoomGridBar {
public:
    enum { IDD = 407, kGrid = 1133 };
    explicit CDarkRoomCoolBar(CWnd* pParent = nullptr)
        : CDarkRoomGridBar(IDD, L"DarkRoomCoolBar", kGrid, modebars::kDarkRoomCoolItems, pParent)
    {
    }
};

class CDarkRoomLateBar : public CDarkRoomGridBar {
public:
    enum { IDD = 408, kGrid = 1132 };
    explicit CDarkRoomLateBar(CWnd* pParent = nullptr)
        : CDarkRoomGridBar(IDD, L"DarkRoomLateBar", kGrid, modebars::kDarkRoomLateItems, pParent)
    {
    }
};

class CDarkRoomBar : public CStatelessPageDlg {
public:
    enum { IDD = 386, kLateSwitch = 1150, kCoolSwitch = 1131 };

    explicit CDarkRoomBar(CWnd* pParent = nullptr);
    ~CDarkRoomBar() override;

    CRect Place(int left, int top, int right, int bottom) override;
    BOOL OnInitDialog() override;

    BOOL IsCoolShown() const { return m_bCoolShown; }
    CDarkRoomCoolBar* GetCoolPage() const { return m_pCool.get(); }
    CDarkRoomLateBar* GetLatePage() const { return m_pLate.get(); }

protected:
    afx_msg void OnCool();
    afx_msg void OnLate();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowSubPage(BOOL bCool);

    CSkinButton m_late;
    CSkinButton m_cool;
    std::unique_ptr<CDarkRoomLateBar> m_pLate;
    std::unique_ptr<CDarkRoomCoolBar> m_pCool;
    BOOL m_bCoolShown = TRUE;
};
