// A scrolling grid of 96 x 96 thumbnails of picture files with multiple
// selection: click, Ctrl+click, Shift+click, a rubber band over empty space,
// and Ctrl+A. The host fills it with AddFile between SetRedraw(FALSE) and
// SetRedraw(TRUE) and afterwards asks IsSelected for every index.
// Thumbnails come from the process-wide thumbnail cache. A paint draws the
// thumbnails already decoded and leaves the others' cells empty; the missing
// ones of the screen are decoded a few at once on the worker pool per posted
// message, each batch followed by a repaint, so the window keeps answering
// the user while a screen fills.
#pragma once

#include "KeptCanvas.h"
#include "imagectrls/ThumbnailGridLogic.h"

#include "framework/win/AfxWin.h"

#include <set>
#include <string>
#include <vector>

class CThumbnailGrid : public CWnd {
public:
    enum : UINT { WM_SELECTION_STARTED = 1184 };  // (control id, 0), posted
    enum : UINT { WM_DECODE_NEXT = WM_APP + 0x4A1 };  // to itself: decode missing thumbnails

    CThumbnailGrid() = default;
    ~CThumbnailGrid() override;

    void SetRedraw(BOOL on);
    void AddFile(const CString& path);
    BOOL IsSelected(int index);
    int GetCount() const { return int(m_paths.size()); }
    const ThumbnailLayout& GetLayout() const { return m_layout; }
    int GetSelectionState() const { return m_selection.State(); }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnDecodeNext(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void LayOut(CDC& paintDC, const CRect& client);
    int ScrollPos() const { return ::GetScrollPos(m_hWnd, SB_VERT); }
    void ScrollTo(int pos);
    CPoint Content(CPoint client) const { return CPoint(client.x, client.y + ScrollPos()); }
    bool Failed(const CString& path) const { return m_failed.count(path.ToUtf8()) != 0; }
    void RequestDecode();

    std::vector<CString> m_paths;
    ThumbnailSelection m_selection;
    ThumbnailLayout m_layout;
    BOOL m_redraw = TRUE;
    bool m_laidOut = false;
    CKeptCanvas m_canvas;
    std::set<std::string> m_failed;  // files that did not decode, not tried again
    bool m_decodePosted = false;
};
