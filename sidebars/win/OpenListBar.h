// COpenListBar: the bottom bar's page: a tool strip of toggles for the left
// bar, the picture pool and the right bar's two pages, the file, undo,
// rotate, compare and zoom buttons with a zoom slider, and the picture pool
// below. During long work a progress bar takes the zoom controls' place.
#pragma once

#include "OpenListPanel.h"
#include "SideBarDlg.h"
#include "skin/win/BalloonTip.h"
#include "skin/win/ClientMemory.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinProgressCtrl.h"
#include "skin/win/SkinSliderCtrl.h"

#include <array>

class CSkinScrollWnd;

class COpenListBar : public CSideBarDlg {
public:
    enum { IDD = 347 };
    static constexpr int kButtonCount = 15;

    explicit COpenListBar(CWnd* pParent = nullptr);
    ~COpenListBar() override;

    // 1 to 100 shows the progress bar at that value in the zoom controls'
    // place; any other value brings them back. Its coming and going are
    // painted at once, its new positions at most every 50 ms.
    void SetProgress(int percent);

    CRect Place(int left, int top, int right, int bottom) override;
    void OnDocUpdate(unsigned nCode, CDemoDoc* pDoc) override;
    void OnShow() override {}
    void Reset() override {}
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CSkinButton& Button(UINT id);
    CSkinSliderCtrl& ZoomSlider() { return m_zoom; }
    CSkinProgressCtrl& Progress() { return m_progress; }
    COpenListPanel& Pool() { return m_pool; }
    CBalloonTip& Tip() { return m_tip; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnButton(UINT nId);
    afx_msg LRESULT OnZoomSlider(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    void ShowZoomControls(BOOL show);

    std::array<CSkinButton, kButtonCount> m_buttons;
    CSkinSliderCtrl m_zoom;
    CSkinProgressCtrl m_progress;
    int m_nProgress = 0;            // the last percentage reported
    DWORD m_dwProgressPainted = 0;  // tick count of the bar's last paint
    COpenListPanel m_pool;
    CBalloonTip m_tip;
    BOOL m_bHasDoc = FALSE;
    CClientMemory m_strip;
    CSkinScrollWnd* m_pScrollFrame = nullptr;
    CBitmap m_scrollBitmap;
};
