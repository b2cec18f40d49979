#include "EffectPanelDlg.h"

#include "MainWindowKeys.h"
#include "PanelMessages.h"
#include "app/win/LangText.h"
#include "document/ContentMap.h"
#include "document/ImageCopy.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocShell.h"
#include "document/win/TextLayer.h"
#include "framework/win/AfxWin.h"
#include "imagelib/DibImage.h"
#include "panels/SelectedPart.h"
#include "res/resource.h"
#include "skin/win/PaintedShow.h"

#include <gdiplus.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

namespace {

uint64_t NextSourceSerial()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

const COLORREF kPanelBackground = RGB(0xCA, 0xCA, 0xCA);
const COLORREF kStripBackground = RGB(0xBB, 0xBB, 0xBB);
const wchar_t kCaptionFace[] = L"黑体";
const float kCaptionSize = 19.0f;
// The caption's line: its top this far above the client's bottom, right
// aligned a few pixels short of the right edge.
const int kCaptionRise = 59;
const int kCaptionRightGap = 3;
// A reduced preview fits this box.
const float kReduceWidth = 800.0f;
const float kReduceHeight = 600.0f;
// The message shown when OK has nothing sound to commit.
const wchar_t kCommitFailedKey[] = L"EffectPanel1";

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
    : CDialog(nIDTemplate, pView), m_nDialogId(nIDTemplate)
{
    m_pDoc = pDoc;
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
    if (!layer) return;
    if (layer->GetType() == kTextLayer) {
        m_pTextLayer = static_cast<CTextLayer*>(layer);
        m_pTextObject = m_pTextLayer->GetTextObject();
        return;
    }
    if (layer->GetType() != kImageLayer) return;
    CImageLayer* imageLayer = static_cast<CImageLayer*>(layer);
    CDibImage* image = imageLayer->GetImage();
    // Without pixels the panel simply has no images: there is no window yet
    // to cancel, and OK commits nothing.
    if (!image || !image->IsValid()) return;
    // A palette picture is read as true colour, so that the preview and OK
    // both make the colours a photo would get, not the palette's nearest.
    std::unique_ptr<CDibImage> trueColour;
    CDibImage* whole = TrueColourSource(image, trueColour);
    if (!whole) return;
    m_pLayer = imageLayer;
    m_pLayerImage = image;
    const float width = float(image->GetWidth());
    const float height = float(image->GetHeight());
    if (previewSelection && whole->SelectionIsValid()) {
        m_pSrcImage = SelectedPart(*whole);
    } else if (reduceLarge && (width > kReduceWidth || height > kReduceHeight)) {
        const float scale = std::min(kReduceWidth / width, kReduceHeight / height);
        std::unique_ptr<CDibImage> reduced(CopyOf(*whole));
        if (reduced && reduced->Resample(LONG(width * scale), LONG(height * scale), 0)) m_pSrcImage = reduced.release();
    }
    m_bPartSource = m_pSrcImage != nullptr;
    if (!m_pSrcImage) m_pSrcImage = trueColour ? trueColour.release() : image;
    m_nSourceSerial = NextSourceSerial();
    m_pWorkImage = CopyOf(*m_pSrcImage);
}

BOOL CEffectPanelDlg::Create(UINT nIDTemplate, CWnd* pParent)
{
    m_nDialogId = nIDTemplate;
    return CDialog::Create(MAKEINTRESOURCEW(LOWORD(nIDTemplate)), pParent);
}

void CEffectPanelDlg::SetControlAreaPadding(int top, int bottom)
{
    m_metrics.padTop = top;
    m_metrics.padBottom = bottom == 0 ? top : bottom;
}

void CEffectPanelDlg::SetControlAreaSize(int width, int height)
{
    m_metrics.areaWidth = width;
    m_metrics.areaHeight = height;
}

void CEffectPanelDlg::SetCompactAreaSize(int width, int height)
{
    m_metrics.compactWidth = width;
    m_metrics.compactHeight = height;
}

int CEffectPanelDlg::CalcControlArea()
{
    if (!m_hWnd) return 0;
    CRect client;
    GetClientRect(&client);
    const StripLayout layout = CalcStrip(m_metrics, client);
    m_rcControlArea = layout.area;
    m_nStripHeight = layout.stripHeight;
    m_bCompact = layout.compact ? TRUE : FALSE;
    return m_rcControlArea.top;
}

void CEffectPanelDlg::InitPanel(const RECT* place)
{
    CalcControlArea();
    InitControls();
    Layout();
    if (place && m_hWnd) {
        // Laid out at its place while hidden, then shown painted whole
        // (strip, controls, the picture as it is) in one copy, before the
        // first render, which may take a while: painted on the screen one
        // window after another, it could be seen half done.
        ::SetWindowPos(m_hWnd, HWND_TOP, place->left, place->top, place->right - place->left,
                       place->bottom - place->top, SWP_NOACTIVATE);
        ShowPainted(*this);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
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
    // A double click in the panel also switches to full screen, but in an
    // edit it only selects the text.
    CWnd* pMain = AfxGetMainWnd();
    if (pMsg->message == WM_LBUTTONDBLCLK && pMain && !IsEditBox(pMsg->hwnd))
        pMain->OnCmdMsg(ID_VIEW_FULLSCREEN, CN_COMMAND, nullptr, nullptr);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CEffectPanelDlg::TakeWholeImage()
{
    std::unique_ptr<CDibImage> trueColour;
    CDibImage* source = TrueColourSource(m_pLayerImage, trueColour);
    CDibImage* whole = source ? CopyOf(*source) : nullptr;
    if (!whole) return FALSE;
    CDibImage* oldSource = m_pSrcImage;
    CDibImage* oldWork = m_pWorkImage;
    m_pSrcImage = trueColour ? trueColour.release() : m_pLayerImage;
    m_bPartSource = false;
    m_nSourceSerial = NextSourceSerial();
    m_pWorkImage = whole;
    // Nothing may show the old working image once it is gone.
    OnWorkImageChanged();
    if (oldSource != m_pLayerImage) delete oldSource;
    delete oldWork;
    return TRUE;
}

BOOL CEffectPanelDlg::Commit()
{
    if (m_pTextLayer) {
        if (m_pResultText && !m_pTextLayer->SetTextObject(m_strCaption, m_pResultText)) return FALSE;
        return TRUE;
    }
    if (!m_pLayer) return TRUE;  // no pictures: nothing to commit, nothing lost
    if (!HasChanges()) return TRUE;
    if (!m_pWorkImage) return FALSE;
    if (m_bPartSource) {
        // The preview ran on a part or a reduced copy: the whole image now.
        if (!TakeWholeImage()) return FALSE;
        Render();
    }
    if (!m_bRenderOk) return FALSE;
    ContentMap moved;
    const bool movedContent = ContentMoved(&moved);
    // The layer takes the working image over: nothing shows it any more.
    CDibImage* result = m_pWorkImage;
    m_pWorkImage = nullptr;
    OnWorkImageChanged();
    if (!m_pLayer->AdoptImage(m_strCaption, result, movedContent ? &moved : nullptr)) {
        // The layer deleted it; a fresh working copy keeps the panel usable.
        m_pWorkImage = CopyOf(*m_pSrcImage);
        OnWorkImageChanged();
        if (m_pWorkImage) Render();
        return FALSE;
    }
    // The layer's picture was replaced: the panel holds none of it.
    if (m_pSrcImage != m_pLayerImage) delete m_pSrcImage;
    m_pSrcImage = m_pLayerImage = nullptr;
    m_pLayer = nullptr;
    return TRUE;
}

void CEffectPanelDlg::ReportCommitFailure()
{
    GetAppShell().MessageBox(g_messageText.GetText(kCommitFailedKey), MB_OK | MB_ICONWARNING);
}

void CEffectPanelDlg::OnOK()
{
    // A second OK (Enter held) before the view removes the panel does nothing.
    if (m_bAccepted) return;
    if (!Commit()) {
        ReportCommitFailure();
        return;
    }
    m_bAccepted = TRUE;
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
    CalcControlArea();
    Layout();
}

BOOL CEffectPanelDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CEffectPanelDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int stripTop = std::max(client.top, client.bottom - m_nStripHeight);
    dc.FillSolidRect(CRect(client.left, stripTop, client.right, client.bottom), kStripBackground);
    dc.FillSolidRect(CRect(client.left, client.top, client.right, stripTop), kPanelBackground);
    if (!m_strCaption.IsEmpty()) DrawCaption(dc, client);
}

void CEffectPanelDlg::DrawCaption(CDC& dc, const CRect& client)
{
    using namespace Gdiplus;
    Graphics graphics(dc.GetSafeHdc());
    graphics.SetSmoothingMode(SmoothingModeHighQuality);
    graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    FontFamily face(kCaptionFace);
    const FontFamily* family = face.IsAvailable() ? &face : FontFamily::GenericSansSerif();
    Font font(family, kCaptionSize, FontStyleRegular, UnitPixel);
    StringFormat format;
    format.SetAlignment(StringAlignmentFar);
    SolidBrush brush(Color(255, 255, 255, 255));
    const RectF layout(REAL(client.left), REAL(client.bottom - kCaptionRise), REAL(client.Width() - kCaptionRightGap),
                       kCaptionSize);
    graphics.DrawString(m_strCaption, m_strCaption.GetLength(), &font, layout, &format, &brush);
    graphics.Flush(FlushIntentionSync);
}

void CEffectPanelDlg::TellPreviewChanged()
{
    if (m_pDoc) m_pDoc->NotifyFrame(kChangeVisibleArea);
}

void CEffectPanelDlg::SetRenderResult(BOOL ok)
{
    m_bRenderOk = ok;
    TellPreviewChanged();
}
