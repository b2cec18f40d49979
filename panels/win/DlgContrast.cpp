#include "DlgContrast.h"

#include "SliderPanelDlg.h"
#include "app/win/LangText.h"
#include "document/ImageLoader.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocShell.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"

#include <new>

namespace {

const wchar_t kResourceName[] = L"IDD_CONTRAST";
const StripMetrics kMetrics = {121, 189, 14, 14, 404, 72, 227, 72};
const wchar_t kSetFailedKey[] = L"DlgContrast1";
// The copy button, left of the close button.
const int kCopyLeft = 180, kCopyRise = 28, kCopyWidth = 114, kCopyHeight = 21;

}  // namespace

CDlgContrast::CDlgContrast(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CBeforeAfterPanelDlg(IDD_CONTRAST, kResourceName, kMetrics, pDoc, reduceLarge, previewSelection, pView)
{
}

CDlgContrast::~CDlgContrast()
{
    // The view borrows the original: it lets it go first.
    m_view.ClearImages();
}

void CDlgContrast::DoDataExchange(CDataExchange* pDX)
{
    CBeforeAfterPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kCopyId, m_copy);
}

CDibImage* CDlgContrast::GetOriginal() const
{
    return m_original && m_original->IsValid() ? m_original.get() : nullptr;
}

void CDlgContrast::LoadOriginal()
{
    if (!m_pDoc) return;
    if (!m_pDoc->m_strSourcePath.IsEmpty()) {
        // A file that can no longer be read leaves an image without pixels.
        m_original.reset(new (std::nothrow) CDibImage);
        if (m_original) LoadImageFile(m_original.get(), m_pDoc->m_strSourcePath, m_pDoc->m_nImageType, 0);
    } else if (const CDibImage* first = m_pDoc->GetOriginalImage()) {
        m_original.reset(new (std::nothrow) CDibImage(*first));
    }
}

void CDlgContrast::InitControls()
{
    // Both buttons keep their template texts.
    SetTexts({});
    SkinEffectButton(m_copy);
    SetProgressWindow();
    LoadOriginal();
    CDibImage* original = GetOriginal();
    if (!m_pSrcImage || !m_view.m_hWnd) return;
    if (!original || ComparisonSizesDiffer(LONG(original->GetWidth()), LONG(original->GetHeight()),
                                           LONG(m_pSrcImage->GetWidth()), LONG(m_pSrcImage->GetHeight())))
        m_view.ResetViewButtons();
    // Without an original the left pane stays empty.
    ShowPictures(original, m_pSrcImage, false);
}

void CDlgContrast::LayoutArea()
{
    CRect client;
    GetClientRect(&client);
    MoveIfMade(m_copy, CRect(CPoint(client.right - kCopyLeft, client.bottom - kCopyRise), CSize(kCopyWidth, kCopyHeight)));
}

BOOL CDlgContrast::CopyOriginal()
{
    CDibImage* original = GetOriginal();
    if (!original) return FALSE;
    // The block is ours until the clipboard takes it; the clipboard is
    // emptied only with a block in hand.
    HANDLE block = original->CopyToHandle();
    if (!block) return FALSE;
    CWnd* pMain = AfxGetMainWnd();
    if (!::OpenClipboard(pMain ? pMain->m_hWnd : m_hWnd)) {
        ::GlobalFree(block);
        return FALSE;
    }
    BOOL taken = FALSE;
    const BOOL emptied = ::EmptyClipboard();
    if (emptied) taken = ::SetClipboardData(CF_DIB, block) != nullptr;
    if (!taken) ::GlobalFree(block);
    ::CloseClipboard();
    if (emptied && !taken) GetAppShell().MessageBox(g_messageText.GetText(kSetFailedKey), MB_OK);
    return taken;
}

BOOL CDlgContrast::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kCopyId && HIWORD(wParam) == BN_CLICKED) {
        CopyOriginal();
        return TRUE;
    }
    return CBeforeAfterPanelDlg::OnCommand(wParam, lParam);
}
