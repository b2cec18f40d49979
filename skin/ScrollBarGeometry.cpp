/*
 * Lays out a scroll bar from its length, cell size and scroll state, then answers questions from
 * that layout. Painting and hit testing can share Span, which turns the stored lengths into
 * intervals. A drag runs the layout's position-to-pixel scaling the other way, using the same
 * travel and thumb room.
 */
#include "ScrollBarGeometry.h"

namespace {

constexpr int kMinThumb = 6;

// The range the thumb can travel over: max - min - page + 1, as unsigned
// arithmetic so that a page larger than the range gives no travel.
long long Travel(const ScrollState& st)
{
    long long r = (long long)st.max - st.min - (long long)st.page + 1;
    return r > 0 ? r : 0;
}

int ThumbLength(int slide, const ScrollState& st)
{
    // No thumb is laid out when the slide is too short for the smallest one or there is nothing to
    // scroll.
    if (slide < kMinThumb || Travel(st) == 0) return 0;
    long long span = (long long)st.max - st.min + 1;
    // The thumb takes the page's share of the slide: range 0 to 99, page 10 and slide 200 give 20.
    // Page 1 gives 2, which is raised to 6.
    long long th = span > 0 ? (long long)st.page * slide / span : 0;
    if (th < kMinThumb) th = kMinThumb;
    return th > slide ? slide : (int)th;
}

}  // namespace

ScrollBarGeometry LayOutScrollBar(int length, int cell, const ScrollState& st)
{
    ScrollBarGeometry g;
    g.length = length > 0 ? length : 0;
    g.cell = cell > 0 ? cell : 0;
    g.slide = g.length - 2 * g.cell;
    if (g.slide < 0) g.slide = 0;
    // When the arrows leave no slide they share the bar: length 20 with cell 16 gives two arrows
    // of 10 instead of overlapping ones.
    g.arrow = g.slide == 0 ? g.length / 2 : g.cell;
    g.thumb = ThumbLength(g.slide, st);
    long long travel = Travel(st);
    int room = g.slide - g.thumb;
    if (travel == 0) {
        // The thumb is 0 long here, so the offset only divides the slide into a page-up half and a
        // page-down half.
        g.offset = room / 2;
    } else {
        // During a drag the thumb follows track instead of pos. With travel 90 and room 180,
        // position 45 above min puts it at offset 90.
        long long p = st.track != -1 ? st.track : st.pos;
        p -= st.min;
        if (p < 0) p = 0;
        if (p > travel) p = travel;
        g.offset = (int)(p * room / travel);
    }
    return g;
}

void ScrollBarGeometry::Span(int part, int& begin, int& end) const
{
    int thumbStart = arrow + offset, thumbEnd = thumbStart + thumb;
    switch (part) {
    case kScrollLineUp: begin = 0, end = arrow; break;
    case kScrollPageUp: begin = arrow, end = thumbStart; break;
    case kScrollThumb: begin = thumbStart, end = thumbEnd; break;
    case kScrollPageDown: begin = thumbEnd, end = length - arrow; break;
    case kScrollLineDown: begin = length - arrow, end = length; break;
    default: begin = end = 0; break;
    }
}

int ScrollBarGeometry::HitTest(int along) const
{
    if (along < 0) return kScrollNoPart;
    static const int order[] = {kScrollLineUp, kScrollPageUp, kScrollThumb, kScrollPageDown, kScrollLineDown};
    // Ends are exclusive, so empty parts cannot match and a point at or past the length falls
    // through to no part.
    for (int part : order) {
        int b, e;
        Span(part, b, e);
        if (along >= b && along < e) return part;
    }
    return kScrollNoPart;
}

int ThumbDragPosition(int length, int cell, const ScrollState& st, int startPos, int moved)
{
    ScrollBarGeometry g = LayOutScrollBar(length, cell, st);
    long long travel = Travel(st);
    int room = g.slide - g.thumb;
    // The inverse of the offset: 90 pixels over room 180 and travel 90 move 45 positions. Without
    // room the division is skipped and the drag adds nothing.
    long long delta = room != 0 ? travel * moved / room : 0;
    long long pos = startPos + delta;
    long long last = LastScrollPosition(st);
    if (pos > last) pos = last;
    if (pos < st.min) pos = st.min;
    return (int)pos;
}

int LastScrollPosition(const ScrollState& st)
{
    long long last = (long long)st.max - (long long)st.page + 1;
    return last < st.min ? st.min : (int)last;
}

bool ScrollStateDiffers(const ScrollState& a, const ScrollState& b)
{
    // The drag position, track, is not compared, so a change in it alone is no difference.
    return a.min != b.min || a.max != b.max || a.pos != b.pos || a.page != b.page;
}

CRect ScrollSkinCell(int cell, int column, int row)
{
    return CRect(column * cell, row * cell, (column + 1) * cell, (row + 1) * cell);
}
