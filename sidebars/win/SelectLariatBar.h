// CSelectLariatBar: the selection-tool pop-up that the basic-adjustment and
// creative-composition columns unfold below their "选区/套索工具" button.
// When it unfolds a picture of its twelve tools fades in over its
// background; once opaque, the twelve tool buttons appear over it, each
// running its selection tool's command. Three tools explain themselves in
// balloon tips. The column drives it: shown and StartFadeIn on unfolding,
// hidden and ResetFade on folding.
#pragma once

#include "SideBarDlg.h"
#include "imagelib/DibImage.h"
#include "skin/win/BalloonTip.h"
#include "skin/win/SkinButton.h"

#include <array>

class CSelectLariatBar : public CStatelessPageDlg {
public:
    enum { IDD = 437, kToolCount = 12 };
    static constexpr UINT_PTR kFadeTimer = 9631;

    explicit CSelectLariatBar(CWnd* pParent = nullptr);
    ~CSelectLariatBar() override;

    void StartFadeIn();
    // Folded at once, also in the middle of the fade.
    void ResetFade();

    CRect Place(int left, int top, int right, int bottom) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetFadeLevel() const { return m_nFade; }
    BOOL IsFadeFinished() const { return m_bFadeFinished; }
    const CRect& GetToolPictureRect() const { return m_toolRect; }
    const CDibImage& GetToolPicture() const { return m_toolPicture; }
    CBalloonTip& GetTip() { return m_tip; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowTools(BOOL bShow);

    std::array<CSkinButton, kToolCount> m_tools;
    CDibImage m_background;
    CDibImage m_toolPicture;
    CRect m_toolRect;
    int m_nFade = 0;
    BOOL m_bFadeFinished = FALSE;
    CBalloonTip m_tip;
};
