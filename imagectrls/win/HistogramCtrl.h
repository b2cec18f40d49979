// The histogram of the active document's picture in the picture-information
// panel: the combined red, green and blue counts as a filled, antialiased
// area in a vertical blue gradient over a light grey background; bins above
// the cap run off the top. Counting happens only when a new picture object
// is set; painting never recounts.
#pragma once

#include "KeptCanvas.h"
#include "imagectrls/ToneHistogram.h"

#include "framework/win/AfxWin.h"

class CHistogramCtrl : public CButton {
public:
    // Null hides the histogram on the next paint. Another document forgets
    // the last counted picture, so that a picture at a recycled address is
    // counted again.
    void SetDocument(CDocument* document);
    // Counts `picture` into the table of `kind` unless it is the picture
    // counted last; repaints.
    void SetImage(CDibImage* picture, int kind);

    const LevelCounts& GetCounts(int kind) const { return m_counts[kind - 1]; }
    CDibImage* GetImage() const { return m_picture; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    LevelCounts m_counts[5];
    CDibImage* m_picture = nullptr;
    CDocument* m_document = nullptr;
    int m_mode = kHistRgb;
    CKeptCanvas m_canvas;
};
