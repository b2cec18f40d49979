/*
 * Carries out a view's print and preview commands through the same virtual steps:
 * OnPreparePrinting, OnBeginPrinting, OnPrepareDC, OnPrint and OnEndPrinting. Printing sends the
 * chosen pages to the printer DC as one document, while preview records a single page in an
 * enhanced metafile and passes it to a window that replays it to scale. A CPrintInfo carries the
 * page range, the flags and the print dialog's handles through both.
 */
#include "win/AfxWin.h"

#include <algorithm>

// ------------------------------------------------------------- CPrintInfo ---

CPrintInfo::CPrintInfo() : m_pd() { m_pd.lStructSize = sizeof(m_pd); }

CPrintInfo::~CPrintInfo() {
    // PrintDlgW leaves the DC and both global blocks to its caller, and this object frees them.
    if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
    if (m_pd.hDevMode) ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames) ::GlobalFree(m_pd.hDevNames);
}

UINT CPrintInfo::GetFromPage() const { return (m_pd.Flags & PD_PAGENUMS) ? m_pd.nFromPage : m_nMinPage; }

UINT CPrintInfo::GetToPage() const {
    if (m_pd.Flags & PD_PAGENUMS) return m_pd.nToPage;
    // 0xFFFF stands for an open end. Without a range from the dialog it gives just the first page:
    // a minimum of 1 and a maximum of 0xFFFF print page 1 alone.
    return m_nMaxPage == 0xFFFF ? m_nMinPage : m_nMaxPage;
}

namespace {

// The first page of a preview, recorded once and shown scaled to the
// window on a grey desk; a click or Esc closes it.
class CPreviewWnd : public CWnd {
public:
    CPreviewWnd(HENHMETAFILE hPage, CSize page) : m_hPage(hPage), m_page(page) {}
    ~CPreviewWnd() override { ::DeleteEnhMetaFile(m_hPage); }
    // The object must be created with new, and no member may be touched after DestroyWindow
    // returns.
    void PostNcDestroy() override { delete this; }

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(128, 128, 128));
        CRect inner(client);
        inner.DeflateRect(16, 16);
        if (inner.IsRectEmpty() || m_page.cx <= 0 || m_page.cy <= 0) return;
        // The smaller ratio makes the whole page fit. A 2000 x 4000 page in a 500 x 500 area gives
        // 0.25 and 0.125, so the paper is 250 x 500 with 125 pixels free on each side.
        double scale = std::min(inner.Width() / (double)m_page.cx, inner.Height() / (double)m_page.cy);
        int w = (int)(m_page.cx * scale), h = (int)(m_page.cy * scale);
        CRect paper(inner.left + (inner.Width() - w) / 2, inner.top + (inner.Height() - h) / 2, 0, 0);
        paper.right = paper.left + w;
        paper.bottom = paper.top + h;
        dc.FillSolidRect(&paper, RGB(255, 255, 255));
        ::PlayEnhMetaFile(dc.m_hDC, m_hPage, &paper);
    }
    afx_msg void OnLButtonDown(UINT, CPoint) { DestroyWindow(); }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) {
        if (nChar == VK_ESCAPE) DestroyWindow();
    }
    DECLARE_MESSAGE_MAP()

private:
    HENHMETAFILE m_hPage;
    // Page size in pixels of the reference device; only its proportions matter for the drawing.
    CSize m_page;
};

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CString PrintTitle(CView* pView) {
    CDocument* pDoc = pView->GetDocument();
    if (pDoc) return pDoc->GetTitle();
    CString s;
    pView->GetWindowText(s);
    return s;
}

}  // namespace

// ------------------------------------------------------------------ CView ---

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    PRINTDLGW& pd = pInfo->m_pd;
    pd.hwndOwner = AfxGetSafeOwner(nullptr);
    pd.Flags |= PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
    pd.nMinPage = (WORD)pInfo->m_nMinPage;
    // Limited before the cast, since a WORD would turn 70000 into 4464.
    pd.nMaxPage = (WORD)std::min<UINT>(pInfo->m_nMaxPage, 0xFFFF);
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    if (pInfo->m_nMinPage == pInfo->m_nMaxPage) pd.Flags |= PD_NOPAGENUMS;
    // PD_RETURNDEFAULT fetches the default printer without showing the dialog.
    if (pInfo->m_bDirect || pInfo->m_bPreview) pd.Flags |= PD_RETURNDEFAULT;
    CModalScope scope(pd.hwndOwner);
    // Zero means cancelled as well as failed; a normal print job then stops here.
    if (::PrintDlgW(&pd)) return pd.hDC != nullptr;
    return pInfo->m_bPreview;  // no printer: the preview uses the screen
}

void CView::OnFilePrint() {
    CPrintInfo info;
    info.m_bDirect = GetCurrentMessage()->message == WM_COMMAND && LOWORD(GetCurrentMessage()->wParam) == ID_FILE_PRINT_DIRECT;
    // Preparation can succeed without a printer DC, and there is nothing to print on then.
    if (!OnPreparePrinting(&info) || !info.m_pd.hDC) return;
    CDC dc;
    dc.Attach(info.m_pd.hDC);
    dc.m_bPrinting = TRUE;
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    OnBeginPrinting(&dc, &info);
    CString title = PrintTitle(this);
    DOCINFOW di = {sizeof(di), title, nullptr, nullptr, 0};
    if (::StartDocW(dc.m_hDC, &di) > 0) {
        bool failed = false;
        for (UINT page = info.GetFromPage(); page <= info.GetToPage() && info.m_bContinuePrinting && !failed; ++page) {
            info.m_nCurPage = page;
            OnPrepareDC(&dc, &info);
            // OnPrepareDC may end the job by clearing the flag; checking before StartPage avoids
            // an extra blank page.
            if (!info.m_bContinuePrinting) break;
            failed = ::StartPage(dc.m_hDC) <= 0;
            if (failed) break;
            OnPrint(&dc, &info);
            failed = ::EndPage(dc.m_hDC) <= 0;
        }
        // A failed page discards the job, while a job ended early by the view still prints the
        // pages finished so far.
        if (failed) ::AbortDoc(dc.m_hDC);
        else ::EndDoc(dc.m_hDC);
    }
    OnEndPrinting(&dc, &info);
    dc.Detach();  // info deletes it
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info)) return;
    // The page as the printer (or, without one, the screen) has it.
    HDC hRef = info.m_pd.hDC ? info.m_pd.hDC : ::GetDC(nullptr);
    CSize page(::GetDeviceCaps(hRef, HORZRES), ::GetDeviceCaps(hRef, VERTRES));
    // The metafile frame is measured in hundredths of a millimetre: a width of 210 mm becomes
    // 21000.
    RECT frame = {0, 0, ::GetDeviceCaps(hRef, HORZSIZE) * 100, ::GetDeviceCaps(hRef, VERTSIZE) * 100};
    HDC hMeta = ::CreateEnhMetaFileW(hRef, nullptr, &frame, nullptr);
    // Only the screen DC is given back here; a printer DC stays with info.
    if (!info.m_pd.hDC) ::ReleaseDC(nullptr, hRef);
    if (!hMeta) return;
    CDC dc;
    dc.Attach(hMeta);
    dc.m_bPrinting = TRUE;
    info.m_rectDraw.SetRect(0, 0, page.cx, page.cy);
    info.m_nCurPage = info.GetFromPage();
    OnBeginPrinting(&dc, &info);
    OnPrepareDC(&dc, &info);
    OnPrint(&dc, &info);
    OnEndPrinting(&dc, &info);
    // Closing the metafile consumes its DC, so the CDC must let go of it first.
    HENHMETAFILE hPage = ::CloseEnhMetaFile(dc.Detach());
    if (!hPage) return;
    // The preview window takes over the metafile and deletes it in its destructor.
    CPreviewWnd* pPreview = new CPreviewWnd(hPage, page);
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    CWnd* pMain = AfxGetMainWnd();
    // A window that fails to come up deletes its object (PostNcDestroy).
    pPreview->CreateEx(0, cls, L"打印预览", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, 600, 700,
                       pMain ? pMain->m_hWnd : nullptr, nullptr);
}
