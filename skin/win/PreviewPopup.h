// The hover preview pop-up: a borderless top-most window beside a control
// showing one picture, taken from the shared image cache by its path, fitted
// (never enlarged) on grey inside a one-pixel frame. The owner creates it on
// first use, shows it with a path and hides it when the mouse leaves; showing
// the path already shown does nothing, so it does not follow the mouse.
#pragma once

#include "HoverPopup.h"

class CPreviewPopup : public CHoverPopup {
public:
    CPreviewPopup() = default;
    ~CPreviewPopup() override;

    BOOL CreatePopup(CWnd* owner);
    void ShowAt(int x, int y, const CString& path);
    void SetSize(int width, int height);
    const CString& GetPath() const { return m_path; }

protected:
    void OnHide() override { m_path.Empty(); }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CString m_path;
    int m_width = 200, m_height = 200;
};
