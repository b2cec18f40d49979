/*
 * Holds the calendar's settings and a borrowed picture, and turns mouse input into moves of the
 * boxes in m_layout. Setters store a value and ask for a repaint. A change of month only marks the
 * layout as stale, and EnsureLaidOut rebuilds it on demand. The layout learns the client size
 * before it fits or zooms, and the mouse capture is held from press to release.
 */
#include "CalendarWnd.h"

#include "CalendarControls.h"
#include "DateNotesFile.h"
#include "app/AppFolder.h"
#include "imagelib/DibImage.h"

#include <algorithm>

namespace {

const wchar_t kCheckerPicture[] = L"\\data\\images\\TRAN_BG.bmp";
// Indexed by font setting: the constructor pairs colour i with m_fonts[i].
const COLORREF kFontColors[kCalendarFonts] = {RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 0, 0),
                                              RGB(255, 0, 0)};

// Null means that the pointer shape is left alone; both callers skip SetCursor then.
HCURSOR CursorOf(CalendarCursor cursor)
{
    switch (cursor) {
    case CalendarCursor::SizeAll: return ::LoadCursorW(nullptr, IDC_SIZEALL);
    case CalendarCursor::SizeNWSE: return ::LoadCursorW(nullptr, IDC_SIZENWSE);
    case CalendarCursor::SizeNESW: return ::LoadCursorW(nullptr, IDC_SIZENESW);
    default: return nullptr;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CCalendarWnd, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CCalendarWnd::CCalendarWnd()
{
    // Outside the tables' years the calendar starts from the nearest end.
    const DateFields today = ClampEditorDate(Today());
    m_year = today.year;
    m_month = today.month;
    m_day = today.day;
    for (int i = 0; i < kCalendarFonts; ++i)
        m_fonts[i] = {L"宋体", kFontColors[i], 255};
    m_checker = std::make_unique<CDibImage>();
    // A picture that fails to load leaves m_checker null, not an empty image.
    if (!m_checker->Load(g_strAppFolder + kCheckerPicture))
        m_checker.reset();
    LoadSpecialDates();
}

CCalendarWnd::~CCalendarWnd() = default;

void CCalendarWnd::Repaint()
{
    // Setters may run before the window exists, as LoadSpecialDates does from the constructor.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CCalendarWnd::SyncClientSize()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    m_layout.SetClientSize(client.Width(), client.Height());
}

void CCalendarWnd::SetImage(CDibImage* image)
{
    // The picture is not owned: it must outlive its use here or be replaced by another call. An
    // invalid one counts as none and gives the layout a size of 0 by 0. The scaled copy of the
    // former picture is dropped with it.
    m_image = image && image->IsValid() ? image : nullptr;
    m_layout.SetImageSize(m_image ? int(m_image->GetWidth()) : 0, m_image ? int(m_image->GetHeight()) : 0);
    DropFitted();
    Repaint();
}

void CCalendarWnd::FitToWindow()
{
    SyncClientSize();
    m_layout.FitToWindow();
    Repaint();
}

void CCalendarWnd::SetZoom(float zoom)
{
    SyncClientSize();
    m_layout.SetZoom(zoom);
    Repaint();
}

CRect CCalendarWnd::GetVisibleRect() const
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    const CRect& image = m_layout.ImageRect();
    // A negative left or top is the distance scrolled. With the image at left -120 and a client
    // 400 wide, the visible part is 120 to 520; an image with a margin (left 0 or more) causes no
    // shift.
    client.OffsetRect(image.left < 0 ? -image.left : 0, image.top < 0 ? -image.top : 0);
    return client;
}

CRect CCalendarWnd::GetImageRect() const
{
    CRect image = m_layout.ImageRect();
    // Shifted as in GetVisibleRect, so that both rectangles share an origin: left -120 becomes 0,
    // while a margin of 30 stays 30.
    image.OffsetRect(image.left < 0 ? -image.left : 0, image.top < 0 ? -image.top : 0);
    return image;
}

CRect CCalendarWnd::GetImageExtent() const
{
    const CRect& image = m_layout.ImageRect();
    return CRect(0, 0, image.Width(), image.Height());
}

void CCalendarWnd::SetScrollPos(int bar, int pos, BOOL redraw)
{
    m_layout.SetScrollPos(bar, pos);
    if (redraw)
        Repaint();
}

void CCalendarWnd::SetDate(WORD year, WORD month, WORD day)
{
    m_year = year;
    m_month = month;
    m_day = day;
    // The layout was made for the former month; EnsureLaidOut makes the new one and the matching
    // title.
    m_layout.Invalidate();
    Repaint();
}

void CCalendarWnd::SetLanguage(int language)
{
    m_language = language;
    // The language is held here, in the day cells' options and in the layout, and the three must
    // change together.
    m_show.language = language;
    m_layout.SetLanguage(language);
    Repaint();
}

// The comparison yields a bool, the type of the field, which Set needs to deduce a single T.
void CCalendarWnd::SetShowLunar(BOOL on) { Set(&m_show.showLunar, on != FALSE); }
void CCalendarWnd::SetShowSolarTerms(BOOL on) { Set(&m_show.showSolarTerms, on != FALSE); }
void CCalendarWnd::SetShowFestivals(BOOL on) { Set(&m_show.showFestivals, on != FALSE); }

const CalendarFontSetting& CCalendarWnd::Font(int setting) const
{
    return m_fonts[setting >= 0 && setting < kCalendarFonts ? setting : 0];
}

void CCalendarWnd::SetFontName(int setting, const CString& face)
{
    if (setting >= 0 && setting < kCalendarFonts)
        Set(&m_fonts[setting].face, face);
}

void CCalendarWnd::SetFontColor(int setting, COLORREF color)
{
    if (setting >= 0 && setting < kCalendarFonts)
        Set(&m_fonts[setting].color, color);
}

void CCalendarWnd::SetFontAlpha(int setting, int alpha)
{
    if (setting >= 0 && setting < kCalendarFonts)
        Set(&m_fonts[setting].alpha, alpha);
}

void CCalendarWnd::LoadSpecialDates()
{
    // Nothing is cleared first: a date deleted from the file stays in the map until
    // ClearSpecialDates runs.
    AddSpecialDates(&m_special, LoadDateNotesFile(DateNotesPath()));
    Repaint();
}

void CCalendarWnd::AddSpecialDate(DWORD key, const CString& text)
{
    m_special[key] = text;
    Repaint();
}

void CCalendarWnd::ClearSpecialDates()
{
    m_special.clear();
    Repaint();
}

void CCalendarWnd::EnsureLaidOut()
{
    if (!m_image)
        return;
    // A zoom of 0 or less means none is set yet. Fitting comes before laying out, so that the
    // boxes are laid out at the zoom in use.
    if (m_layout.GetZoom() <= 0)
        FitToWindow();
    if (!m_layout.IsLaidOut()) {
        m_layout.LayOut(m_year, m_month);
        m_title = MakeCalendarTitle(m_year, m_month);
    }
}

// ---- the mouse

void CCalendarWnd::OnLButtonDown(UINT, CPoint point)
{
    // A press right after a change of month drags the boxes as laid out for
    // it, so that the layout the next paint would run cannot undo the drag.
    EnsureLaidOut();
    const CalendarCursor cursor = m_layout.Press(point);
    if (HCURSOR shape = CursorOf(cursor))
        ::SetCursor(shape);
    // Keeps the moves and the release coming here when the pointer leaves the window.
    SetCapture();
}

void CCalendarWnd::OnLButtonUp(UINT, CPoint)
{
    m_layout.Release();
    // ReleaseCapture sends WM_CAPTURECHANGED, whose handler calls Release again, so Release has to
    // bear a second call. The test avoids taking the capture from another window.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CCalendarWnd::OnCaptureChanged(CWnd*)
{
    // A drag without the capture would follow the pointer with no button down.
    m_layout.Release();
}

void CCalendarWnd::OnMouseMove(UINT, CPoint point)
{
    const bool dragging = m_layout.Dragging();
    if (HCURSOR shape = CursorOf(m_layout.Move(point)))
        ::SetCursor(shape);
    // Without a drag only the pointer shape can change, so no repaint is needed.
    if (dragging)
        Repaint();
}

void CCalendarWnd::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // Every size needs its own memory bitmap, laid out or not.
    m_memory.Drop();
    m_layout.ClientResized(cx, cy);
}
