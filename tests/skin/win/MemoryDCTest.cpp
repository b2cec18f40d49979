// The shared-bitmap drawing context: what it copies back to its target,
// how it shares its one bitmap, and when it draws straight on the target.
#include "CanvasDC.h"

#include "skin/win/MemoryDC.h"

#include <gtest/gtest.h>

namespace {

using skintest::CanvasDC;
using testsupport::Rgb;

using skintest::kPaper;
using skintest::kRed;

// The target's background is white: a copy of the context's fill would show.
void WhiteBackground(CDC& dc) { dc.SetBkColor(RGB(255, 255, 255)); }

HGDIOBJ BitmapOf(CDC& dc) { return ::GetCurrentObject(dc.m_hDC, OBJ_BITMAP); }

TEST(MemoryDC, CopiesBackOnlyWhatWasDrawnInsideTheClip)
{
    struct Case {
        const char* name;
        CRect clip;       // empty: none
        CPoint viewport;  // the target's viewport origin
        CRect drawn;      // logical
        CRect expected;   // device pixels that become red
    };
    const Case cases[] = {
        {"a small square", {}, {0, 0}, {10, 10, 15, 15}, {10, 10, 15, 15}},
        {"nothing drawn", {}, {0, 0}, {}, {}},
        {"partly outside the clip", {20, 0, 60, 40}, {0, 0}, {5, 5, 30, 15}, {20, 5, 30, 15}},
        {"scrolled target", {}, {-10, -5}, {15, 10, 19, 14}, {5, 5, 9, 9}},
        // The clip is logical too: from x = 15, device 5.
        {"scrolled target with a clip", {15, 0, 40, 40}, {-10, -5}, {10, 10, 30, 14}, {5, 5, 20, 9}},
    };
    for (const Case& c : cases) {
        CanvasDC target(60, 40, kPaper);
        WhiteBackground(target.Dc());
        target.Dc().SetViewportOrg(c.viewport);
        if (!c.clip.IsRectEmpty()) target.Dc().IntersectClipRect(&c.clip);
        {
            CMemoryDC mem(&target.Dc());
            ASSERT_TRUE(mem.IsBuffered()) << c.name;
            if (!c.drawn.IsRectEmpty()) mem.FillSolidRect(&c.drawn, kRed);
            EXPECT_EQ(target.At(c.expected.left, c.expected.top), kPaper) << c.name << ": drawn before the end";
        }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const uint32_t want = c.expected.PtInRect(CPoint(x, y)) ? Rgb(255, 0, 0) : kPaper;
                ASSERT_EQ(target.At(x, y), want) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(MemoryDC, CopiesWithTheGivenRasterOperation)
{
    CanvasDC target(20, 20, kPaper);
    {
        CMemoryDC mem(&target.Dc(), NOTSRCCOPY);
        mem.FillSolidRect(2, 2, 4, 4, kRed);
    }
    EXPECT_EQ(target.At(3, 3), Rgb(0, 255, 255));
    EXPECT_EQ(target.At(10, 10), kPaper);
}

TEST(MemoryDC, OneBitmapServesOneContextAfterAnother)
{
    CanvasDC small(40, 30, kPaper), large(90, 70, kPaper);
    HGDIOBJ first, second, grown, again;
    { CMemoryDC mem(&small.Dc()); first = BitmapOf(mem); }
    { CMemoryDC mem(&small.Dc()); second = BitmapOf(mem); }
    EXPECT_EQ(first, second);
    { CMemoryDC mem(&large.Dc()); grown = BitmapOf(mem); }
    { CMemoryDC mem(&small.Dc()); again = BitmapOf(mem); }
    // Grown for the larger area, then kept for the smaller one.
    EXPECT_EQ(grown, again);
    BITMAP info = {};
    ::GetObjectW(grown, sizeof(info), &info);
    EXPECT_GE(info.bmWidth, 90);
    EXPECT_GE(info.bmHeight, 70);
}

TEST(MemoryDC, ASecondContextWhileOneLivesDrawsStraightOnItsTarget)
{
    CanvasDC outer(40, 30, kPaper), inner(40, 30, kPaper);
    {
        CMemoryDC first(&outer.Dc());
        ASSERT_TRUE(first.IsBuffered());
        {
            CMemoryDC second(&inner.Dc());
            EXPECT_FALSE(second.IsBuffered());
            EXPECT_NE(BitmapOf(second), BitmapOf(first));
            second.FillSolidRect(1, 1, 3, 3, kRed);
            EXPECT_EQ(inner.At(2, 2), Rgb(255, 0, 0));  // at once
        }
        // The target's DC was only borrowed.
        EXPECT_TRUE(inner.Alive());
        EXPECT_EQ(inner.Dc().m_hDC, inner.Canvas().Dc());
        first.FillSolidRect(5, 5, 2, 2, kRed);
    }
    EXPECT_EQ(outer.At(5, 5), Rgb(255, 0, 0));
    // Released: the next one has the bitmap again.
    CMemoryDC next(&inner.Dc());
    EXPECT_TRUE(next.IsBuffered());
}

TEST(MemoryDC, PrintingOrNoTargetDrawsDirectlyOrNothing)
{
    CanvasDC printer(20, 20, kPaper);
    printer.Dc().m_bPrinting = TRUE;
    {
        CMemoryDC mem(&printer.Dc());
        EXPECT_FALSE(mem.IsBuffered());
        EXPECT_TRUE(mem.IsPrinting());
        mem.FillSolidRect(1, 1, 2, 2, kRed);
    }
    EXPECT_TRUE(printer.Alive());
    EXPECT_EQ(printer.At(1, 1), Rgb(255, 0, 0));

    CMemoryDC none(nullptr);
    EXPECT_FALSE(none.IsBuffered());
    EXPECT_EQ(none.m_hDC, nullptr);
}

}  // namespace
