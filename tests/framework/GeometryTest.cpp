/*
 * Checks rectangle, point and size arithmetic and the runtime class records against values worked
 * out by hand. The first rectangle test passes one object through a chain of edits, so each
 * expected value builds on the steps before it and the order matters. The set operations run from
 * a table, through the member functions and the operators alike. Two small classes give the
 * creation and cast macros a hierarchy to walk.
 */
#include "Afx.h"

#include <gtest/gtest.h>

TEST(CRectTest, Basics) {
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_EQ(CSize(100, 50), r.Size());
    EXPECT_EQ(CPoint(60, 45), r.CenterPoint());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));  // right edge is outside
    EXPECT_FALSE(r.PtInRect(CPoint(10, 70)));
    // TopLeft gives access to the corner itself, so the assignment moves that corner alone and the
    // size grows from 100 by 50 to 110 by 70.
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(CRect(0, 0, 110, 70), r);
    r.BottomRight() += CSize(1, 1);
    EXPECT_EQ(CRect(0, 0, 111, 71), r);
    r.OffsetRect(5, 5);
    EXPECT_EQ(CRect(5, 5, 116, 76), r);
    r.InflateRect(1, 2);
    EXPECT_EQ(CRect(4, 3, 117, 78), r);
    r.DeflateRect(1, 1, 2, 2);
    EXPECT_EQ(CRect(5, 4, 115, 76), r);
    r.MoveToXY(0, 0);
    EXPECT_EQ(CRect(0, 0, 110, 72), r);
    CRect n(10, 10, 0, 0);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(CRect(0, 0, 10, 10), n);
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
}

TEST(CRectTest, SetOperationsFollowWin32) {
    struct Case { CRect a, b, inter, uni; BOOL interOk; } cases[] = {
        {CRect(0, 0, 10, 10), CRect(5, 5, 15, 15), CRect(5, 5, 10, 10), CRect(0, 0, 15, 15), TRUE},
        {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), CRect(), CRect(0, 0, 20, 10), FALSE},  // touching edges
        {CRect(0, 0, 0, 0), CRect(3, 3, 4, 4), CRect(), CRect(3, 3, 4, 4), FALSE},          // empty ignored in union
    };
    for (const Case& c : cases) {
        CRect i;
        EXPECT_EQ(c.interOk, i.IntersectRect(&c.a, &c.b));
        EXPECT_EQ(c.inter, i);
        CRect u;
        u.UnionRect(&c.a, &c.b);
        EXPECT_EQ(c.uni, u);
        EXPECT_EQ(c.inter, c.a & c.b);
        EXPECT_EQ(c.uni, c.a | c.b);
    }
    CRect s;
    CRect a(0, 0, 10, 10), leftHalf(0, 0, 5, 10), middle(3, 3, 6, 6);
    // The left half spans the full height of a, so what remains is still one rectangle, from x 5
    // to 10.
    EXPECT_TRUE(s.SubtractRect(&a, &leftHalf));
    EXPECT_EQ(CRect(5, 0, 10, 10), s);
    EXPECT_TRUE(s.SubtractRect(&a, &middle));
    EXPECT_EQ(a, s);  // a hole cannot be expressed: unchanged
    EXPECT_FALSE(s.SubtractRect(&a, &a));
}

TEST(CPointTest, PackedAndArithmetic) {
    // The low word holds -5 as 0xFFFB, so unpacking has to extend its sign; read as unsigned, x
    // would be 65531.
    CPoint p((LPARAM)MAKELONG(-5, 7));
    EXPECT_EQ(-5, p.x);
    EXPECT_EQ(7, p.y);
    CPoint q = p + CSize(5, 3);
    EXPECT_EQ(CPoint(0, 10), q);
    CSize d = q - p;
    EXPECT_EQ(CSize(5, 3), d);
    EXPECT_EQ(CPoint(5, -7), -p);
    EXPECT_EQ(CRect(1, 2, 3, 4) + CPoint(1, 1), CRect(2, 3, 4, 5));
}

class CShape : public CObject {
    DECLARE_DYNCREATE(CShape)
public:
    int m_sides = 0;
};
IMPLEMENT_DYNCREATE(CShape, CObject)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
public:
    // The base initializer sets 0 and this body then overwrites it, so reading 4 through a CShape
    // pointer shows that CreateObject ran this constructor.
    CSquare() { m_sides = 4; }
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

TEST(CObjectTest, RuntimeClasses) {
    CObject* o = RUNTIME_CLASS(CSquare)->CreateObject();
    ASSERT_NE(nullptr, o);
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ("CSquare", o->GetRuntimeClass()->m_lpszClassName);
    CShape* s = DYNAMIC_DOWNCAST(CShape, o);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(4, s->m_sides);
    CShape plain;
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CSquare, static_cast<CObject*>(&plain)));
    EXPECT_EQ(RUNTIME_CLASS(CSquare), CRuntimeClass::FromName("CSquare"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNothing"));
    delete o;
}
