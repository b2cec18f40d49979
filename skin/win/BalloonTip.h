// The program's tooltip: a light-yellow speech balloon whose tail points at
// the middle of the top edge of the control it explains, with a text of one
// or more lines and an optional icon. Its owner registers controls and hands
// it the mouse messages it pre-translates; the tip shows 20 ms after the
// cursor comes onto a registered control and its hide check (1.5 s by
// default) hides it once the cursor is not on the anchor. Owners can also
// show and hide it directly.
#pragma once

#include "skin/BalloonShape.h"

#include "framework/win/AfxWnd.h"

#include <map>
#include <optional>

class CBalloonTip : public CWnd {
public:
    // The timers: the show delay's and the hide check's.
    static constexpr UINT_PTR kShowTimer = 100;
    static constexpr UINT_PTR kHideTimer = 101;

    CBalloonTip();
    ~CBalloonTip() override;

    BOOL Create(CWnd* parent);

    // Replaces an earlier entry for the same control.
    void AddTool(CWnd* control, LPCTSTR text, HICON icon = nullptr);
    // Shows `text` with its tail at `anchor` (screen), or at the cursor
    // when anchor is null; the same anchor and text again change nothing.
    void Show(const CString& text, const POINT* anchor);
    void Hide();
    void SetIcon(HICON icon);
    // Every message an owner pre-translates; only mouse moves count.
    void RelayEvent(const MSG* message);

    // Anchors the tips of registered controls at their top-left corner
    // plus this offset instead of at the middle of their top edge.
    void SetAnchorOffset(CPoint offset) { m_anchorOffset = offset; }
    // Milliseconds; 0 or less: no hide check.
    int m_nShowDelay = 20;
    int m_nHideCheck = 1500;

    const CString& GetText() const { return m_text; }
    CPoint GetAnchor() const { return m_anchor; }
    CSize GetIconSize() const { return m_iconSize; }

protected:
    // The cursor position in screen coordinates (a test places it).
    virtual CPoint CursorPos() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Tool {
        CString text;
        HICON icon;
    };

    BalloonShape MeasureShape(CDC& dc);
    void MakeRegion(const BalloonShape& shape, CRgn& region) const;
    void StopTimers();

    LPCTSTR m_className;
    CPoint m_anchor{0, 0};
    CString m_text;
    UINT_PTR m_timer = 0;
    HICON m_icon = nullptr;
    CSize m_iconSize{0, 0};
    CFont m_font;
    std::map<HWND, Tool> m_tools;
    std::optional<CPoint> m_anchorOffset;
};
