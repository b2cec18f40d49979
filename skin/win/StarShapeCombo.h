// The star-filter stamp panel's choice of star shape: a drop-list combo box
// of texts whose item n stands for the shape "\data\Effect\star<n+1>.dct";
// while the list is open the hovered shape shows enlarged in a 100 x 100
// preview pop-up beside the list. State-image arrow box; items drawn in
// black on white even when disabled.
#pragma once

#include "PreviewPopup.h"
#include "SkinStateCombo.h"

class CStarShapeCombo : public CComboBox {
    DECLARE_DYNAMIC(CStarShapeCombo)
public:
    CStarShapeCombo();
    ~CStarShapeCombo() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    const CPreviewPopup& GetPreview() const { return m_preview; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}
    void DeleteItem(LPDELETEITEMSTRUCT) override {}

protected:
    void PreSubclassWindow() override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg void OnCloseUp();
    DECLARE_MESSAGE_MAP()

private:
    void Preview();
    void PaintSequence();

    CComboHover m_hover;
    CComboHoverPoll m_poll{2};
    CStateArrowImages m_images;
    CPreviewPopup m_preview;
};

// The program-folder path of the shape for an item: "\data\Effect\star<n+1>.dct".
CString StarShapePath(int item);
