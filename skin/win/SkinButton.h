// The skinned push button: an owner-drawn button whose whole look is one
// strip of equal frames chosen per state through an eight-entry map and
// drawn with its corners kept over what the parent draws under it, with an
// optional icon strip beside or above the caption. It acts as a plain push
// button, a two-state toggle, or the selected member of a tool group, and
// tells its parent of a click with a posted WM_COMMAND / BN_CLICKED.
#pragma once

#include "framework/win/AfxCtrl.h"
#include "skin/SkinButtonLogic.h"

class CDibImage;

class CSkinButton : public CButton {
    DECLARE_DYNAMIC(CSkinButton)
public:
    CSkinButton();
    ~CSkinButton() override;

    virtual BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetSkin(const CString& path, int frames, int corner);
    void SetFrameMap(int normal, int pressed, int focused, int hover, int disabled, int checked, int checkedPressed,
                     int checkedHover);
    void SetIcon(const CString& path, int frames);
    void SetIconFrameMap(int normal, int pressed, int focused, int hover, int disabled, int checked,
                         int checkedPressed, int checkedHover);
    void SetIconLayout(int layout, int x, int y);
    void SetIconTextGap(int gap) { m_gap = gap; }
    void SetToggle(BOOL on);
    // Tool groups: TRUE on the chosen tool (a toggle that stays checked),
    // FALSE on the others (plain buttons).
    void SetSelected(BOOL on);
    void SetCheck(BOOL checked);
    BOOL GetCheck() const { return m_checked; }
    void SetHoverCursor(UINT cursorId);
    void SetPressCursor(UINT cursorId);

    // For inspection: the skin frame the last paint showed.
    int GetShownSkinFrame() const { return m_shownFrame; }
    const ButtonLayout& GetLayout() const { return m_layout; }
    bool IsHover() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // A template's push button becomes owner-drawn when attached: the
    // system would otherwise draw it and the skin would never paint. Other
    // kinds are left as the template made them.
    void PreSubclassWindow() override;
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnMouseLeave();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    bool Active() const { return IsWindowVisible() && IsWindowEnabled(); }
    void Repaint() { Invalidate(FALSE); }
    // Ends hover and press and gives the mouse capture back.
    void LetGo();
    void ReleaseIcon();
    void DropMemory();
    bool PrepareMemory(CDC& target, const CRect& local);
    void LayOut(CDC& measure, const CRect& local, CSize caption);

    int m_corner = 2;
    CDC m_memDC;
    CBitmap m_memBitmap;
    bool m_memReady = false;
    CDibImage* m_icon = nullptr;
    CString m_iconPath;
    bool m_pressed = false, m_hover = false;
    bool m_iconOn = false;
    CString m_skinPath;
    int m_skinFrames = 1, m_iconFrames = 1;
    FrameMap m_skinMap, m_iconMap;
    BOOL m_checked = FALSE;
    bool m_toggle = false, m_locked = false;
    ButtonLayout m_layout;
    bool m_layoutDone = false;
    HCURSOR m_hoverCursor = nullptr, m_pressCursor = nullptr;
    int m_minWidth = 0, m_captionHeight = 0;
    int m_gap = 0;
    int m_iconX = 0, m_iconY = 0;
    int m_iconLayout = kIconLeftOfCaption;
    int m_shownFrame = 0;
    // A template's push button: whether it is the dialog's default one now.
    bool m_dialogPush = false, m_default = false;
};
