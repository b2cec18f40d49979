// CExifInfoPanel: the information page's top panel: a title strip with a
// close box, the histogram of the active document's picture and, for a photo
// with camera data, five summary lines with a button that opens the full
// EXIF viewer.
#pragma once

#include "PaintedPanel.h"
#include "imagectrls/win/HistogramCtrl.h"
#include "skin/win/HoverTracking.h"

class CDemoDoc;

class CExifInfoPanel : public CPaintedPanel {
public:
    void SetDocument(CDemoDoc* doc);
    CDemoDoc* GetDocument() const { return m_pDoc; }
    CHistogramCtrl& Histogram() { return m_histogram; }
    // For inspection: the lines the last paint drew and the EXIF button.
    const std::vector<CString>& GetLines() const { return m_lines; }
    const CRect& GetExifButtonRect() const { return m_exifRect; }

protected:
    void PaintPanel(CDC& dc, const CRect& client) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    DECLARE_MESSAGE_MAP()

private:
    CRect CloseRect() const;

    CDemoDoc* m_pDoc = nullptr;
    CHistogramCtrl m_histogram;
    DrawnButton m_close, m_exif;
    CHoverTracker m_hover;
    CRect m_exifRect;
    std::vector<CString> m_lines;
};
