/*
 * Tests the fixed store of doodle records, in which the shapes drawn so far come first and the
 * free records follow. Style setters change the current style and the free records, so a new shape
 * already has its look when it begins and later changes leave it alone. Undo hands the last record
 * back to the free ones.
 */
#include "brushpanels/DoodleShapes.h"

#include <gtest/gtest.h>

namespace {

TEST(DoodleShapes, StyleSettersReachOnlyTheFreeRecords)
{
    CDoodleShapes shapes;
    EXPECT_EQ(5, shapes.At(0).style.lineWidth);  // a record's own until a setter reaches it
    EXPECT_EQ(10, shapes.GetStyle().lineWidth);
    shapes.SetLineColor(RGB(1, 2, 3));
    shapes.SetLineWidth(7);
    DoodleShape* first = shapes.Begin(kDoodleRectangle);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(kDoodleRectangle, first->type);
    shapes.SetLineColor(RGB(200, 100, 50));
    shapes.SetFill(TRUE);
    shapes.SetFillAlpha(128);
    shapes.SetArrowHeight(33);
    EXPECT_EQ(1, shapes.At(0).style.lineRed);
    EXPECT_EQ(3, shapes.At(0).style.lineBlue);
    EXPECT_EQ(7, shapes.At(0).style.lineWidth);
    EXPECT_FALSE(shapes.At(0).style.fill);
    // The first free record and the last one stand for the whole free range.
    for (int i : {1, CDoodleShapes::kCapacity - 1}) {
        EXPECT_EQ(200, shapes.At(i).style.lineRed);
        EXPECT_EQ(50, shapes.At(i).style.lineBlue);
        EXPECT_TRUE(shapes.At(i).style.fill);
        EXPECT_EQ(128, shapes.At(i).style.fillAlpha);
        EXPECT_EQ(33, shapes.At(i).style.arrowHeight);
    }
}

TEST(DoodleShapes, UndoFreesTheLastRecordWithTheCurrentStyleAndAnEmptyPath)
{
    CDoodleShapes shapes;
    shapes.SetLineColor(RGB(9, 9, 9));
    DoodleShape* shape = shapes.Begin(kDoodleFreehand);
    shape->path.points = {{1, 1}, {2, 2}};
    shapes.SetLineColor(RGB(50, 60, 70));
    shapes.Undo();
    EXPECT_EQ(0, shapes.GetCount());
    // The freed record takes the colour set after its shape began, 50, and not the 9 it was drawn
    // with.
    EXPECT_EQ(50, shapes.At(0).style.lineRed);
    // Left-over points would otherwise turn up in the next shape that uses this record.
    EXPECT_TRUE(shapes.At(0).path.points.empty());
    shapes.Undo();  // none left: nothing changes
    EXPECT_EQ(0, shapes.GetCount());
}

TEST(DoodleShapes, APressBeyondTheLastRecordStartsNoShape)
{
    CDoodleShapes shapes;
    for (int i = 0; i < CDoodleShapes::kCapacity; ++i) ASSERT_NE(nullptr, shapes.Begin(kDoodleLine));
    // A full store answers with null and leaves the count as it is, so callers must test the
    // pointer before they write through it.
    EXPECT_EQ(nullptr, shapes.Begin(kDoodleLine));
    EXPECT_EQ(CDoodleShapes::kCapacity, shapes.GetCount());
    shapes.Undo();
    EXPECT_NE(nullptr, shapes.Begin(kDoodleLine));
}

}  // namespace
