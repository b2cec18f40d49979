// The geometry of the calendar window without the window: the photo fitted,
// zoomed and scrolled in the client area, and the two boxes over it (the
// title and the month grid) kept in image pixels, laid out for a month's
// rows, narrowed for English, moved and resized by the mouse. All in client
// pixels; the window only feeds sizes and mouse points and paints.
#pragma once

#include "framework/Afx.h"

// The cursor a press or move asks for.
enum class CalendarCursor { Arrow, SizeAll, SizeNWSE, SizeNESW };

enum CalendarDrag {
    kDragNone = -1,
    kDragMove = 0,
    kDragTopLeft = 1,
    kDragTopRight = 2,
    kDragBottomRight = 3,
    kDragBottomLeft = 4,
};

constexpr int kHandleRadius = 5;
constexpr int kMinBoxSide = 2 * kHandleRadius;

struct CalendarBox {
    CRect screen;          // client pixels
    int x, y, cx, cy;      // image pixels
    int aspectW, aspectH;  // kept while resizing
    int offsetX, offsetY;  // screen offset from the image's top-left corner
    int drag = kDragNone;
    CPoint last;
};

class CCalendarLayout {
public:
    CCalendarLayout();

    // The photo's size; 0 x 0 for none (nothing is placed then).
    void SetImageSize(int width, int height);
    bool HasImage() const { return m_imageW > 0 && m_imageH > 0; }
    void SetClientSize(int width, int height);

    void FitToWindow();
    // z <= 0: the fit zoom; the image centred (its edges may go negative).
    void SetZoom(float z);
    float GetZoom() const { return m_zoom; }
    // bar 0 horizontal, 1 vertical: the image's near edge becomes -pos.
    void SetScrollPos(int bar, int pos);

    // The client was resized: re-centre at the same zoom once laid out.
    void ClientResized(int width, int height);

    // Lays the boxes out for a month (its rows) and marks the layout valid.
    void LayOut(WORD year, WORD month);
    bool IsLaidOut() const { return m_laidOut; }
    void Invalidate() { m_laidOut = false; }
    int Rows() const { return m_rows; }

    // 1 Chinese, 0 English (the title narrowed to 4/11 of its width).
    void SetLanguage(int language);

    CalendarCursor Press(CPoint p);
    CalendarCursor Move(CPoint p);
    // The button was released or the capture lost: no drag goes on.
    void Release();
    bool Dragging() const { return m_title.drag != kDragNone || m_grid.drag != kDragNone; }

    const CRect& ImageRect() const { return m_image; }
    const CalendarBox& Title() const { return m_title; }
    const CalendarBox& Grid() const { return m_grid; }
    // The box's rectangle in image pixels for the full-size render.
    CRect BoxInImage(const CalendarBox& box) const;

    // The four hit squares, top-left, top-right, bottom-right, bottom-left.
    static CRect HitSquare(const CRect& box, int corner);

private:
    float FitZoom() const;
    void PlaceImage(float z, bool keepMargin);
    void PlaceFromImage(CalendarBox* box);
    void PlaceFromScreen(CalendarBox* box);
    void RememberOffsets(CalendarBox* box);
    CalendarCursor PressBox(CalendarBox* box, CPoint p, CalendarCursor cursor);
    CalendarCursor MoveBox(CalendarBox* box, CPoint p, CalendarCursor cursor);
    void Resize(CalendarBox* box, CPoint p);

    int m_imageW = 0, m_imageH = 0;
    int m_clientW = 0, m_clientH = 0;
    float m_zoom = 0;
    CRect m_image;
    CalendarBox m_title;
    CalendarBox m_grid;
    int m_rows = 0;
    int m_previousRows = 6;
    bool m_narrowed = false;
    bool m_laidOut = false;
};
