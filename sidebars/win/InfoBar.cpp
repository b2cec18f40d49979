/*
 * Stacks the title button, file information, history and navigator, and passes document changes on
 * to the panels concerned. Place, the two show switches and a change of active document all end in
 * Layout, which derives the positions from m_pDoc and the shown flags. OnDocUpdate tests the
 * change bits from the broadest to the narrowest, so a code with several bits takes the first
 * branch that fits.
 */
#include "InfoBar.h"

#include "ActiveDocument.h"
#include "app/AppFolder.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocFrameLink.h"
#include "res/resource.h"
#include "sidebars/InfoPageRules.h"

namespace {

constexpr unsigned kChangeLayerContent = 0x100;
// Changes to the view alone, which concern only the navigator.
constexpr unsigned kViewChanges = kChangeMode | kChangeZoom | kChangeVisibleArea;

}  // namespace

BEGIN_MESSAGE_MAP(CInfoBar, CSideBarDlg)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_INFOBAR_TITLE, OnTitle)
END_MESSAGE_MAP()

CInfoBar::CInfoBar(CWnd* pParent) : CSideBarDlg(IDD, pParent) { m_strName = L"InfoBar"; }

CInfoBar::~CInfoBar() = default;

int CInfoBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSideBarDlg::OnCreate(lpCreateStruct) == -1) return -1;
    // Made before the template's controls; its hidden ones of these ids stay out.
    const int width = std::max(1, int(lpCreateStruct->cx));
    // The rectangles below are provisional until Layout runs. The history's bottom is kept under
    // its top of 78: a height of 600 gives 400, while 90 would give 60 and is raised to 79.
    const int height = std::max(1, int(lpCreateStruct->cy));
    m_exif.CreatePanel(CRect(0, 34, width, 111), this, IDC_INFOBAR_EXIF);
    m_history.CreatePanel(CRect(0, 78, width, std::max(79, 2 * height / 3)), this, IDC_INFOBAR_HISTORY);
    return 0;
}

void CInfoBar::DoDataExchange(CDataExchange* pDX)
{
    CSideBarDlg::DoDataExchange(pDX);
    // Only these two are taken from the template; the other panels already got their windows in
    // OnCreate.
    DDX_Control(pDX, IDC_INFOBAR_TITLE, m_title);
    DDX_Control(pDX, IDC_INFOBAR_NAVIGATOR, m_navigator);
}

BOOL CInfoBar::OnInitDialog()
{
    CSideBarDlg::OnInitDialog();
    m_title.SetSkin(g_strAppFolder + L"\\data\\images\\IntoMasterModeBtn.png", 3, 2);
    return TRUE;
}

CRect CInfoBar::Place(int left, int top, int right, int bottom)
{
    if (!m_hWnd) return CRect();
    SetWindowPos(nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Layout();
    return CRect(left, top, right, bottom);
}

void CInfoBar::Layout()
{
    // The show switches may be used before the window exists: their flags are kept and the next
    // layout applies them.
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const bool hasExif = m_pDoc && m_pDoc->m_layers.GetExifImage();
    const InfoPageLayout layout = LayOutInfoPage(client, m_title.m_hWnd != nullptr, m_bExifShown,
                                                 ExifPanelHeight(hasExif, client.Height()), m_bNavigatorShown);
    // A hidden panel is not moved; it gets its new rectangle when it is shown again.
    const auto place = [](CWnd& panel, const CRect& rect, BOOL shown) {
        if (!panel.m_hWnd) return;
        if (shown) panel.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            panel.ShowWindow(SW_HIDE);
    };
    place(m_title, layout.title, TRUE);
    place(m_exif, layout.exif, m_bExifShown);
    place(m_history, layout.history, TRUE);
    place(m_navigator, layout.navigator, m_bNavigatorShown);
}

void CInfoBar::ShowExifPanel(BOOL show)
{
    // Reduced to TRUE or FALSE so that the comparison holds: a 2 would otherwise differ from a
    // stored TRUE and cause a needless layout.
    show = show ? TRUE : FALSE;
    if (show == m_bExifShown) return;
    m_bExifShown = show;
    Layout();
}

void CInfoBar::ShowNavigator(BOOL show)
{
    show = show ? TRUE : FALSE;
    if (show == m_bNavigatorShown) return;
    m_bNavigatorShown = show;
    Layout();
}

void CInfoBar::OnDocUpdate(unsigned nCode, CDemoDoc* pDoc)
{
    if (nCode & (kChangeNoDocumentLeft | kChangeActiveDoc)) {
        m_pDoc = pDoc;
        m_history.SetDocument(pDoc);
        m_navigator.SetDocument(pDoc);
        m_exif.SetDocument(pDoc);
        // The height of the file information depends on whether the document has an EXIF image, so
        // a new document needs a new layout.
        Layout();
        return;
    }
    if (nCode & kChangeDocumentClosing) {
        // Each panel forgets the closing document only if it is its own.
        if (pDoc && m_navigator.GetDocument() == pDoc) m_navigator.SetDocument(nullptr);
        if (pDoc && m_history.List().GetDocument() == pDoc) m_history.SetDocument(nullptr);
        if (pDoc && m_exif.GetDocument() == pDoc) m_exif.SetDocument(nullptr);
        if (pDoc == m_pDoc) m_pDoc = nullptr;
        return;
    }
    // A pixel readout arriving alone refreshes only the navigator's figures, without handing any
    // panel its document again.
    if (!(nCode & (kChangeHistory | kChangeLayerContent | kViewChanges))) {
        if (nCode & kChangePixelReadout) m_navigator.RefreshInfo();
        return;
    }
    m_pDoc = pDoc;
    if (nCode & kChangeHistory) {
        m_history.SetDocument(pDoc);
        m_exif.SetDocument(pDoc);
        m_navigator.SetDocument(pDoc);
    } else if (nCode & kChangeLayerContent) {
        m_navigator.SetDocument(pDoc);
        m_exif.SetDocument(pDoc);
    } else {
        m_navigator.SetDocument(pDoc);
    }
}

void CInfoBar::OnTitle()
{
    CMainFrameLink* frame = GetMainFrameLink();
    if (!frame) return;
    frame->ShowPanel(2, 1);
    // Sent after the panel switch, so that the bars respond to the new arrangement.
    frame->BroadcastToBars(kChangeBarLayout, GetActiveDemoDoc());
}
