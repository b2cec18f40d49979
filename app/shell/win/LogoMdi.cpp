#include "LogoMdi.h"

#include "MainFrame.h"
#include "app/AppFolder.h"
#include "imagelib/DibImage.h"

namespace {

const COLORREF kBackground = RGB(0xCA, 0xCA, 0xCA);
const int kHintLeft = 10;
const DWORD kPngType = 4;

// The picture, or null when the file gives none.
std::unique_ptr<CDibImage> LoadPicture(const wchar_t* name, DWORD type)
{
    std::unique_ptr<CDibImage> picture(new CDibImage);
    if (!picture->Load(g_strAppFolder + L"\\data\\images\\" + name, type) || !picture->IsValid()) return nullptr;
    return picture;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLogoMdi, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CLogoMdi::CLogoMdi() : m_logo(LoadPicture(L"OpenImg.png", 0)), m_hint(LoadPicture(L"OpenTip.png", kPngType)) {}

CLogoMdi::~CLogoMdi() = default;

BOOL CLogoMdi::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kBackground);
    // The frame it belongs to, also while that is still being created and
    // not yet the application's main window.
    CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, GetParent());
    if (!m_logo || !frame) return TRUE;
    if (frame->GetDocCount() > 0) {
        m_bShowHint = FALSE;
        return TRUE;
    }
    const HDC dc = pDC->GetSafeHdc();
    m_logo->Draw(dc, client.left + (client.Width() - LONG(m_logo->GetWidth())) / 2,
                 client.top + (client.Height() - LONG(m_logo->GetHeight())) / 2);
    // The left bar's offset for the hint comes with the bars.
    if (m_bShowHint && m_hint)
        m_hint->Draw(dc, client.left + kHintLeft, client.bottom - LONG(m_hint->GetHeight()));
    return TRUE;
}

void CLogoMdi::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    const BOOL first = m_nLastWidth == 0 && m_nLastHeight == 0;
    if (cx == m_nLastWidth && cy == m_nLastHeight) return;
    m_nLastWidth = cx;
    m_nLastHeight = cy;
    if (!first) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLogoMdi::OnLButtonDblClk(UINT, CPoint)
{
    if (CWnd* frame = GetParent()) frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
}
