// CCalendarWnd: the calendar maker's preview, a child control of the
// calendar panel that shows the photo fitted into it with the title box and
// the month grid over it, lets the mouse move and resize both, and draws
// the same calendar into the photo at full resolution (Render). It shows
// the caller's picture without copying it. The geometry is CCalendarLayout,
// the texts CalendarTexts; this class holds the settings and paints.
#pragma once

#include "calendar/CalendarLayout.h"
#include "calendar/CalendarTexts.h"
#include "skin/win/ClientMemory.h"

#include "framework/win/AfxCtrl.h"

#include <map>
#include <memory>

class CDibImage;
namespace Gdiplus {
class Bitmap;
class Graphics;
}  // namespace Gdiplus

// A box's fill and border.
struct CalendarDecoration {
    BOOL fill = TRUE;
    COLORREF fillColor = RGB(254, 222, 175);
    int fillAlpha = 100;
    BOOL border = TRUE;
    COLORREF borderColor = RGB(255, 150, 0);
    int borderAlpha = 255;
    int borderWidth = 1;
};

struct CalendarFontSetting {
    CString face;
    COLORREF color;
    int alpha;
};

class CCalendarWnd : public CButton {
public:
    CCalendarWnd();
    ~CCalendarWnd() override;

    void SetImage(CDibImage* image);
    CDibImage* GetImage() const { return m_image; }
    void FitToWindow();
    void SetZoom(float zoom);
    float GetZoom() const { return m_layout.GetZoom(); }
    CRect GetVisibleRect() const;
    CRect GetImageRect() const;
    CRect GetImageExtent() const;
    void SetScrollPos(int bar, int pos, BOOL redraw);

    void SetDate(WORD year, WORD month, WORD day);
    WORD GetYear() const { return m_year; }
    WORD GetMonth() const { return m_month; }
    void SetLanguage(int language);
    int GetLanguage() const { return m_language; }
    void SetShowLunar(BOOL on);
    void SetShowSolarTerms(BOOL on);
    void SetShowFestivals(BOOL on);

    void SetTitleFill(BOOL on) { Set(&m_titleBox.fill, on); }
    void SetGridFill(BOOL on) { Set(&m_gridBox.fill, on); }
    void SetTitleBorder(BOOL on) { Set(&m_titleBox.border, on); }
    void SetGridBorder(BOOL on) { Set(&m_gridBox.border, on); }
    void SetTitleFillColor(COLORREF c) { Set(&m_titleBox.fillColor, c); }
    void SetGridFillColor(COLORREF c) { Set(&m_gridBox.fillColor, c); }
    void SetTitleBorderColor(COLORREF c) { Set(&m_titleBox.borderColor, c); }
    void SetGridBorderColor(COLORREF c) { Set(&m_gridBox.borderColor, c); }
    void SetTitleFillAlpha(int a) { Set(&m_titleBox.fillAlpha, a); }
    void SetGridFillAlpha(int a) { Set(&m_gridBox.fillAlpha, a); }
    void SetTitleBorderAlpha(int a) { Set(&m_titleBox.borderAlpha, a); }
    void SetGridBorderAlpha(int a) { Set(&m_gridBox.borderAlpha, a); }
    void SetTitleBorderWidth(int w) { Set(&m_titleBox.borderWidth, w); }
    void SetGridBorderWidth(int w) { Set(&m_gridBox.borderWidth, w); }
    const CalendarDecoration& TitleDecoration() const { return m_titleBox; }
    const CalendarDecoration& GridDecoration() const { return m_gridBox; }

    // Settings 0..4 (CalendarFont); other numbers are ignored or read as setting 0.
    void SetFontName(int setting, const CString& face);
    void SetFontColor(int setting, COLORREF color);
    void SetFontAlpha(int setting, int alpha);
    CString GetFontName(int setting) const { return Font(setting).face; }
    COLORREF GetFontColor(int setting) const { return Font(setting).color; }
    int GetFontAlpha(int setting) const { return Font(setting).alpha; }

    // The special dates from "SpecialDate.ini", added to the map.
    void LoadSpecialDates();
    void AddSpecialDate(DWORD key, const CString& text);
    void ClearSpecialDates();
    const std::map<DWORD, CString>& DateNotes() const { return m_special; }

    // Draws the calendar into the shown picture at its own resolution;
    // FALSE when nothing was drawn (no picture, or no overlay could be made).
    BOOL Render();

    const CCalendarLayout& Layout() const { return m_layout; }
    // The drawing target of one step: a device context or a GDI+ bitmap.
    struct Target {
        HDC dc = nullptr;
        Gdiplus::Bitmap* bitmap = nullptr;
    };

    // The drawing steps shared by the screen and the render.
    void DrawTitleText(const Target& target, const CRect& r);
    void DrawWeekdayHeaders(const Target& target, const CRect& r);
    void DrawDayGrid(const Target& target, const CRect& r);
    class TextKit;
    void DrawDayCell(Gdiplus::Graphics& g, TextKit& kit, WORD day, const CRect& r);
    void FillBox(const Target& target, const CRect& r, COLORREF color, int alpha);
    void DrawBoxBorder(const Target& target, const CRect& r, COLORREF color, int alpha, int width);
    void DrawHandles(const Target& target, const CRect& r);

    void DrawItem(LPDRAWITEMSTRUCT) override {}

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    template <class T>
    void Set(T* field, T value)
    {
        *field = value;
        Repaint();
    }
    void Repaint();
    void SyncClientSize();
    // Fits (when no zoom is set) and lays out what is not laid out yet.
    void EnsureLaidOut();
    void DrawBoxes(const Target& target, const CRect& title, const CRect& grid, bool handles);
    void DrawPhoto(CDC& dc, const CRect& client);
    // The photo's pixels or its size on screen changed.
    void DropFitted() { m_fittedReady = false; }
    const CalendarFontSetting& Font(int setting) const;

    CCalendarLayout m_layout;
    CDibImage* m_image = nullptr;
    std::unique_ptr<CDibImage> m_checker;
    WORD m_year, m_month, m_day;
    int m_language = kLanguageChinese;
    DayCellOptions m_show;
    CalendarDecoration m_titleBox, m_gridBox;
    CalendarFontSetting m_fonts[kCalendarFonts];
    CalendarTitle m_title;
    std::map<DWORD, CString> m_special;
    CHolidayTable m_holidays;
    CClientMemory m_memory;
    // The photo as it shows at the current zoom (when it fits the client),
    // so that a repaint during a drag copies it instead of scaling it.
    CClientMemory m_fitted;
    CSize m_fittedSize;
    bool m_fittedReady = false;
};
