// The calendar window under Wine: its pixels over a solid photo (fills,
// borders, handles, the day cells by colour), drags and resizes by posted
// mouse messages, the full-resolution render, and its GDI objects.
#include "CalendarTestApp.h"
#include "win/GdiCanvas.h"

#include <cstdlib>

namespace calendartest {
namespace {

const COLORREF kPhoto = RGB(40, 90, 160);

struct Rgb {
    int r, g, b;
};
Rgb Split(uint32_t pixel) { return {int(pixel >> 16 & 255), int(pixel >> 8 & 255), int(pixel & 255)}; }
bool Near(uint32_t pixel, int r, int g, int b, int tolerance = 4)
{
    const Rgb p = Split(pixel);
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}
bool Reddish(uint32_t pixel)
{
    const Rgb p = Split(pixel);
    return p.r > 170 && p.g < 110 && p.b < 110;
}
bool Dark(uint32_t pixel)
{
    const Rgb p = Split(pixel);
    return p.r + p.g + p.b < 240;
}
// The grid's fill (transparency 100) over the photo.
int Over(int fill, int photo, int a);
bool NotFill(uint32_t pixel) { return !Near(pixel, Over(254, 40, 100), Over(222, 90, 100), Over(175, 160, 100), 12); }
int Count(const testsupport::Capture& shot, const CRect& r, bool (*test)(uint32_t))
{
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, shot.height); ++y)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, shot.width); ++x)
            n += test(shot.At(x, y)) ? 1 : 0;
    return n;
}
// The fill colour with transparency a over the photo.
int Over(int fill, int photo, int a) { return photo + (fill - photo) * a / 255; }

// Day d's cell in the grid of the laid-out month, shrunk by 2 pixels.
CRect DayCell(const CCalendarWnd& calendar, WORD year, WORD month, int day)
{
    const CRect grid = calendar.Layout().Grid().screen;
    const int rows = calendar.Layout().Rows();
    const int top = grid.top + grid.Height() / (rows + 1);
    const double cw = double(grid.right - grid.left - 1) / 7, ch = double(grid.bottom - top) / rows;
    const int index = GetWeekday(year, month, 1) + day - 1;
    const int x = grid.left + 1 + int(index % 7 * cw), y = top + int(index / 7 * ch);
    return CRect(x + 2, y + 2, x + int(cw) - 2, y + int(ch) - 2);
}

class CalendarWndTest : public ::testing::Test {
protected:
    void Open(WORD year, WORD month, DWORD width = 600, DWORD height = 400)
    {
        m_photo = SolidPhoto(width, height, kPhoto);
        ASSERT_TRUE(m_host.Open(620, 420, &m_photo));
        Calendar().SetDate(year, month, 1);
        m_host.Shot();
    }
    CCalendarWnd& Calendar() { return m_host.Calendar(); }

    CDibImage m_photo;
    CCalendarHost m_host;
};

TEST_F(CalendarWndTest, PaintsThePhotoTheBoxesAndTheirHandles)
{
    Open(2024, 5);
    const testsupport::Capture shot = m_host.Shot();
    EXPECT_TRUE(Near(shot.At(3, 3), 202, 202, 202));        // background around the photo
    EXPECT_TRUE(Near(shot.At(590, 390), 40, 90, 160));       // the photo at zoom 1
    const CRect title = Calendar().Layout().Title().screen;  // 204 x 20 at (25, 50)
    ASSERT_EQ(CRect(25, 50, 229, 70), title);
    // The fill at transparency 100, clear of the text.
    EXPECT_TRUE(Near(shot.At(title.left + 3, title.bottom - 3), Over(254, 40, 100), Over(222, 90, 100),
                     Over(175, 160, 100), 6));
    // The 1-pixel orange border: on the edge, not beside it.
    EXPECT_TRUE(Near(shot.At(title.left, title.top + 10), 255, 150, 0, 40));
    EXPECT_FALSE(Near(shot.At(title.left - 2, title.top + 10), 255, 150, 0, 40));
    // A handle's circle five pixels left of the top-left corner.
    int handle = 0;
    for (int dy = -1; dy <= 1; ++dy)
        handle += Near(shot.At(title.left - 5, title.top + dy), 228, 255, 0, 60) ? 1 : 0;
    EXPECT_GT(handle, 0);
    // The title text in red.
    EXPECT_GT(Count(shot, title, Reddish), 20);

    // No fill, no border: the photo shows through.
    Calendar().SetTitleFill(FALSE);
    Calendar().SetTitleBorder(FALSE);
    const testsupport::Capture bare = m_host.Shot();
    EXPECT_TRUE(Near(bare.At(title.left + 3, title.bottom - 3), 40, 90, 160));
    EXPECT_TRUE(Near(bare.At(title.left, title.top + 10), 40, 90, 160));
}

TEST_F(CalendarWndTest, DayCellsTakeTheColourOfTheirCategory)
{
    Open(2024, 5);
    struct Cell {
        WORD month;
        int day;
        bool red;
    };
    const Cell may[] = {{5, 1, true}, {5, 2, false}, {5, 12, true}, {5, 13, false}};
    testsupport::Capture shot = m_host.Shot();
    for (const Cell& c : may) {
        const CRect cell = DayCell(Calendar(), 2024, c.month, c.day);
        EXPECT_EQ(c.red, Count(shot, cell, Reddish) > 5) << c.day;
        EXPECT_EQ(!c.red, Count(shot, cell, Dark) > 5) << c.day;
    }
    // With festivals hidden, 1 May is an ordinary Wednesday in black.
    Calendar().SetShowFestivals(FALSE);
    shot = m_host.Shot();
    EXPECT_EQ(0, Count(shot, DayCell(Calendar(), 2024, 5, 1), Reddish));
    Calendar().SetShowFestivals(TRUE);

    // February 2024: the 10th (Saturday, new year) and the 4th (Sunday, a
    // term) red; the 19th (Monday, a term) black with setting 3's
    // transparency; the 5th an ordinary Monday.
    Calendar().SetDate(2024, 2, 1);
    shot = m_host.Shot();
    EXPECT_GT(Count(shot, DayCell(Calendar(), 2024, 2, 10), Reddish), 5);
    EXPECT_GT(Count(shot, DayCell(Calendar(), 2024, 2, 4), Reddish), 5);
    EXPECT_EQ(0, Count(shot, DayCell(Calendar(), 2024, 2, 19), Reddish));
    EXPECT_GT(Count(shot, DayCell(Calendar(), 2024, 2, 5), Dark), 5);
    // Setting 3 at transparency 0: the weekend and term days lose their texts.
    Calendar().SetFontAlpha(kFontHoliday, 0);
    shot = m_host.Shot();
    EXPECT_EQ(0, Count(shot, DayCell(Calendar(), 2024, 2, 10), Reddish));
    EXPECT_EQ(0, Count(shot, DayCell(Calendar(), 2024, 2, 19), Dark));
    EXPECT_GT(Count(shot, DayCell(Calendar(), 2024, 2, 5), Dark), 5);
}

TEST_F(CalendarWndTest, SpecialDatesAndEnglishHeaders)
{
    Open(2024, 5);
    // A special date takes setting 4 (red) on an ordinary Thursday.
    EXPECT_EQ(0, Count(m_host.Shot(), DayCell(Calendar(), 2024, 5, 2), Reddish));
    Calendar().AddSpecialDate(MakeDateKey(2024, 5, 2, 0, 0), L"生日");
    EXPECT_GT(Count(m_host.Shot(), DayCell(Calendar(), 2024, 5, 2), Reddish), 5);
    Calendar().SetFontColor(kFontSpecial, RGB(0, 0, 0));
    EXPECT_EQ(0, Count(m_host.Shot(), DayCell(Calendar(), 2024, 5, 2), Reddish));
    Calendar().ClearSpecialDates();

    // In English the Chinese second lines go: the lower part of an ordinary
    // cell keeps only the fill.
    const CRect cell = DayCell(Calendar(), 2024, 5, 2);
    const CRect lower(cell.left, cell.top + cell.Height() * 2 / 3, cell.right, cell.bottom);
    EXPECT_GT(Count(m_host.Shot(), lower, NotFill), 0);
    Calendar().SetLanguage(kLanguageEnglish);
    EXPECT_EQ(0, Count(m_host.Shot(), lower, NotFill));
}

TEST_F(CalendarWndTest, AResizeBeforeAnyLayoutPaintsTheWholeNewClient)
{
    ASSERT_TRUE(m_host.Open(620, 420, nullptr));
    Calendar().SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
    m_host.Shot();
    Calendar().SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOMOVE);
    const testsupport::Capture shot = m_host.Shot();
    ASSERT_EQ(600, shot.width);
    EXPECT_TRUE(Near(shot.At(590, 390), 202, 202, 202));
}

TEST_F(CalendarWndTest, PostedMouseMessagesMoveAndResizeTheBoxes)
{
    Open(2024, 5);
    HWND wnd = Calendar().m_hWnd;
    const CRect title = Calendar().Layout().Title().screen;
    const auto post = [wnd](UINT message, int x, int y, WPARAM keys) {
        ::PostMessageW(wnd, message, keys, MAKELPARAM(x, y));
    };
    post(WM_LBUTTONDOWN, 100, 60, MK_LBUTTON);
    post(WM_MOUSEMOVE, 140, 90, MK_LBUTTON);
    post(WM_LBUTTONUP, 140, 90, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Calendar().Layout().Title().screen.left == title.left + 40; }));
    EXPECT_EQ(title.top + 30, Calendar().Layout().Title().screen.top);
    EXPECT_FALSE(Calendar().Layout().Dragging());

    const CRect grid = Calendar().Layout().Grid().screen;
    post(WM_LBUTTONDOWN, grid.right, grid.bottom, MK_LBUTTON);
    post(WM_MOUSEMOVE, grid.right + 56, grid.bottom + 30, MK_LBUTTON);
    post(WM_LBUTTONUP, grid.right + 56, grid.bottom + 30, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Calendar().Layout().Grid().screen.right == grid.right + 56; }));
    const CRect resized = Calendar().Layout().Grid().screen;
    EXPECT_EQ(grid.TopLeft(), resized.TopLeft());
    EXPECT_EQ(resized.Width() * grid.Height() / grid.Width(), resized.Height());

    // Losing the capture ends a drag: later moves change nothing.
    post(WM_LBUTTONDOWN, 150, 100, MK_LBUTTON);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Calendar().Layout().Dragging(); }));
    ::ReleaseCapture();
    testsupport::PumpPending();
    EXPECT_FALSE(Calendar().Layout().Dragging());
    const CRect before = Calendar().Layout().Title().screen;
    Calendar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 150));
    EXPECT_EQ(before, Calendar().Layout().Title().screen);
}

TEST_F(CalendarWndTest, RenderDrawsTheBoxesAtThePhotosResolution)
{
    // 4000 x 2000 in a 620 x 420 client: zoom 0.15; in an 820 x 420 one 0.2.
    m_photo = SolidPhoto(4000, 2000, kPhoto);
    ASSERT_TRUE(m_host.Open(820, 420, &m_photo));
    Calendar().SetDate(2024, 5, 1);
    m_host.Shot();
    ASSERT_FLOAT_EQ(0.2f, Calendar().GetZoom());
    const CRect onScreen = Calendar().Layout().Title().screen;
    ASSERT_TRUE(Calendar().Render());
    // Five times larger: 204 x 20 on screen is 1020 x 100 in the photo, at
    // 5 x (15, 40) from its corner.
    const CRect inPhoto = Calendar().Layout().BoxInImage(Calendar().Layout().Title());
    EXPECT_EQ(CRect(75, 200, 75 + 5 * onScreen.Width(), 200 + 5 * onScreen.Height()), inPhoto);
    // Rows are stored bottom up.
    const auto at = [&](int x, int y) {
        const RGBQUAD p = m_photo.GetPixelColor(x, 2000 - 1 - y);
        return uint32_t(p.rgbRed) << 16 | uint32_t(p.rgbGreen) << 8 | p.rgbBlue;
    };
    // The border one image pixel wide, then the fill.
    EXPECT_TRUE(Near(at(inPhoto.left, 250), 255, 150, 0, 40));
    EXPECT_TRUE(Near(at(inPhoto.left - 1, 250), 40, 90, 160, 4));
    EXPECT_TRUE(Near(at(inPhoto.left + 2, 290), Over(254, 40, 100), Over(222, 90, 100), Over(175, 160, 100), 6));
    // No handles in the photo, the photo elsewhere untouched.
    EXPECT_TRUE(Near(at(inPhoto.left - 25, inPhoto.top), 40, 90, 160, 4));
    EXPECT_TRUE(Near(at(3900, 1900), 40, 90, 160, 0));
}

TEST_F(CalendarWndTest, RenderBeforeAnyPaintLaysOutFirst)
{
    // A hidden window that has never painted: no zoom, no rows yet.
    m_photo = SolidPhoto(600, 400, kPhoto);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"hidden", WS_OVERLAPPEDWINDOW, 0, 0, 700, 500, nullptr,
                                nullptr));
    CCalendarWnd calendar;
    ASSERT_TRUE(calendar.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 620, 420), &parent, 1115));
    calendar.SetImage(&m_photo);
    calendar.SetDate(2024, 5, 1);
    ASSERT_EQ(0, calendar.Layout().Rows());
    EXPECT_TRUE(calendar.Render());
    EXPECT_EQ(5, calendar.Layout().Rows());
    EXPECT_FLOAT_EQ(1.0f, calendar.GetZoom());
    // The title's border at (15, 40) from the photo's corner, rows stored bottom up.
    const RGBQUAD border = m_photo.GetPixelColor(15, 400 - 1 - 50);
    EXPECT_EQ(255, border.rgbRed);
    EXPECT_EQ(150, border.rgbGreen);
    calendar.DestroyWindow();
    parent.DestroyWindow();

    CCalendarWnd empty;
    EXPECT_FALSE(empty.Render());
}

TEST_F(CalendarWndTest, PaintsAndRendersWithoutLeakingGdiObjects)
{
    Open(2024, 5);
    m_host.Shot();
    const DWORD before = testsupport::GdiObjectCount();
    for (int i = 0; i < 10; ++i) {
        Calendar().SetDate(2024, WORD(1 + i), 1);
        m_host.Shot();
    }
    Calendar().SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOZORDER | SWP_NOMOVE);
    m_host.Shot();
    Calendar().SetWindowPos(nullptr, 0, 0, 620, 420, SWP_NOZORDER | SWP_NOMOVE);
    m_host.Shot();
    Calendar().Render();
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
}  // namespace calendartest
