// The per-paint buffer over a rectangle of a paint DC: where its drawing
// lands, and the targets it draws on directly.
#include "CanvasDC.h"

#include "skin/win/BufferDC.h"

#include <gtest/gtest.h>

namespace {

using skintest::CanvasDC;
using testsupport::Rgb;

using skintest::kPaper;
using skintest::kRed;
constexpr uint32_t kWhite = 0xFFFFFF;

TEST(BufferDC, ScrolledViewDrawsAtTheVisibleRectanglesCoordinates)
{
    // A scroll view scrolled to (100, 50): its paint DC's viewport origin is
    // minus that, and the visible rectangle starts there in logical units.
    CanvasDC target(80, 60, kPaper);
    target.Dc().SetBkColor(RGB(255, 255, 255));
    target.Dc().SetViewportOrg(-100, -50);
    {
        CBufferDC buffer(&target.Dc(), CRect(100, 50, 160, 90));
        ASSERT_TRUE(buffer.IsBuffered());
        buffer.FillSolidRect(100, 50, 3, 3, kRed);
        EXPECT_EQ(target.At(0, 0), kPaper);  // not before the copy
    }
    EXPECT_EQ(target.At(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(target.At(2, 2), Rgb(255, 0, 0));
    EXPECT_EQ(target.At(3, 3), kWhite);   // the rectangle's background
    EXPECT_EQ(target.At(59, 39), kWhite);
    EXPECT_EQ(target.At(60, 39), kPaper);  // outside the rectangle
    EXPECT_EQ(target.At(59, 40), kPaper);
}

TEST(BufferDC, DrawsDirectlyOnAPrinterOrWithoutABitmap)
{
    struct Case { const char* name; bool printing; CRect rect; };
    const Case cases[] = {
        {"printer", true, {0, 0, 20, 20}},
        // Far too large for any bitmap: drawing must still reach the target.
        {"no bitmap", false, {0, 0, 400000, 400000}},
    };
    for (const Case& c : cases) {
        CanvasDC target(30, 30, kPaper);
        target.Dc().m_bPrinting = c.printing;
        target.Dc().SetBkColor(RGB(255, 255, 255));
        {
            CBufferDC buffer(&target.Dc(), c.rect);
            EXPECT_FALSE(buffer.IsBuffered()) << c.name;
            EXPECT_EQ(target.At(10, 10), kWhite) << c.name;  // filled at once
            buffer.FillSolidRect(1, 1, 2, 2, kRed);
            EXPECT_EQ(target.At(1, 1), Rgb(255, 0, 0)) << c.name;
        }
        EXPECT_TRUE(target.Alive()) << c.name;
        EXPECT_EQ(target.Dc().m_hDC, target.Canvas().Dc()) << c.name;
    }
}

TEST(BufferDC, NoTargetDrawsNothing)
{
    CBufferDC buffer(nullptr, CRect(0, 0, 10, 10));
    EXPECT_FALSE(buffer.IsBuffered());
    EXPECT_EQ(buffer.m_hDC, nullptr);
}

}  // namespace
