#include "ZTDialog.h"

#include "SkinPainter.h"
#include "SkinPicture.h"
#include "ZTFrameLooks.h"

namespace {

// The background picture's fixed cut lines: x = 5 and 404, y = 5 and 224.
constexpr int kCutLeft = 5, kCutTop = 5, kCutRight = 404, kCutBottom = 224;

// The system's caption buttons go with this bit; the skin draws its own.
constexpr DWORD kDroppedStyle = WS_SYSMENU;

CornerMargins BackgroundMargins(const CDibImage& picture)
{
    // A picture narrower or lower than the cut lines has no right or bottom
    // part: the cut never asks for less than nothing.
    CornerMargins m;
    m.left = kCutLeft;
    m.top = kCutTop;
    m.right = picture.IsValid() ? int(picture.GetWidth()) - kCutRight : 0;
    m.bottom = picture.IsValid() ? int(picture.GetHeight()) - kCutBottom : 0;
    return m;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZTDialog, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_ACTIVATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETTEXT, OnCaptionChange)
    ON_MESSAGE(WM_SETICON, OnCaptionChange)
END_MESSAGE_MAP()

CZTDialog::CZTDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd),
      m_caption(*this, kDialogLook,
                [this] {
                    CString text;
                    GetWindowText(text);
                    return text;
                }),
      m_background(LoadSkinPicture(L"ZTDlgBG.png"))
{
    m_caption.SetButtonsShown(true, false, false);
    m_caption.SetCloseAction([this] { OnCancel(); });
    // The dialog's own small icon, asked at every paint; the program's
    // dialogs have none, which leaves no icon slot.
    m_caption.SetIconSource([this] { return (HICON)SendMessage(WM_GETICON, ICON_SMALL); });
}

CZTDialog::~CZTDialog() = default;

BOOL CZTDialog::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~kDroppedStyle;
    return CDialog::PreCreateWindow(cs);
}

BOOL CZTDialog::OnInitDialog()
{
    m_pictures.Adopt(*this);
    return CDialog::OnInitDialog();
}

void CZTDialog::OnDestroy()
{
    m_pictures.Release();
    CDialog::OnDestroy();
}

int CZTDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int result = int(Default());
    if (result == -1) return -1;
    const DWORD style = GetStyle();
    m_caption.SetButtonsShown((style & WS_SYSMENU) != 0, (style & WS_MAXIMIZEBOX) != 0,
                              (style & WS_MINIMIZEBOX) != 0);
    ModifyStyle(kDroppedStyle, 0);
    return 0;
}

BOOL CZTDialog::PreTranslateMessage(MSG* pMsg)
{
    // A posted system command for the dialog or one of its controls: only
    // minimise, restore and close are the dialog's; close cancels, so a
    // modal dialog never stays hidden with its owner disabled.
    if (pMsg->message == WM_SYSCOMMAND && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        switch (pMsg->wParam & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); return TRUE;
        case SC_RESTORE: ShowWindow(SW_RESTORE); return TRUE;
        case SC_CLOSE: OnCancel(); return TRUE;
        default: break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CZTDialog::OnNcPaint() { m_caption.Paint(); }

BOOL CZTDialog::OnNcActivate(BOOL bActive)
{
    m_caption.SetActive(bActive != FALSE);
    m_caption.Paint();
    return TRUE;
}

void CZTDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    OnNcActivate(nState != WA_INACTIVE);
    CDialog::OnActivate(nState, pWndOther, bMinimized);
}

void CZTDialog::OnNcMouseMove(UINT, CPoint point) { m_caption.MouseMove(point); }

void CZTDialog::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (m_caption.ButtonDown(point) == CaptionAction::PassOn) CDialog::OnNcLButtonDown(nHitTest, point);
}

void CZTDialog::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    // Close runs OnCancel, which may end the dialog: nothing after it.
    if (m_caption.ButtonUp(point) == CaptionAction::PassOn) CDialog::OnNcLButtonUp(nHitTest, point);
}

void CZTDialog::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (!m_caption.IsOnTarget(point)) CDialog::OnNcLButtonDblClk(nHitTest, point);
}

LRESULT CZTDialog::OnCaptionChange(WPARAM, LPARAM)
{
    // The system draws its own caption when the text or icon changes.
    const LRESULT result = Default();
    m_caption.Paint();
    return result;
}

void CZTDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    m_caption.DropBuffer();
    m_bBackgroundReady = false;
    m_caption.Paint();
    // The background is drawn on erase: the new size is erased.
    Invalidate(TRUE);
}

bool CZTDialog::ComposeBackground(CDC& target, const CRect& client)
{
    if (m_bBackgroundReady) return true;
    m_backgroundBitmap.DeleteObject();
    m_backgroundDC.DeleteDC();
    if (!m_backgroundDC.CreateCompatibleDC(&target) ||
        !m_backgroundBitmap.CreateCompatibleBitmap(&target, client.Width(), client.Height()))
        return false;
    m_backgroundDC.SelectObject(&m_backgroundBitmap);
    const CRect local(0, 0, client.Width(), client.Height());
    DrawCornerCut(m_backgroundDC.m_hDC, m_background.get(), 1, 0, BackgroundMargins(*m_background), local);
    m_bBackgroundReady = true;
    return true;
}

BOOL CZTDialog::OnEraseBkgnd(CDC* pDC)
{
    if (!m_bSkinBackground) return CDialog::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty() || !ComposeBackground(*pDC, client)) return TRUE;
    pDC->BitBlt(client.left, client.top, client.Width(), client.Height(), &m_backgroundDC, 0, 0, SRCCOPY);
    return TRUE;
}
