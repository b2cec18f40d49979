#include "EffectPanelDlg.h"

#include "MainWindowKeys.h"
#include "PanelMessages.h"
#include "document/win/DemoDocCommandIds.h"
#include "framework/win/AfxWin.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDoc.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

const COLORREF kPanelBackground = RGB(0xCA, 0xCA, 0xCA);
// A reduced preview fits this box.
const float kReduceWidth = 800.0f;
const float kReduceHeight = 600.0f;

// A full copy (pixels, selection, alpha), or null without memory.
CDibImage* CopyOf(const CDibImage& image)
{
    std::unique_ptr<CDibImage> copy(new (std::nothrow) CDibImage(image));
    return copy && copy->IsValid() ? copy.release() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CEffectPanelDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CEffectPanelDlg::CEffectPanelDlg(UINT nIDTemplate, CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CDialog(nIDTemplate, pView), m_pDoc(pDoc), m_nDialogId(nIDTemplate)
{
    Attach(reduceLarge, previewSelection);
}

CEffectPanelDlg::~CEffectPanelDlg()
{
    ReleaseImages();
    if (m_hWnd) DestroyWindow();
}

void CEffectPanelDlg::ReleaseImages()
{
    if (m_pSrcImage != m_pLayerImage) delete m_pSrcImage;
    delete m_pWorkImage;
    m_pSrcImage = m_pWorkImage = nullptr;
}

void CEffectPanelDlg::Attach(int reduceLarge, int previewSelection)
{
    if (!m_pDoc) return;
    CLayer* layer = m_pDoc->GetActiveLayer();
    if (!layer || layer->GetType() != kImageLayer) return;
    m_pLayer = static_cast<CImageLayer*>(layer);
    m_pLayerImage = m_pLayer->GetImage();
    if (!m_pLayerImage || !m_pLayerImage->IsValid()) {
        m_pLayerImage = nullptr;
        return;
    }
    const float width = float(m_pLayerImage->GetWidth());
    const float height = float(m_pLayerImage->GetHeight());
    if (previewSelection && m_pLayerImage->SelectionIsValid()) {
        std::unique_ptr<CDibImage> part(new (std::nothrow) CDibImage);
        if (part && m_pLayer->CopySelection(part.get())) m_pSrcImage = part.release();
    } else if (reduceLarge && (width > kReduceWidth || height > kReduceHeight)) {
        const float scale = std::min(kReduceWidth / width, kReduceHeight / height);
        std::unique_ptr<CDibImage> reduced(CopyOf(*m_pLayerImage));
        if (reduced && reduced->Resample(LONG(width * scale), LONG(height * scale), 0)) m_pSrcImage = reduced.release();
    }
    if (!m_pSrcImage) m_pSrcImage = m_pLayerImage;
    m_pWorkImage = CopyOf(*m_pSrcImage);
}

BOOL CEffectPanelDlg::Create(UINT nIDTemplate, CWnd* pParent)
{
    m_nDialogId = nIDTemplate;
    return CDialog::Create(MAKEINTRESOURCEW(LOWORD(nIDTemplate)), pParent);
}

void CEffectPanelDlg::InitPanel()
{
    InitControls();
    Layout();
    Render();
    m_bInitialized = TRUE;
}

CRect CEffectPanelDlg::Place(const RECT& r)
{
    CRect client;
    if (!m_hWnd) return client;
    ::SetWindowPos(m_hWnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
    GetClientRect(&client);
    return client;
}

BOOL CEffectPanelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hAccel = LoadMainWindowKeys();
    return TRUE;
}

BOOL CEffectPanelDlg::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateMainWindowKey(m_hAccel, pMsg)) return TRUE;
    // A double click anywhere in the panel also switches to full screen.
    CWnd* pMain = AfxGetMainWnd();
    if (pMsg->message == WM_LBUTTONDBLCLK && pMain) pMain->OnCmdMsg(ID_VIEW_FULLSCREEN, CN_COMMAND, nullptr, nullptr);
    return CDialog::PreTranslateMessage(pMsg);
}

void CEffectPanelDlg::OnOK()
{
    if (m_pLayer && m_pLayerImage) {
        if (m_pSrcImage != m_pLayerImage) {
            // The preview ran on a part or a reduced copy: the whole image now.
            ReleaseImages();
            m_pSrcImage = m_pLayerImage;
            m_pWorkImage = CopyOf(*m_pLayerImage);
            if (m_pWorkImage) Render();
        }
        if (m_pWorkImage) m_pLayer->SetImage(m_strCaption, m_pWorkImage);
        // The layer has its own copy now; its old image may be gone.
        ReleaseImages();
        m_pLayerImage = nullptr;
    }
    if (m_pDoc) {
        m_pDoc->m_nPanelId = 0;
        m_pDoc->UpdateAllViews(nullptr, 0);
        m_pDoc->NotifyFrame(kChangeImage);
    }
    if (HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr) ::PostMessageW(parent, WM_PANEL_ENDED, WPARAM(m_hWnd), 0);
    CDialog::OnOK();
}

void CEffectPanelDlg::OnCancel()
{
    if (HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr)
        ::PostMessageW(parent, WM_PANEL_CANCELLED, WPARAM(m_hWnd), LPARAM(m_hWnd));
    CDialog::OnCancel();
}

void CEffectPanelDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    Layout();
}

BOOL CEffectPanelDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CEffectPanelDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kPanelBackground);
}
