// CCalendarWnd's drawing: the screen paint, the drawing steps the screen and
// the full-resolution render share, and the render.
#include "CalendarWnd.h"

#include "document/win/GdiplusBitmaps.h"
#include "imagelib/DibImage.h"

#include <gdiplus.h>

#include <map>
#include <memory>
#include <string>

namespace {

const COLORREF kBackground = RGB(202, 202, 202);
const Gdiplus::Color kHandleColor(255, 228, 255, 0);

// A COLORREF carries no opacity, so it comes separately. The clamp keeps an int outside a byte
// from wrapping: 300 becomes 255, where a bare BYTE cast would give 44.
Gdiplus::Color ColorOf(COLORREF color, int alpha)
{
    return Gdiplus::Color(BYTE(std::clamp(alpha, 0, 255)), GetRValue(color), GetGValue(color), GetBValue(color));
}

// A target names either a device context or a bitmap, and the context wins when it is set. The
// caller owns the result; each drawing step makes its own, so no mode set here leaks from one step
// to the next.
std::unique_ptr<Gdiplus::Graphics> NewGraphics(const CCalendarWnd::Target& target, bool pixelOffset = true)
{
    std::unique_ptr<Gdiplus::Graphics> g(target.dc ? new Gdiplus::Graphics(target.dc)
                                                   : new Gdiplus::Graphics(target.bitmap));
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    g->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    // With this offset, whole coordinates fall on pixel edges, which suits fills. Without it they
    // fall on pixel centres, so a one-pixel line stays on one row of pixels instead of blurring
    // over two.
    if (pixelOffset)
        g->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    return g;
}

}  // namespace

// The fonts and formats of one drawing step: a face is looked up once and
// a font made once for each size, however many texts use them.
class CCalendarWnd::TextKit {
public:
    TextKit()
    {
        m_centred.SetAlignment(Gdiplus::StringAlignmentCenter);
        m_centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        m_top.SetAlignment(Gdiplus::StringAlignmentCenter);
        m_top.SetLineAlignment(Gdiplus::StringAlignmentNear);
    }

    // Centred both ways, or centred across and at the top; nothing for a
    // face that is not installed or a size below a pixel.
    void Draw(Gdiplus::Graphics& g, const CString& text, const CalendarFontSetting& font, int alpha, float size,
              const Gdiplus::RectF& where, bool top = false)
    {
        // The size is cut to whole pixels before the lookup, so 12.2 and 12.9 share one font of
        // 12.
        Gdiplus::Font* face = text.IsEmpty() || size < 1 ? nullptr : FontOf(font.face, int(size));
        if (!face)
            return;
        Gdiplus::SolidBrush brush(ColorOf(font.color, alpha));
        g.DrawString(text, text.GetLength(), face, where, top ? &m_top : &m_centred, &brush);
    }

private:
    // The returned font belongs to the kit and lives no longer than it does, so callers must not
    // keep the pointer.
    Gdiplus::Font* FontOf(const CString& faceName, int size)
    {
        const std::wstring name(faceName.GetString());
        auto& font = m_fonts[{name, size}];
        if (!font) {
            auto& family = m_families[name];
            if (!family)
                family = std::make_unique<Gdiplus::FontFamily>(faceName);
            font = std::make_unique<Gdiplus::Font>(family.get(), float(size), Gdiplus::FontStyleRegular,
                                                   Gdiplus::UnitPixel);
        }
        // A font that failed stays in the map too, so later texts in that face get the null answer
        // without another attempt.
        return font->GetLastStatus() == Gdiplus::Ok ? font.get() : nullptr;
    }

    Gdiplus::StringFormat m_centred, m_top;
    std::map<std::wstring, std::unique_ptr<Gdiplus::FontFamily>> m_families;
    std::map<std::pair<std::wstring, int>, std::unique_ptr<Gdiplus::Font>> m_fonts;
};

void CCalendarWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // When no memory bitmap can be had, everything is drawn straight to the window: the picture is
    // the same, only without the buffering, and the final copy is skipped.
    CDC* memory = m_memory.Prepare(paint, client.Size());
    CDC& dc = memory ? *memory : static_cast<CDC&>(paint);
    dc.FillSolidRect(&client, kBackground);
    if (m_image) {
        // The image and box rectangles used below come from m_layout, so the layout has to be
        // current first.
        EnsureLaidOut();
        DrawPhoto(dc, client);
        DrawBoxes({dc.GetSafeHdc(), nullptr}, m_layout.Title().screen, m_layout.Grid().screen, true);
    }
    if (memory)
        paint.BitBlt(0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
}

// Draws the photo at its laid-out place, through a scaled copy kept between paints when it fits
// the client. Repaints that only change the boxes then cost a plain copy instead of a new scaling.
void CCalendarWnd::DrawPhoto(CDC& dc, const CRect& client)
{
    const CRect& image = m_layout.ImageRect();
    // The position is a parameter because the same steps serve the window, at the image's place,
    // and the kept copy, at 0, 0. The checker goes first so that it shows through the transparent
    // parts.
    const auto draw = [&](CDC& target, int x, int y) {
        if (m_image->AlphaIsValid() && m_checker) {
            CRect tiled(CPoint(x, y), image.Size());
            m_checker->Tile(target.GetSafeHdc(), &tiled);
        }
        m_image->Draw(target.GetSafeHdc(), x, y, image.Width(), image.Height());
    };
    // Zoomed in past the client, the photo is scaled at every paint.
    if (image.Width() > client.Width() || image.Height() > client.Height()) {
        draw(dc, image.left, image.top);
        return;
    }
    CDC* fitted = m_fitted.Prepare(dc, image.Size());
    if (!fitted) {
        draw(dc, image.left, image.top);
        return;
    }
    // The copy is made again only when it is marked stale or the size on screen has changed. Code
    // that alters the image's pixels at the same size must therefore drop the copy itself, as
    // Render does.
    if (!m_fittedReady || m_fittedSize != image.Size()) {
        draw(*fitted, 0, 0);
        m_fittedSize = image.Size();
        m_fittedReady = true;
    }
    dc.BitBlt(image.left, image.top, image.Width(), image.Height(), fitted, 0, 0, SRCCOPY);
}

// Both boxes are painted back to front: handles, fill, text, border. The fill thus covers the
// inner part of the handles, and the border stays on top. The rectangles must be in the target's
// own coordinates, screen or image.
void CCalendarWnd::DrawBoxes(const Target& target, const CRect& title, const CRect& grid, bool handles)
{
    if (handles)
        DrawHandles(target, title);
    if (m_titleBox.fill)
        FillBox(target, title, m_titleBox.fillColor, m_titleBox.fillAlpha);
    if (m_titleBox.border)
        DrawBoxBorder(target, title, m_titleBox.borderColor, m_titleBox.borderAlpha, m_titleBox.borderWidth);
    DrawTitleText(target, title);

    if (handles)
        DrawHandles(target, grid);
    if (m_gridBox.fill)
        FillBox(target, grid, m_gridBox.fillColor, m_gridBox.fillAlpha);
    const int rows = std::max(m_layout.Rows(), 1);
    // The weekday header takes one share of the rows plus one. A grid 180 high with 5 rows gives
    // 180 / 6 = 30 for the header and leaves 150 for the days.
    const int headerBottom = grid.top + grid.Height() / (rows + 1);
    DrawWeekdayHeaders(target, CRect(grid.left + 1, grid.top + 1, grid.right, headerBottom));
    DrawDayGrid(target, CRect(grid.left + 1, headerBottom, grid.right, grid.bottom));
    if (m_gridBox.border)
        DrawBoxBorder(target, grid, m_gridBox.borderColor, m_gridBox.borderAlpha, m_gridBox.borderWidth);
}

// Circles are centred on the corners, so they reach kHandleRadius and half the pen's width beyond
// the box.
void CCalendarWnd::DrawHandles(const Target& target, const CRect& r)
{
    auto g = NewGraphics(target);
    Gdiplus::Pen pen(kHandleColor, 2.0f);
    const POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    for (const POINT& c : corners)
        g->DrawEllipse(&pen, c.x - kHandleRadius, c.y - kHandleRadius, 2 * kHandleRadius, 2 * kHandleRadius);
}

void CCalendarWnd::FillBox(const Target& target, const CRect& r, COLORREF color, int alpha)
{
    auto g = NewGraphics(target);
    Gdiplus::SolidBrush brush(ColorOf(color, alpha));
    g->FillRectangle(&brush, Gdiplus::RectF(float(r.left), float(r.top), float(r.Width()), float(r.Height())));
}

// The pen is centred on the rectangle's edge, so a width of 10 reaches about 5 pixels to either
// side of it.
void CCalendarWnd::DrawBoxBorder(const Target& target, const CRect& r, COLORREF color, int alpha, int width)
{
    auto g = NewGraphics(target, false);
    Gdiplus::Pen pen(ColorOf(color, alpha), float(width));
    g->DrawRectangle(&pen, Gdiplus::Rect(r.left, r.top, r.Width(), r.Height()));
}

void CCalendarWnd::DrawTitleText(const Target& target, const CRect& r)
{
    auto g = NewGraphics(target);
    const float w = float(r.Width()), h = float(r.Height());
    const bool chinese = m_language != kLanguageEnglish;
    // The size follows the box's width alone: 400 wide gives 36 pixels for the Chinese title and
    // 100 for the English one. Changing only the height moves the text but does not scale it.
    const float size = float(int(w * (chinese ? 0.09f : 0.25f)));
    // The rectangle is shifted but not shrunk, which moves the centre of the text: in a box of 400
    // by 100, 6 pixels right and 12 down.
    const Gdiplus::RectF where(r.left + 0.015f * w, r.top + 0.12f * h, w, h);
    TextKit kit;
    kit.Draw(*g, chinese ? m_title.full : m_title.english, m_fonts[kFontTitle], m_fonts[kFontTitle].alpha, size, where);
}

void CCalendarWnd::DrawWeekdayHeaders(const Target& target, const CRect& r)
{
    auto g = NewGraphics(target);
    const float w = float(r.Width());
    // Half a column's width: a grid 700 wide has columns of 100 and labels of 50.
    const float size = float(r.Width() / 14);
    TextKit kit;
    for (int i = 0; i < 7; ++i) {
        const CalendarFontSetting& font = m_fonts[WeekdayHeaderFont(i)];
        kit.Draw(*g, WeekdayLabel(m_language, i), font, font.alpha, size,
                 Gdiplus::RectF(r.left + i * w / 7, float(r.top), w / 7, float(r.Height())));
    }
}

// Days fill the cells from left to right, starting in the first row at the column of the 1st. With
// first = 3 and 31 days, the top row holds 1 to 4 and the fifth ends with the 31st.
void CCalendarWnd::DrawDayGrid(const Target& target, const CRect& r)
{
    auto g = NewGraphics(target);
    const int first = GetWeekday(m_year, m_month, 1);
    const int days = GetSolarMonthDays(m_year, m_month);
    const int rows = std::max(m_layout.Rows(), 1);
    const float cw = float(r.Width()) / 7, ch = float(r.Height()) / rows;
    TextKit kit;
    int day = 1;
    float y = float(r.top);
    // Six rows cover the longest case, 31 days starting in the last column: 1 + 4 * 7 = 29 leaves
    // two for the sixth row. In shorter months the day test leaves the remaining cells empty.
    for (int row = 0; row < 6; ++row) {
        float x = float(r.left);
        for (int column = 0; column < 7; ++column) {
            if ((row > 0 || column >= first) && day <= days) {
                DrawDayCell(*g, kit, WORD(day), CRect(int(x), int(y), int(x + cw), int(y + ch)));
                ++day;
            }
            // Cutting to whole pixels at each step makes a cell start exactly where its neighbour
            // ended. The remainder collects at the right: from 0, a width of 705 gives seven
            // columns of 100 and 5 pixels over.
            x = float(int(x + cw));
        }
        y = float(int(y + ch));
    }
}

void CCalendarWnd::DrawDayCell(Gdiplus::Graphics& g, TextKit& kit, WORD day, const CRect& r)
{
    const auto special = m_special.find(MakeDateKey(m_year, m_month, day, 0, 0));
    const DayCellText cell = DescribeDayCell(m_year, m_month, day, special == m_special.end() ? CString() : special->second,
                                             m_holidays, m_show);
    const int w = r.Width(), h = r.Height();
    // The number is a little under half the cell's width, and the second line half of that: a cell
    // 100 wide gives 46 and 23.
    const int size = w * 7 / 15;
    const CalendarFontSetting& font = m_fonts[cell.font];
    // The opacity may come from another font setting than the face and colour, as DescribeDayCell
    // picks the two separately.
    const int alpha = m_fonts[cell.alpha].alpha;
    // In a cell 60 high the number is centred between 10 and 40, and the second line starts at 40,
    // at the top of its band, to stay close below it.
    kit.Draw(g, cell.number, font, alpha, float(size),
             Gdiplus::RectF(float(r.left), float(r.top + h / 6), float(w), float(3 * h / 6)));
    kit.Draw(g, cell.second, font, alpha, float(size / 2),
             Gdiplus::RectF(float(r.left), float(r.top + 4 * h / 6), float(w), float(2 * h / 6)), true);
}

// Draws the boxes into the image itself at full size, by the same steps as the screen. TRUE means
// the image was drawn on; each FALSE returns before it is touched.
BOOL CCalendarWnd::Render()
{
    if (!m_image)
        return FALSE;
    // A render before the first paint lays out first.
    EnsureLaidOut();
    if (m_layout.GetZoom() <= 0)
        return FALSE;
    // Boxes wholly off the picture (on one of a pixel or two they lie past
    // it) would draw nothing: no step is made of that.
    const CRect picture(0, 0, int(m_image->GetWidth()), int(m_image->GetHeight()));
    const CRect title = m_layout.BoxInImage(m_layout.Title()), grid = m_layout.BoxInImage(m_layout.Grid());
    CRect drawn;
    if (!drawn.IntersectRect(&title, &picture) && !drawn.IntersectRect(&grid, &picture))
        return FALSE;
    // The boxes are drawn on a transparent bitmap of the picture's size, then laid over the
    // picture in one go. Where nothing is drawn, the photo shows unchanged.
    std::unique_ptr<Gdiplus::Bitmap> overlay(
        new Gdiplus::Bitmap(INT(m_image->GetWidth()), INT(m_image->GetHeight()), PixelFormat32bppARGB));
    if (overlay->GetLastStatus() != Gdiplus::Ok)
        return FALSE;
    {
        // The braces end this Graphics before the drawing steps open their own on the same bitmap.
        Gdiplus::Graphics clear(overlay.get());
        if (clear.Clear(Gdiplus::Color(0, 0, 0, 0)) != Gdiplus::Ok)
            return FALSE;
    }
    DrawBoxes({nullptr, overlay.get()}, m_layout.BoxInImage(m_layout.Title()), m_layout.BoxInImage(m_layout.Grid()),
              false);
    DrawGdiBitmapOnImage(overlay.get(), m_image, 1, 0, 0);
    // The scaled copy still shows the old pixels, and its size still matches, so the next paint
    // would go on using it.
    DropFitted();
    Repaint();
    return TRUE;
}
