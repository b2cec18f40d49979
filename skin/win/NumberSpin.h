// The number spin box: a flat owner-drawn box for a whole number, with a
// borderless child edit on the left and an up and a down triangle on the
// right. A click on a triangle steps the value; typed text is clamped to the
// range once it is at least the minimum typed length long. Every accepted
// change is sent to the parent as WM_SPIN_CHANGED (control id, address of
// the control's text, valid during the call).
#pragma once

#include "ClientMemory.h"

#include "framework/win/AfxCtrl.h"

#include <memory>

constexpr UINT WM_SPIN_CHANGED = 0x0F97;
constexpr UINT kSpinEditId = 6231;

class CNumberSpin : public CButton {
public:
    CNumberSpin();
    ~CNumberSpin() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Bounds in either order; the value is clamped and the text rewritten.
    void SetRange(int min, int max);
    void SetValue(int value);
    void SetFloatValue(double value);
    void SetStep(int step) { m_step = step; }
    // The edit's text read as a number, clamped to the range.
    double GetValue() const;
    void SetMinInputLength(int n) { m_minLength = n; }

    CEdit* GetEdit() const { return m_edit.get(); }
    const CString& GetText() const { return m_text; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnEditChange();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

private:
    struct Zones {
        CRect edit, arrows, up, down;
    };
    Zones LayOut() const;
    void CreateEdit();
    void RewriteText();
    void WriteQuietly();
    void Report();
    void Repaint() { Invalidate(FALSE); }

    CString m_text;
    int m_minLength = 1;
    std::unique_ptr<CEdit> m_edit;
    bool m_reporting = true;
    bool m_creating = false;
    bool m_inside = false, m_overUp = false, m_overDown = false;
    bool m_upPressed = false, m_downPressed = false;
    bool m_editFocus = false;
    int m_min = 0, m_max = 0, m_value = 0, m_step = 1;
    CClientMemory m_memory;
};
