// CSplashDlg: the borderless start-up window (dialog 438) shown in the
// middle of the work area while the main window is being made. It copies
// the screen it is going to cover, leaves that copy beside the splash page
// for the page to draw as its background while it is open, and paints the
// copy itself. It always ends: three seconds after the page is ready, and
// at the latest four seconds after it started.
#pragma once

#include "framework/win/AfxWin.h"

class CSplashDlg : public CDialog {
public:
    enum {
        kShowTimer = 6900,   // once, shortly after the page is ready
        kCloseTimer = 6566,  // the normal end
        kLimitTimer = 6567,  // the end whatever the page does
    };
    static constexpr int kWidth = 581;
    static constexpr int kHeight = 268;

    CSplashDlg();
    ~CSplashDlg() override;

    BOOL OnInitDialog() override;
    // The page is shown: the splash appears shortly and ends three seconds on.
    void OnPageReady();

    // The splash's place on the screen for a work area.
    static CRect PlaceIn(const RECT& workArea);
    const CRect& Place() const { return m_place; }
    // The screen copy left for the page; deleted when the splash ends.
    const CString& BackdropFile() const { return m_backdropFile; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Finish();
    void DeleteBackdropFile();

    CRect m_place;
    CString m_strAppFolder;
    CString m_backdropFile;
    CBitmap m_backdrop;
};
