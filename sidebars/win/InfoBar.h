// CInfoBar: the right bar's information page, shown there at start-up. It
// stacks the file information with the histogram, the history and the
// navigator under a title button that brings the layer page, hands them the
// documents of the main window's changes, and lets the main window show or
// hide the first and the last panel.
#pragma once

#include "ExifInfoPanel.h"
#include "HistoryPanel.h"
#include "NavigatorPanel.h"
#include "SideBarDlg.h"
#include "skin/win/SkinButton.h"

class CInfoBar : public CSideBarDlg {
public:
    enum { IDD = 346 };

    explicit CInfoBar(CWnd* pParent = nullptr);
    ~CInfoBar() override;

    // Each lays the page out again when the value changes.
    void ShowExifPanel(BOOL show);
    void ShowNavigator(BOOL show);
    BOOL IsExifPanelShown() const { return m_bExifShown; }
    BOOL IsNavigatorShown() const { return m_bNavigatorShown; }

    CRect Place(int left, int top, int right, int bottom) override;
    void OnDocUpdate(unsigned nCode, CDemoDoc* pDoc) override;
    void OnShow() override {}
    void Reset() override {}
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnInitDialog() override;

    CDemoDoc* GetDocument() const { return m_pDoc; }
    CExifInfoPanel& ExifPanel() { return m_exif; }
    CHistoryPanel& History() { return m_history; }
    CNavigatorPanel& Navigator() { return m_navigator; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTitle();
    DECLARE_MESSAGE_MAP()

private:
    void Layout();

    CSkinButton m_title;
    CExifInfoPanel m_exif;
    CHistoryPanel m_history;
    CNavigatorPanel m_navigator;
    CDemoDoc* m_pDoc = nullptr;
    BOOL m_bExifShown = TRUE;
    BOOL m_bNavigatorShown = TRUE;
};
