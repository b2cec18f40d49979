// CPanelHostDlg: the borderless child dialog that fills one docking bar. It
// files the bar's pages by name, shows at most one of them, scrolls the shown
// page with its own window scroll bars when the page is larger than the bar,
// and passes the main window's document broadcasts on to every page.
#pragma once

#include <map>

#include "framework/win/AfxDialog.h"

class CDemoDoc;
class CSideBarDlg;

class CPanelHostDlg : public CDialog {
public:
    enum { IDD = 344 };
    // Show commands: the main window uses kShow and kHide; the system's
    // SW_SHOW also shows.
    static constexpr int kShow = 64;
    static constexpr int kHide = 128;

    explicit CPanelHostDlg(CWnd* pParent = nullptr);
    // Gives every page back to the main window: the pages outlive the host.
    ~CPanelHostDlg() override;

    // Makes the host the page's parent and files it under the name (a name
    // filed before gets the new page); a null page or empty name is ignored.
    void AddPanel(const CString& name, CSideBarDlg* pPage);
    void ShowPanel(const CString& name, int nCommand);
    // 5 or kShow shows the page, any other value hides it.
    void ShowPage(CSideBarDlg* pPage, int nCommand);
    // OnDocUpdate of every filed page, shown or hidden, in name order.
    void Broadcast(unsigned nCode, CDemoDoc* pDoc);

    CSideBarDlg* GetCurrentPage() const { return m_pCurrent; }
    CSideBarDlg* FindPanel(const CString& name) const;
    int GetPageCount() const { return m_nPageCount; }

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPageResized(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPageEnded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Name order is the byte order of the names' multibyte form.
    struct NameLess {
        bool operator()(const CString& a, const CString& b) const;
    };

    void HidePage(CSideBarDlg* pPage);
    // Sets the bar to [0, nExtent] with page nHost (position kept or reset)
    // and shows it, unless its maximum already equals nExtent.
    void FitBar(int nBar, int nExtent, int nHost, bool bResetPos);
    // Each bar set for a page larger than the host along it, else cleared.
    void FitOrClearBars(CSize page, CSize host, bool bResetPos);
    void ClearBar(int nBar);
    void ClearBars();
    void ScrollTo(int nBar, int nPos);

    int m_nPageCount = 0;
    std::map<CString, CSideBarDlg*, NameLess> m_pages;
    CSideBarDlg* m_pCurrent = nullptr;
};
