// CPoint, CSize, CRect: the Win32 POINT, SIZE and RECT with member operations.
// Every member is written here without Win32 calls, with the Win32 rules
// (a rectangle is empty when width <= 0 or height <= 0; PtInRect includes the
// left and top edges only; IntersectRect and UnionRect give all zeros for an
// empty result), so both builds behave the same.
#pragma once

#include "AfxTypes.h"

#include <algorithm>

#ifndef _WIN32
// The Windows headers supply these names on Win32, so just the other build declares them.
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;
#endif

// CPoint's operators name both classes in their return types before either is complete, so the
// bodies that need them whole stand at the end of the file.
class CSize;
class CRect;

// Adds operations but no data to POINT, so it has the same layout. CRect's corner accessors depend
// on that: a data member or a virtual function added here would break their casts.
class CPoint : public POINT {
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT pt) { x = pt.x; y = pt.y; }
    CPoint(SIZE sz) { x = sz.cx; y = sz.cy; }
    // From a packed coordinate pair (a mouse message's lParam): signed words.
    explicit CPoint(LPARAM dwPoint) { x = (short)LOWORD(dwPoint); y = (short)HIWORD(dwPoint); }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT pt) { x += pt.x; y += pt.y; }
    void Offset(SIZE sz) { x += sz.cx; y += sz.cy; }
    void SetPoint(int X, int Y) { x = X; y = Y; }

    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
    void operator+=(SIZE sz) { x += sz.cx; y += sz.cy; }
    void operator-=(SIZE sz) { x -= sz.cx; y -= sz.cy; }
    void operator+=(POINT pt) { x += pt.x; y += pt.y; }
    void operator-=(POINT pt) { x -= pt.x; y -= pt.y; }
    CPoint operator+(SIZE sz) const { return CPoint(x + sz.cx, y + sz.cy); }
    CPoint operator-(SIZE sz) const { return CPoint(x - sz.cx, y - sz.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    // The difference of two points is a distance, hence a CSize; subtracting a SIZE gives a point
    // again.
    inline CSize operator-(POINT pt) const;
    inline CRect operator+(const RECT* lpRect) const;
    inline CRect operator-(const RECT* lpRect) const;
};

class CSize : public SIZE {
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE sz) { cx = sz.cx; cy = sz.cy; }
    CSize(POINT pt) { cx = pt.x; cy = pt.y; }
    // Each half is sign-extended: 0xFFFF0010 gives cx 16 and cy -1. Being explicit, it keeps a
    // plain integer from turning into a size unnoticed.
    explicit CSize(DWORD dwSize) { cx = (short)LOWORD(dwSize); cy = (short)HIWORD(dwSize); }

    void SetSize(int CX, int CY) { cx = CX; cy = CY; }
    bool operator==(SIZE sz) const { return cx == sz.cx && cy == sz.cy; }
    bool operator!=(SIZE sz) const { return !(*this == sz); }
    void operator+=(SIZE sz) { cx += sz.cx; cy += sz.cy; }
    void operator-=(SIZE sz) { cx -= sz.cx; cy -= sz.cy; }
    CSize operator+(SIZE sz) const { return CSize(cx + sz.cx, cy + sz.cy); }
    CSize operator-(SIZE sz) const { return CSize(cx - sz.cx, cy - sz.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CPoint operator+(POINT pt) const { return CPoint(cx + pt.x, cy + pt.y); }
    CPoint operator-(POINT pt) const { return CPoint(cx - pt.x, cy - pt.y); }
};

// Holds four edges and no order between them: left may exceed right until NormalizeRect is called.
// Tests and set operations treat such a rectangle as empty.
class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& src) { CopyRect(&src); }
    // Null gives the empty rectangle here, while CopyRect reads its pointer unchecked.
    CRect(const RECT* lpSrc) { if (lpSrc) CopyRect(lpSrc); else SetRectEmpty(); }
    // Right and bottom lie one past the covered area: point (10, 20) with size (5, 5) covers x
    // from 10 to 14.
    CRect(POINT pt, SIZE sz) { left = pt.x; top = pt.y; right = pt.x + sz.cx; bottom = pt.y + sz.cy; }
    CRect(POINT topLeft, POINT bottomRight) { left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y; }

    // Negative when the edges are reversed.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // References into the rectangle (assignable).
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    // Relies on right and bottom standing side by side in RECT, in the order of x and y in POINT.
    // The reference is valid as long as the rectangle lives.
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, edges -3 and 0 give -1.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    bool IsRectEmpty() const { return left >= right || top >= bottom; }
    // Stricter than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
    bool IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    bool PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void CopyRect(const RECT* src) { left = src->left; top = src->top; right = src->right; bottom = src->bottom; }
    bool EqualRect(const RECT* r) const { return left == r->left && top == r->top && right == r->right && bottom == r->bottom; }

    // Moves each edge outward, so the width grows by twice x: (10, 10, 20, 20) by 2 and 3 becomes
    // (8, 7, 22, 23). Nothing is clamped; shrinking a width of 10 by 6 leaves -2, which counts as
    // empty.
    void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
    void InflateRect(SIZE sz) { InflateRect(sz.cx, sz.cy); }
    // The four fields of r are margins for the matching sides, not coordinates.
    void InflateRect(const RECT* r) { left -= r->left; top -= r->top; right += r->right; bottom += r->bottom; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE sz) { InflateRect(-sz.cx, -sz.cy); }
    void DeflateRect(const RECT* r) { left += r->left; top += r->top; right -= r->right; bottom -= r->bottom; }
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }

    void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE sz) { OffsetRect(sz.cx, sz.cy); }
    // The right edge must be set first, because Width() still needs the old left. For edges 10 and
    // 30 moved to 5, right becomes 25, then left 5.
    void MoveToX(int x) { right = Width() + x; left = x; }
    void MoveToY(int y) { bottom = Height() + y; top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }
    // Orders each axis on its own: (10, 0, 4, 8) becomes (4, 0, 10, 8). Equal edges stay equal, so
    // the result can still be empty.
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    // Win32 IntersectRect: all zeros and FALSE when the intersection is empty.
    BOOL IntersectRect(const RECT* a, const RECT* b) {
        // Built in a local, so either source may be this rectangle, as in operator&=.
        CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom));
        // Rectangles that merely touch end up here: right edge 10 against left edge 10 leaves no
        // width.
        if (r.IsRectEmpty()) { SetRectEmpty(); return FALSE; }
        *this = r;
        return TRUE;
    }
    // Win32 UnionRect: empty sources are ignored; FALSE when both are empty.
    BOOL UnionRect(const RECT* a, const RECT* b) {
        // Going through the CRect constructor makes a null source count as empty.
        bool ea = CRect(a).IsRectEmpty(), eb = CRect(b).IsRectEmpty();
        if (ea && eb) { SetRectEmpty(); return FALSE; }
        if (ea) { CopyRect(b); return TRUE; }
        if (eb) { CopyRect(a); return TRUE; }
        // The bounding box, including area in neither source: (0, 0, 2, 2) and (8, 8, 10, 10) give
        // (0, 0, 10, 10).
        SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom));
        return TRUE;
    }
    // Win32 SubtractRect: a minus b when b covers a whole side of a, else a.
    BOOL SubtractRect(const RECT* a, const RECT* b) {
        // Works on a copy and writes the result last, so a or b may be this rectangle.
        CRect r(a);
        if (r.IsRectEmpty()) { SetRectEmpty(); return FALSE; }
        CRect i;
        if (i.IntersectRect(a, b)) {
            // b covers all of a, so nothing remains.
            if (i.EqualRect(&r)) { SetRectEmpty(); return FALSE; }
            // The overlap spans the full height, so a side strip can be cut off: (0, 0, 10, 10)
            // minus (6, -5, 20, 20) leaves (0, 0, 6, 10). A strip through the middle matches
            // neither side and leaves a whole, since the remainder would be two rectangles.
            if (i.top == r.top && i.bottom == r.bottom) {
                if (i.left == r.left) r.left = i.right;
                else if (i.right == r.right) r.right = i.left;
            } else if (i.left == r.left && i.right == r.right) {
                // The same cut for an overlap of full width, at the top or the bottom.
                if (i.top == r.top) r.top = i.bottom;
                else if (i.bottom == r.bottom) r.bottom = i.top;
            }
        }
        *this = r;
        return TRUE;
    }

    CRect& operator=(const RECT& src) { CopyRect(&src); return *this; }
    bool operator==(const RECT& r) const { return EqualRect(&r); }
    bool operator!=(const RECT& r) const { return !EqualRect(&r); }
    void operator+=(POINT pt) { OffsetRect(pt); }
    void operator+=(SIZE sz) { OffsetRect(sz); }
    // A rectangle pointer inflates by margins, whereas the POINT and SIZE overloads move the
    // rectangle.
    void operator+=(const RECT* r) { InflateRect(r); }
    void operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); }
    void operator-=(SIZE sz) { OffsetRect(-sz.cx, -sz.cy); }
    void operator-=(const RECT* r) { DeflateRect(r); }
    void operator&=(const RECT& r) { IntersectRect(this, &r); }
    void operator|=(const RECT& r) { UnionRect(this, &r); }
    CRect operator+(POINT pt) const { CRect r(*this); r.OffsetRect(pt); return r; }
    CRect operator-(POINT pt) const { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
    CRect operator+(SIZE sz) const { CRect r(*this); r.OffsetRect(sz); return r; }
    CRect operator-(SIZE sz) const { CRect r(*this); r.OffsetRect(-sz.cx, -sz.cy); return r; }
    CRect operator+(const RECT* rc) const { CRect r(*this); r.InflateRect(rc); return r; }
    CRect operator-(const RECT* rc) const { CRect r(*this); r.DeflateRect(rc); return r; }
    CRect operator&(const RECT& rc) const { CRect r; r.IntersectRect(this, &rc); return r; }
    CRect operator|(const RECT& rc) const { CRect r; r.UnionRect(this, &rc); return r; }
};

inline CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
// Moves a copy of the rectangle by the point, unlike CRect plus a rectangle pointer, which
// inflates.
inline CRect CPoint::operator+(const RECT* r) const { CRect rc(r); rc.OffsetRect(x, y); return rc; }
// Moves the rectangle back by the point: (2, 3) minus (10, 10, 20, 20) gives (8, 7, 18, 17).
inline CRect CPoint::operator-(const RECT* r) const { CRect rc(r); rc.OffsetRect(-x, -y); return rc; }
