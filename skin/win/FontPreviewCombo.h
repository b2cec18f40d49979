// The font combo box of the calendar panel, the text-art bar and the text
// dialogs: the TrueType faces of the system, sorted, under a section of the
// recently chosen ones (moved to the top at every close of the list, a
// double line under the last of them), with "字体 Font" shown in the face
// under the cursor beside the open list, and the state-image arrow box.
#pragma once

#include "FontPreviewWnd.h"
#include "SkinStateCombo.h"

#include "framework/win/AfxCmnCtrl.h"

#include <set>
#include <string>

class CFontPreviewCombo : public CComboBox {
    DECLARE_DYNAMIC(CFontPreviewCombo)
public:
    CFontPreviewCombo();
    ~CFontPreviewCombo() override;

    void FillFonts();
    int GetRecentCount() const { return int(m_recent.size()); }
    const CFontPreviewWnd& GetPreview() const { return m_preview; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg void OnSetFocusReflect() {}
    afx_msg void OnKillFocusReflect() { Invalidate(FALSE); }
    afx_msg void OnSelEndOk() { m_notify = 0; }
    afx_msg void OnSelEndCancel() { m_notify = 1; }
    afx_msg void OnCloseUp();
    DECLARE_MESSAGE_MAP()

private:
    void Preview();

    int m_measureHeight = 16;
    CImageList m_icons;
    CComboHover m_hover;
    CComboHoverPoll m_poll{1};
    CStateArrowImages m_images;
    CFontPreviewWnd m_preview;
    int m_notify = 0;
    std::set<std::wstring> m_recent;
    CString m_faceUnderCursor;
};

// The text of the current item of a combo box; false when none is current.
bool CurrentItemText(const CComboBox& combo, CString& text);
// The preview beside an open list: 5 pixels right of it, at the given height.
void PreviewBesideList(const CComboBox& combo, CFontPreviewWnd& preview, int y);
