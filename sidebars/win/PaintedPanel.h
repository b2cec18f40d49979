// The base of the side bars' self-painting panels (layer list, history,
// file information, navigator, picture pool): a child button window that
// composes every paint in a memory context of its client size, rebuilt after
// a resize, never erases its background, and draws text in the information
// panels' 12-pixel font. The information panels' title strip with its close
// box is drawn and driven here too.
#pragma once

#include "framework/win/AfxWin.h"
#include "skin/win/ClientMemory.h"

class CPaintedPanel : public CButton {
public:
    CPaintedPanel();
    ~CPaintedPanel() override;

    // A child button window of the id, tab stop, owner-drawn.
    BOOL CreatePanel(const CRect& rect, CWnd* parent, UINT id, DWORD extraStyle = 0);

protected:
    // Paints the whole client area into dc.
    virtual void PaintPanel(CDC& dc, const CRect& client) = 0;
    CFont& PanelFont();

    // The title strip across the top with its text and the close box in the
    // given state (0 normal, 1 pressed, 2 hover; below 0 none).
    void PaintTitleStrip(CDC& dc, int width, const CString& title, int closeState);
    // The given command through the main window's command routing, after the
    // close tip when the user still wants it; the pointer is let go first.
    void RunCloseCommand(UINT command);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CClientMemory m_memory;
    CFont m_font;
};

// The state of a drawn button (close box, EXIF button, information strip)
// following the pointer: hover over it, pressed by a press on it; TRUE when
// the state changed and wants a repaint.
struct DrawnButton {
    enum { kNormal, kPressed, kHover };
    int state = kNormal;
    bool Hover(bool over);
    bool Press(bool over);
    // Whether a release here completes a press; the state is normal after.
    bool Release(bool over);
};
