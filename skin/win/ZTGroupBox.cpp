/*
 * Draws a group box either as a hollow round-cornered frame or, with m_panel set, as a filled
 * frame and body. For the hollow style OnEraseBkgnd snapshots the parent behind the caption, and
 * OnPaint lays that picture over the frame line before writing the text. Both must give
 * LayOutGroupBox the same rectangle and caption size, or the picture lands in the wrong place. The
 * setters store a value, redraw and return the box, so calls can be chained.
 */
#include "ZTGroupBox.h"

#include "ParentSnapshot.h"

#include "skin/GroupBoxLayout.h"

IMPLEMENT_DYNAMIC(CZTGroupBox, CButton)

BEGIN_MESSAGE_MAP(CZTGroupBox, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;

CRect InnerRect(const CRect& client)
{
    CRect inner = client;
    // Keeps the drawing one pixel inside the client edge: 0,0,200,100 becomes 1,1,199,99.
    inner.DeflateRect(1, 1);
    return inner;
}

}  // namespace

CZTGroupBox::CZTGroupBox()
    : m_border(::GetSysColor(COLOR_BTNSHADOW)),
      m_captionFill(::GetSysColor(COLOR_BTNFACE)),
      m_bodyFill(::GetSysColor(COLOR_BTNFACE)),
      m_text(::GetSysColor(COLOR_WINDOWTEXT))
{
}

CZTGroupBox::~CZTGroupBox() = default;

BOOL CZTGroupBox::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= BS_ICON;
    return CButton::PreCreateWindow(cs);
}

void CZTGroupBox::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // A control attached from a template does not pass through PreCreateWindow, so the style is
    // added here too.
    ModifyStyle(0, BS_ICON);
    // A group box of a template starts with the dialog's font; one without
    // a font takes the system's.
    HGDIOBJ font = (HGDIOBJ)SendMessage(WM_GETFONT);
    if (!font) font = ::GetStockObject(SYSTEM_FONT);
    ::GetObjectW(font, sizeof(m_logFont), &m_logFont);
    MakeFont();
}

void CZTGroupBox::MakeFont()
{
    // The old font must go before the object can take a new handle.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_logFont);
}

void CZTGroupBox::TakeCaption()
{
    // The window text is read only while no caption is held.
    if (!m_caption.IsEmpty()) return;
    CString text;
    GetWindowText(text);
    m_caption = GroupCaption(text);
}

CSize CZTGroupBox::CaptionSize(CDC& dc)
{
    TakeCaption();
    if (m_caption.IsEmpty()) return CSize(0, 0);
    // Measured in the font OnPaint draws with, so that the layout fits the text.
    CDCSelect font(dc, m_font);
    return dc.GetTextExtent(m_caption, m_caption.GetLength());
}

BOOL CZTGroupBox::OnEraseBkgnd(CDC* pDC)
{
    // The panel style fills its own area and needs no snapshot.
    if (m_panel) return TRUE;
    CRect client;
    GetClientRect(&client);
    const GroupBoxLayout layout = LayOutGroupBox(InnerRect(client), CaptionSize(*pDC), false);
    if (!layout.caption.IsRectEmpty()) SnapshotParent(*this, layout.caption, m_snapshot);
    return TRUE;
}

void CZTGroupBox::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // This call also fills m_caption, which the emptiness test further down relies on.
    const CSize captionSize = CaptionSize(dc);
    const GroupBoxLayout layout = LayOutGroupBox(InnerRect(client), captionSize, m_panel != 0);

    CPen pen;
    pen.CreatePen(PS_SOLID, 1, m_border);
    // Declared after the pen, so it is destroyed first and the pen is out of the DC before being
    // deleted. The brushes follow the same order.
    CDCSelect penIn(dc, pen);
    if (m_panel) {
        CBrush band, body;
        band.CreateSolidBrush(m_captionFill);
        body.CreateSolidBrush(m_bodyFill);
        {
            CDCSelect brushIn(dc, band);
            dc.RoundRect(layout.frame.left, layout.frame.top, layout.frame.right, layout.frame.bottom, kGroupBoxCorner,
                         kGroupBoxCorner);
        }
        CDCSelect brushIn(dc, body);
        dc.Rectangle(&layout.body);
    } else {
        CDCSelect hollow(dc, ::GetStockObject(NULL_BRUSH));
        dc.RoundRect(layout.frame.left, layout.frame.top, layout.frame.right, layout.frame.bottom, kGroupBoxCorner,
                     kGroupBoxCorner);
        // The line behind the caption is covered with what the parent drew there.
        if (!layout.caption.IsRectEmpty()) DrawBitmapAt(dc, m_snapshot, layout.caption.left, layout.caption.top);
    }
    if (m_caption.IsEmpty()) return;
    CDCSelect font(dc, m_font);
    dc.SetTextColor(m_text);
    dc.SetBkMode(TRANSPARENT);
    CRect caption = layout.caption;
    dc.DrawText(m_caption, &caption, kCaptionFormat);
}

CZTGroupBox& CZTGroupBox::Redraw()
{
    // Colours and panel style set before the window exists are simply kept for the first paint.
    if (!::IsWindow(m_hWnd)) return *this;
    // RDW_ERASE is needed because the snapshot is taken on erase, for instance after a switch from
    // panel to hollow style.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RepaintParentUnder(*this);
    return *this;
}

CZTGroupBox& CZTGroupBox::SetBorderColor(COLORREF colour)
{
    m_border = colour;
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetTextColor(COLORREF colour)
{
    m_text = colour;
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetFillColors(COLORREF caption, COLORREF body)
{
    m_captionFill = caption;
    m_bodyFill = body;
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetFillColor(COLORREF colour) { return SetFillColors(colour, colour); }

CZTGroupBox& CZTGroupBox::SetPanelStyle(int panel)
{
    m_panel = panel;
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetText(LPCTSTR text)
{
    if (!::IsWindow(m_hWnd)) return *this;
    m_caption = GroupCaption(text);
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetFontBold(BOOL bold)
{
    m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    MakeFont();
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetFontName(const CString& face, BYTE charSet)
{
    m_logFont.lfCharSet = charSet;
    // Copies at most 31 characters and the terminator; a longer name is cut.
    lstrcpynW(m_logFont.lfFaceName, face, LF_FACESIZE);
    MakeFont();
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetFontUnderline(BOOL on)
{
    // The comparison comes before the cast: a BOOL of 256 cast straight to BYTE would become 0.
    m_logFont.lfUnderline = BYTE(on != FALSE);
    MakeFont();
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetFontItalic(BOOL on)
{
    m_logFont.lfItalic = BYTE(on != FALSE);
    MakeFont();
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetFontSize(int points)
{
    CFont sized;
    // CreatePointFont takes tenths of a point, so 9 points is passed as 90. The temporary font
    // only serves to work out height and width; weight, italic and underline stay as set, and a
    // failure keeps the old size.
    if (sized.CreatePointFont(points * 10, m_logFont.lfFaceName)) {
        LOGFONT made = {};
        sized.GetLogFont(&made);
        m_logFont.lfHeight = made.lfHeight;
        m_logFont.lfWidth = made.lfWidth;
        MakeFont();
    }
    return Redraw();
}

CZTGroupBox& CZTGroupBox::SetLogFont(LOGFONT logFont)
{
    // Replaces the whole description, including any bold, italic, underline or size set earlier.
    m_logFont = logFont;
    MakeFont();
    return Redraw();
}
