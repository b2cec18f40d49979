/*
 * Shows a sample text in a given face in a small pop-up. ShowFont builds the font, measures the
 * text with it and sizes the window to fit; OnPaint then draws with the same font. m_face records
 * what is shown and is emptied on hiding, so the same face can be shown again later.
 */
#include "FontPreviewWnd.h"

#include "app/win/LangText.h"

BEGIN_MESSAGE_MAP(CFontPreviewWnd, CHoverPopup)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kPreviewHeight = 26;
constexpr int kMargin = 8;

CString PreviewText() { return g_messageText.GetText(L"FontPreview"); }

}  // namespace

BOOL CFontPreviewWnd::Create(CWnd* pOwner) { return CreateHidden(pOwner, WS_POPUP | WS_CHILD | WS_BORDER); }

void CFontPreviewWnd::ShowFont(int x, int y, const CString& face)
{
    // Callers poll on a timer, so a repeated face returns early; the window also stays where it is
    // until the face changes.
    if (!Exists() || face == m_face) return;
    m_face = face;
    LOGFONTW lf = {};
    lf.lfHeight = kPreviewHeight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);

    const CString text = PreviewText();
    SIZE size = {};
    CClientDC dc(this);
    {
        CDCSelect keep(dc, m_font);
        ::GetTextExtentPoint32W(dc.m_hDC, text, text.GetLength(), &size);
    }
    // A text of 120 by 26 pixels asks for a window of 128 by 34.
    PlaceAndShow(x, y, size.cx + kMargin, size.cy + kMargin);
}

BOOL CFontPreviewWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    CBrush white(0xFFFFFF);
    CDCSelect keep(*pDC, white);
    pDC->PatBlt(clip.left, clip.top, clip.Width(), clip.Height(), PATCOPY);
    return TRUE;
}

void CFontPreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The class's one DC outlives the font: the font is put back out at once.
    const HGDIOBJ old = m_font.m_hObject ? ::SelectObject(dc.m_hDC, m_font.m_hObject) : nullptr;
    dc.DrawText(PreviewText(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old) ::SelectObject(dc.m_hDC, old);
}
