/*
 * Gives the side bar panels a common way to paint: OnPaint prepares a memory context, selects the
 * panel font, lets the derived PaintPanel draw and copies the result to the screen at once. The
 * context is kept between paints and dropped when the size changes. PaintTitleStrip and
 * RunCloseCommand serve panels with a title and a close box, while DrawnButton keeps the pointer
 * state from which such a box picks its frame.
 */
#include "PaintedPanel.h"

#include "SideBarDlg.h"
#include "app/win/LangText.h"
#include "app/AppFolder.h"
#include "document/win/DemoDocShell.h"
#include "document/win/DrawImage.h"
#include "sidebars/InfoPageRules.h"
#include "skin/win/CachedPicture.h"

namespace {

const wchar_t kTitleStrip[] = L"\\data\\images\\InfoSubBarTitle.png";
const wchar_t kCloseBox[] = L"\\data\\images\\PanelCloseBtn.png";
constexpr COLORREF kPlainTitle = 0xEBE9E1;
constexpr int kCloseFrames = 3;

}  // namespace

BEGIN_MESSAGE_MAP(CPaintedPanel, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPaintedPanel::CPaintedPanel() = default;

CPaintedPanel::~CPaintedPanel() = default;

BOOL CPaintedPanel::CreatePanel(const CRect& rect, CWnd* parent, UINT id, DWORD extraStyle)
{
    return Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW | extraStyle, rect, parent, id);
}

CFont& CPaintedPanel::PanelFont()
{
    // Created at first use and kept for the panel's life; its face name comes from the language
    // texts.
    if (!m_font.m_hObject)
        m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, g_messageText.GetText(L"TabPanelH01"));
    return m_font;
}

BOOL CPaintedPanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CPaintedPanel::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // The next OnPaint prepares a context of the new size.
    m_memory.Drop();
}

void CPaintedPanel::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    CDC* dc = m_memory.Prepare(paint, client.Size());
    if (!dc) return;
    CFont* oldFont = dc->SelectObject(&PanelFont());
    dc->SetBkMode(TRANSPARENT);
    PaintPanel(*dc, client);
    // The font has to leave the context after each paint: GDI does not delete a font that is still
    // selected, and m_font is destroyed before m_memory.
    dc->SelectObject(oldFont);
    paint.BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
}

void CPaintedPanel::PaintTitleStrip(CDC& dc, int width, const CString& title, int closeState)
{
    CRect strip(0, 0, width, infopage::kStripHeight);
    CCachedPicture background(g_strAppFolder + kTitleStrip);
    if (background.Get())
        DrawImageStretch(dc.m_hDC, background.Get(), strip);
    else
        dc.FillSolidRect(&strip, kPlainTitle);
    CCachedPicture close(closeState >= 0 ? g_strAppFolder + kCloseBox : CString());
    if (CDibImage* picture = close.Get()) {
        // The frames lie side by side and closeState picks one: in a picture 48 wide each is 16,
        // and state 2 takes 32 to 48.
        const int frame = int(picture->GetWidth()) / kCloseFrames;
        DrawImagePart(dc.m_hDC, picture, frame * closeState, 0, frame * (closeState + 1), int(picture->GetHeight()),
                      PanelCloseRect(width));
    }
    CRect text(5, 0, 122, infopage::kStripHeight);
    dc.SetTextColor(0);
    // DT_NOPREFIX draws an ampersand in the title as it is instead of underlining the next letter.
    dc.DrawText(title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

void CPaintedPanel::RunCloseCommand(UINT command)
{
    // The modal tip must not find the pointer still held by this panel.
    if (GetCapture() == this) ReleaseCapture();
    GetAppShell().ShowPanelCloseTip();
    ForwardCommand(command);
}

// Only a normal button turns to hover, so a pressed one stays pressed while the pointer moves over
// it. Leaving resets either state, which also abandons the press.
bool DrawnButton::Hover(bool over)
{
    if (over && state == kNormal) {
        state = kHover;
        return true;
    }
    if (!over && state != kNormal) {
        state = kNormal;
        return true;
    }
    return false;
}

// A press elsewhere leaves the state alone and asks for no repaint.
bool DrawnButton::Press(bool over)
{
    if (!over) return false;
    state = kPressed;
    return true;
}

// Press, leave, come back and release does not complete, since coming back gives kHover and not
// kPressed. The state ends normal even under the pointer; the next move over it brings hover back.
bool DrawnButton::Release(bool over)
{
    const bool completes = over && state == kPressed;
    state = kNormal;
    return completes;
}
