// CPrintPagePreview: the print layout dialog's page, the chosen paper
// scaled into the window with the picture placed on it; the picture is
// moved by dragging it and resized by its handles, and every placement
// (also centring and fitting) is reported to the dialog.
#pragma once

#include "dialogs/PrintLayout.h"
#include "document/win/DemoDocToolDialogs.h"
#include "framework/win/AfxTracker.h"
#include "framework/win/AfxWin.h"

class CPreParentDlg;

class CPrintPagePreview : public CDialog {
public:
    explicit CPrintPagePreview(CPreParentDlg* owner = nullptr);
    ~CPrintPagePreview() override;

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;

    void SetPrintSource(const PrintSourceRecord& source) { m_source = source; }
    void SetPrinterName(const CString& name) { m_printer = name; }
    void SetPaperCode(short code) { m_paperCode = code; }
    void SetPaperWidth(int width) { m_paperWidth = width; }
    void SetPaperHeight(int height) { m_paperHeight = height; }
    void SetOrientation(short orientation) { m_orientation = orientation; }
    void SetCopies(int copies) { m_copies = copies; }
    void SetPrintQuality(int dpi) { m_quality = dpi; }
    void SetLeft(int left) { m_place.left = left; }
    void SetTop(int top) { m_place.top = top; }
    void SetWidth(int width) { m_place.width = width; }
    void SetHeight(int height) { m_place.height = height; }
    // On: the picture in the middle of the paper, reported and repainted.
    void SetCentred(int on);
    // On: the actual size scaled to the paper and centred, reported.
    void SetFit(int on);

    const PrintPlacement& GetPlacement() const { return m_place; }
    const PaperOnScreen& GetPaperOnScreen() const { return m_screen; }
    // The picture's rectangle in client pixels at the last paint.
    const CRect& GetPictureRect() const { return m_tracker.m_rect; }

protected:
    void DoDataExchange(CDataExchange*) override {}
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    SIZE Extents() const { return PaperExtents(m_paperWidth, m_paperHeight, m_orientation); }
    void Report(bool size);

    CPreParentDlg* m_owner;
    PrintSourceRecord m_source;
    CString m_printer;
    int m_paperWidth = kA4Width, m_paperHeight = kA4Height;
    int m_copies = 1;
    int m_quality = kDefaultPrintDpi;
    short m_paperCode = kPaperA4;
    short m_orientation = 1;
    PrintPlacement m_place;
    CPen m_border;
    CRectTracker m_tracker;
    PaperOnScreen m_screen;
    int m_centred = 0;
    int m_fit = 0;
};
